#pragma once

class ProgramRegistry;

// The database administration subsystem's windows with the program.
void RegisterDbadmin(ProgramRegistry& registry);
