#pragma once

#include <vector>

class ProgramRegistry;

// A subsystem of the program: its folder's name and its registration (windows, menu targets,
// stored-procedure stand-ins and demo rows).
struct Subsystem {
    const char* name;
    void (*registration)(ProgramRegistry& registry);
};

// Every subsystem of the program, in the order of building.
const std::vector<Subsystem>& Subsystems();

// Registers every subsystem of the program.
void RegisterSubsystems(ProgramRegistry& registry);
