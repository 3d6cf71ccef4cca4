#pragma once
// The program's icon, drawn from its SVG source among the embedded resources.
#include <QIcon>

// The icon at the sizes window frames, task bars and menus ask for; empty when the
// resource is missing.
QIcon ProgramIcon();
