#pragma once
// The menus of the main window: while no document is open, and while one is
// (with the exporter and user-standard anchors).
#include "shell/MenuTree.h"

#include <vector>

std::vector<shell::MenuItemSource> DefaultMenu();
std::vector<shell::MenuItemSource> DocumentMenu();
