#include "ui/platform/WindowBounds.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "core/config.h"

namespace {

QRect AvailableArea(const QScreen* Screen) {
  return Screen ? Screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

const QScreen* OwnScreen(const QWidget* Window) {
  return Window->screen() ? Window->screen() : QGuiApplication::primaryScreen();
}

// Moves and shrinks a rectangle until it lies wholly inside Area.
QRect KeptInside(QRect Rect, const QRect& Area) {
  Rect.setWidth(std::min(Rect.width(), Area.width()));
  Rect.setHeight(std::min(Rect.height(), Area.height()));
  Rect.moveLeft(std::clamp(Rect.left(), Area.left(), Area.right() - Rect.width() + 1));
  Rect.moveTop(std::clamp(Rect.top(), Area.top(), Area.bottom() - Rect.height() + 1));
  return Rect;
}

}  // namespace

void RestoreWindowBounds(QWidget* Window, const std::string& Section) {
  const QRect Now = Window->geometry();
  const TBounds Current{Now.x(), Now.y(), Now.width(), Now.height(), 0};
  const auto Config = GetConfig();
  // The screen under the middle of the stored place: a window left on a second screen comes
  // back there while that screen is still attached.
  const auto Centre = [&](const char* Start, const char* Size) {
    // Any number a damaged file holds stays a point on the plane.
    const long long Value = static_cast<long long>(Config->ReadInteger(Section, Start)) +
                            Config->ReadInteger(Section, Size) / 2;
    return static_cast<int>(std::clamp(Value, -1000000LL, 1000000LL));
  };
  const QPoint Middle(Centre("LEFT", "WIDTH"), Centre("TOP", "HEIGHT"));
  const QScreen* Screen = QGuiApplication::screenAt(Middle);
  const QRect Area = AvailableArea(Screen ? Screen : OwnScreen(Window));
  // The store keeps a window between 0 and the far edge; the screen's near edge comes after.
  const TBounds Stored =
      Config->RestoreBounds(Section, Current, Area.x() + Area.width(), Area.y() + Area.height());
  Window->setGeometry(
      KeptInside(QRect(Stored.Left, Stored.Top, Stored.Width, Stored.Height), Area));
  if (Stored.WindowState == 2) Window->setWindowState(Window->windowState() | Qt::WindowMaximized);
}

void SaveWindowBounds(QWidget* Window, const std::string& Section) {
  const QRect Now = Window->isMaximized() ? Window->normalGeometry() : Window->geometry();
  const int State = Window->isMaximized() ? 2 : Window->isMinimized() ? 1 : 0;
  GetConfig()->SaveBounds(Section, TBounds{Now.x(), Now.y(), Now.width(), Now.height(), State});
}

void RestoreDialogBounds(QWidget* Dialog, const std::string& Section) {
  RestoreWindowBounds(Dialog, Section);
  CenterOnOwner(Dialog);
}

void CenterOnOwner(QWidget* Dialog) {
  const QWidget* Owner = Dialog->parentWidget() ? Dialog->parentWidget()->window() : nullptr;
  const bool OverOwner = Owner && Owner->isVisible() && !Owner->isMinimized();
  const QRect Area = AvailableArea(OverOwner ? OwnScreen(Owner) : OwnScreen(Dialog));
  // A dialog not shown yet still grows to what its contents need when it is.
  Dialog->resize(Dialog->size().expandedTo(Dialog->minimumSizeHint()));
  QRect Frame = Dialog->frameGeometry();
  Frame.moveCenter(OverOwner ? Owner->frameGeometry().center() : Area.center());
  Frame = KeptInside(Frame, Area);
  Dialog->move(Frame.topLeft());
}
