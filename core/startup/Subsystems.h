#pragma once

class ProgramRegistry;

// Registers every subsystem of the program: its windows, menu targets and stored-procedure stand-ins.
void RegisterSubsystems(ProgramRegistry& registry);
