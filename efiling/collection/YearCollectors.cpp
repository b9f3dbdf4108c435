// The collectors of the years that have their own: each is one line here, its class in this folder.
#include "efiling/collection/CurrentYearCollector.h"
#include "efiling/collection/YearCollector.h"

namespace efiling {

ReturnCollectors ProgramCollectors()
{
    ReturnCollectors collectors;
    collectors.add(2024, std::make_shared<CurrentYearCollector>(CollectorYear::of2024()));
    collectors.add(2023, std::make_shared<CurrentYearCollector>(CollectorYear::of2023()));
    collectors.add(2020, std::make_shared<CurrentYearCollector>(CollectorYear::of2020()));
    return collectors;
}

} // namespace efiling
