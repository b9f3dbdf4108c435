// The collectors of the years that have their own: each is one line here, its class in this folder.
#include "efiling/collection/YearCollector.h"

namespace efiling {

ReturnCollectors ProgramCollectors()
{
    ReturnCollectors collectors;
    return collectors;
}

} // namespace efiling
