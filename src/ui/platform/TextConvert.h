#pragma once
// The model keeps text as the bytes its files hold (Windows-1252); the windows use QString.
// Every crossing goes through these two helpers so the code page lives in one place.
#include <QString>
#include <string>

// Windows-1252 bytes (with the references of characters it lacks, core/CodePage.h) to text;
// the five bytes the code page leaves undefined become control characters, as on Windows.
QString ToQString(const std::string& Bytes);

// Text to Windows-1252 bytes; a character the code page cannot hold becomes its reference.
std::string FromQString(const QString& Text);

// The model writes line breaks as CR LF (and now and then a lone CR); labels, message boxes
// and hints want line feeds, since some styles draw the CR as a stray glyph.
QString WithLineFeeds(const QString& Text);
