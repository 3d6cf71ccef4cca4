#pragma once
// File and folder names are not game text: the model holds them as the bytes the file
// system uses, so they cross to the windows through the file system's encoding, never
// through the Windows-1252 code page of the game texts (TextConvert.h).
#include <QString>
#include <string>

// A path or file name as the file system spells it.
QString PathToQString(const std::string& Path);
std::string PathFromQString(const QString& Path);

// A model message, which may hold game text and paths alike: read in the file system's
// encoding when it is valid there (paths and plain ASCII are), otherwise as game text.
QString MessageToQString(const std::string& Message);
