/*
 * Routes files and addresses alike through OpenUrl, so an installed hook sees both.
 */
#include "ui/platform/OpenUrl.h"

#include <QDesktopServices>
#include <QFileInfo>

namespace {
TOpenUrlHook& CurrentHook() {
  static TOpenUrlHook Hook;
  return Hook;
}
}  // namespace

TOpenUrlHook SetOpenUrlHook(TOpenUrlHook Hook) {
  TOpenUrlHook Previous = std::move(CurrentHook());
  CurrentHook() = std::move(Hook);
  return Previous;
}

bool OpenUrl(const QUrl& Url) {
  if (CurrentHook()) return CurrentHook()(Url);
  return QDesktopServices::openUrl(Url);
}

bool OpenFile(const QString& Path) {
  // A file URL carries no current folder, so the path is made absolute first.
  return OpenUrl(QUrl::fromLocalFile(QFileInfo(Path).absoluteFilePath()));
}
