#pragma once

class ProgramRegistry;

// Registers the application core with the program: its windows, its menu targets and its
// stored-procedure stand-ins. The core's tables are part of the schema in database/.
void RegisterCore(ProgramRegistry& registry);
