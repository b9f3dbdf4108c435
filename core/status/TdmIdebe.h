#pragma once

#include "platform/data/Connection.h"

// A data module with one connection that nothing configures; created at start-up and kept for the run.
class TdmIdebe {
public:
    platform::Connection connection;
};
