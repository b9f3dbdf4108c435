#pragma once

class ProgramRegistry;

// The returns and certificates subsystem's windows, menu targets, hand-off and demo rows.
void RegisterReturns(ProgramRegistry& registry);
