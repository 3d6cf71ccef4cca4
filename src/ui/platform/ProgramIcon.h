#pragma once
// The program's icon, drawn at build time from its SVG source (data/svg/program_icon.svg).
#include <QIcon>

// The icon at the sizes window frames, task bars and menus ask for; empty when the
// resource is missing.
QIcon ProgramIcon();
