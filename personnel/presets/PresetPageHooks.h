#pragma once

#include "core/ui/WindowContext.h"

class TfSzt1;

// Connects the person record's "Tagság", "Előkészítés" and "Belépő adatlap" pages to their rows:
// the loaders that follow the person list, the controls these pages add, and the pages' saves.
void ConnectPresetPages(TfSzt1& window, const WindowContext& context);
