#pragma once
// Fixed facts about the program that several windows show.
#include "online/UpdateCheck.h"

// The version that follows the title in captions, the bug report and the About box.
// The update check compares the same text with the update server's.
inline constexpr const char (&ProgramVersion)[sizeof ProgramRelease] = ProgramRelease;

// Where bug reports and the error box send the player. The reserved ".example" domain keeps
// mail from going to a stranger until the project has an address of its own.
inline constexpr char SupportEmailAddress[] = "support@tavrolan.example";
