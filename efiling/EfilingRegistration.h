#pragma once

class ProgramRegistry;

// The e-filing subsystem's windows with the program.
void RegisterEfiling(ProgramRegistry& registry);
