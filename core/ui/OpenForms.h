#pragma once

// The count of open task windows (OpenFormCount, 0 at start). Task windows raise it in their set-up
// and lower it when they close (platform::TaskWindow does both); the main window closes and the
// instance is switched only while no task window is open.
void IncOpenForms();
void DecOpenForms();
bool NoOpenForms();
// Back to 0 (the main window's exit command, before it closes).
void ResetOpenForms();
int OpenFormCount();
