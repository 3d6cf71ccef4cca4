#pragma once
// Opening a generated file, a web page or a mail address with the desktop's default program.
// One hook stands in for the desktop so tests see what would have been opened.
#include <QString>
#include <QUrl>
#include <functional>

using TOpenUrlHook = std::function<bool(const QUrl& Url)>;

// Installs a hook in place of the desktop (an empty one restores it); returns the previous.
TOpenUrlHook SetOpenUrlHook(TOpenUrlHook Hook);

bool OpenUrl(const QUrl& Url);
// A file by path, relative ones taken from the current folder.
bool OpenFile(const QString& Path);
