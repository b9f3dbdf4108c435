#pragma once

class ProgramRegistry;

// Registers the personnel subsystem with the program: the person record window and its menu entry.
// Its tables are database/schema/PersonnelSchema.cpp.
void RegisterPersonnel(ProgramRegistry& registry);
