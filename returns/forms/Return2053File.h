#pragma once

#include "returns/forms/FormFile.h"

namespace platform {
class Connection;
} // namespace platform

namespace returns {

// A person's annual tax return form "2053": the personal data from the person master and the permanent
// address, and the income, tax-advance and allowance totals of 2020 (the person's zrk_havih row of the
// year; without one the file holds the personal data only, and the notes say so). Saved as the prefix
// PW08_XML_ELOTAG + "__2053__" + the person's name + ".xml". The writer serves the 2020 totals only.
class Return2053File {
public:
    static constexpr int year = 2020;

    explicit Return2053File(platform::Connection& instance) : instance_(instance) {}

    FormFile build(int personId);

private:
    platform::Connection& instance_;
};

} // namespace returns
