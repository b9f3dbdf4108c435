#pragma once

class ProgramRegistry;

// Registers the posting subsystem's windows, menu targets, stored-procedure stand-ins and demo rows.
void RegisterPosting(ProgramRegistry& registry);
