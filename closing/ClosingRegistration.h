#pragma once

class ProgramRegistry;

// Registers the closing subsystem's windows, menu targets and stored-procedure stand-ins.
void RegisterClosing(ProgramRegistry& registry);
