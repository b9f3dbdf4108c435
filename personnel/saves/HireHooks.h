#pragma once

#include "core/ui/WindowContext.h"

class TfSzt1;

// Connects the employment page's save of the person record to the window's save hook.
void ConnectHireSaves(TfSzt1& window, const WindowContext& context);
