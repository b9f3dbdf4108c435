#pragma once

class ProgramRegistry;

// Registers the closing subsystem with the program: its windows, its menu targets and its
// stored-procedure stand-ins.
void RegisterClosing(ProgramRegistry& registry);
