#pragma once

// Builders of the parameter lists with which the stand-in procedures register.
#include "platform/data/StoredProc.h"

namespace database::procparams {

// An input parameter (an integer unless told otherwise).
inline platform::ProcParameter in(const QString& name,
                                  platform::ParamType type = platform::ParamType::Integer, int size = 0)
{
    return platform::ProcParameter{name, type, platform::ParamDirection::Input, size, {}};
}

// An input-output parameter, whose value the caller reads back.
inline platform::ProcParameter inOut(const QString& name, platform::ParamType type, int size = 0)
{
    return platform::ProcParameter{name, type, platform::ParamDirection::InputOutput, size, {}};
}

} // namespace database::procparams
