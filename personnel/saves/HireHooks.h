#pragma once

#include "core/ui/WindowContext.h"
#include "personnel/saves/EmploymentSave.h"

class TfSzt1;

// Connects the employment page's save of the person record to the window's save hook.
void ConnectHireSaves(TfSzt1& window, const WindowContext& context);

// What the employment page and the address fields of the window hand to the employment save.
EmploymentInput EmploymentInputOf(TfSzt1& window);
