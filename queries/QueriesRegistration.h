#pragma once

class ProgramRegistry;

// The queries subsystem's windows, stand-ins and demo rows.
void RegisterQueries(ProgramRegistry& registry);
