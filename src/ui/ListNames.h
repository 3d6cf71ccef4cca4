#pragma once
// The names of the list files in a folder, as the name boxes of the panes offer them.
#include <QStringList>
#include <string>

// Every "*.xml" file of the folder in the order the file system returns them, each without
// folder and extension. TrimNames trims blanks and leaves out names that are then empty.
QStringList ListFileNames(const std::string& Folder, bool TrimNames);
