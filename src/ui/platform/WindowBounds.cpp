#include "ui/platform/WindowBounds.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "core/config.h"

void RestoreWindowBounds(QWidget* Window, const std::string& Section) {
  const QRect Now = Window->geometry();
  TBounds Current{Now.x(), Now.y(), Now.width(), Now.height(), 0};
  const QScreen* Screen = Window->screen() ? Window->screen() : QGuiApplication::primaryScreen();
  const QRect Area = Screen ? Screen->availableGeometry() : QRect(0, 0, 1024, 768);
  const TBounds Stored = GetConfig()->RestoreBounds(Section, Current, Area.width(), Area.height());
  Window->setGeometry(Stored.Left, Stored.Top, Stored.Width, Stored.Height);
  if (Stored.WindowState == 2) Window->setWindowState(Window->windowState() | Qt::WindowMaximized);
}

void SaveWindowBounds(QWidget* Window, const std::string& Section) {
  const QRect Now = Window->isMaximized() ? Window->normalGeometry() : Window->geometry();
  const int State = Window->isMaximized() ? 2 : Window->isMinimized() ? 1 : 0;
  GetConfig()->SaveBounds(Section, TBounds{Now.x(), Now.y(), Now.width(), Now.height(), State});
}
