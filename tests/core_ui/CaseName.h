#pragma once

#include <string>

// Names the cases of a TEST_P table after their `name` member.
struct CaseName {
    template <typename Info> std::string operator()(const Info& info) const { return info.param.name; }
};
