#pragma once
// Fixed facts about the program that several windows show.

// The version that follows the title in captions, the bug report and the About box.
inline constexpr char ProgramVersion[] = "3.18";

// Where bug reports and the error box send the player. The reserved ".example" domain keeps
// mail from going to a stranger until the project has an address of its own.
inline constexpr char SupportEmailAddress[] = "support@tavrolan.example";

// The product's web site, on the same reserved domain.
inline constexpr char ProductWebSite[] = "https://tavrolan.example/";
