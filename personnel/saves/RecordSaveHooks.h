#pragma once

#include "core/ui/WindowContext.h"

class TfSzt1;

// Connects the saves of the person record's pages to the window's save hooks.
void ConnectRecordSaves(TfSzt1& window, const WindowContext& context);
