#pragma once
// Where every generated document goes: into the program folder under its fixed name, replacing
// the previous one, and then to the desktop's default program for its type.
#include <string>
#include <string_view>

// Writes Text to FileName in the program folder through a temporary file, so a failed write
// leaves the previous document whole, and opens it. A failed write is told to the player and
// returns false; a document that no program could open is told with the place where it lies.
bool SaveAndOpenDocument(const std::string& FileName, std::string_view Text);

// The full path of a document of that name.
std::string DocumentPath(const std::string& FileName);
