#pragma once

class ProgramRegistry;

// Student employment's windows, menu targets and demo rows with the program.
void RegisterStudent(ProgramRegistry& registry);
