#pragma once

class ProgramRegistry;

// Registers the reference-data subsystem with the program: its windows, its menu targets and its
// stored-procedure stand-ins. Its tables are database/schema/ReferenceSchema.cpp.
void RegisterReference(ProgramRegistry& registry);
