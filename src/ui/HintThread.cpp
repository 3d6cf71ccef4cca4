/*
 * Shows the tooltips of widgets in one window that paints itself. Mouse handlers prepare a title,
 * text, picture and colours in a single shared hint; when a ToolTip event reaches the
 * application-wide filter, ResolveHint picks either that prepared hint or the control's plain
 * text, and the window sizes, places and paints its own copy. SetRichHint therefore has to run
 * before the event of a marked control, and a plain hint shown in between clears what was
 * prepared.
 */
#include "ui/HintThread.h"

#include <QApplication>
#include <QEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "ui/platform/ColorConvert.h"
#include "ui/platform/TextConvert.h"

namespace {

TRichHint& State() {
  static TRichHint Hint;
  return Hint;
}

// The asterisk gives a hint a title and no body while its text stays non-empty; the event filter
// hides the window for an empty text.
bool TitleOnly(const QString& Text) { return Text.isEmpty() || Text == QStringLiteral("*"); }

QFont BoldOf(const QFont& Font) {
  QFont Bold = Font;
  Bold.setBold(true);
  return Bold;
}

}  // namespace

void SetRichHint(const QString& Title, const QString& Text, const QLabel* PictureControl,
                 std::uint32_t TitleColor, std::uint32_t Background) {
  TRichHint& Hint = State();
  Hint.Title = Title;
  Hint.Text = Text;
  // Without this reset a hint given no control would keep the previous hint's picture.
  Hint.Picture = QPixmap();
  if (PictureControl) Hint.Picture = PictureControl->pixmap();
  Hint.TitleColor = TitleColor;
  Hint.Background = Background;
}

void ClearRichHint() { State() = TRichHint(); }

const TRichHint& CurrentRichHint() { return State(); }

TRichHint ResolveHint(const QString& HintText) {
  TRichHint Result;
  // The three characters after the first decide, in any case: "_SAT^" gives "sat". The caret is
  // not checked.
  const QString Key = HintText.mid(1, 3).toLower();
  if (HintText.startsWith(QLatin1Char('_')) &&
      (Key == QLatin1String("exp") || Key == QLatin1String("sat") || Key == QLatin1String("fac") ||
       Key == QLatin1String("fig"))) {
    Result = State();
  } else {
    // A marked hint that follows finds an empty text, and so stays hidden, until SetRichHint runs
    // again.
    ClearRichHint();
    Result.Text = HintText;
  }
  // Only the copy is changed: the shared hint keeps the sentinel and so follows a later change of
  // palette.
  if (Result.Background == HintDefaultBackground)
    Result.Background = FromQColor(QApplication::palette().color(QPalette::ToolTipBase));
  return Result;
}

namespace {

// Undoes the sRGB curve of each channel, then weights them by how bright the eye sees them. The
// weights add up to 1, so black gives 0 and white 1.
double Luminance(const QColor& Color) {
  const auto Channel = [](double C) {
    return C <= 0.03928 ? C / 12.92 : std::pow((C + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * Channel(Color.redF()) + 0.7152 * Channel(Color.greenF()) +
         0.0722 * Channel(Color.blueF());
}

}  // namespace

// The order of the arguments does not matter. Black and white give 1.05 / 0.05 = 21, two equal
// colours 1; the added 0.05 also keeps the divisor above zero.
double ColorContrast(const QColor& A, const QColor& B) {
  const double La = Luminance(A), Lb = Luminance(B);
  return (std::max(La, Lb) + 0.05) / (std::min(La, Lb) + 0.05);
}

QColor HintTitleColor(const TRichHint& Hint) {
  constexpr double Readable = 4.5;
  const QColor Body = ToQColor(Hint.Background);
  const QColor Wanted = ToQColor(Hint.TitleColor);
  // Towards black on a light body, towards white on a dark one, keeping the hue as long as
  // possible.
  const QColor Far = Luminance(Body) > 0.18 ? QColor(Qt::black) : QColor(Qt::white);
  QColor Color = Wanted;
  // Each step mixes from Wanted, not from the last result: step 3 is 30 percent of the way, step
  // 10 is Far itself. The split at 0.18 makes step 10 sufficient on either side: white on a body
  // of 0.18 still reaches 1.05 / 0.23, about 4.57, and black on a lighter one more than 4.6.
  for (int Step = 1; Step <= 10 && ColorContrast(Color, Body) < Readable; ++Step) {
    const double T = Step / 10.0;
    Color =
        QColor::fromRgbF(static_cast<float>(Wanted.redF() + (Far.redF() - Wanted.redF()) * T),
                         static_cast<float>(Wanted.greenF() + (Far.greenF() - Wanted.greenF()) * T),
                         static_cast<float>(Wanted.blueF() + (Far.blueF() - Wanted.blueF()) * T));
  }
  return Color;
}

TCoolHint::TCoolHint(QWidget* Parent) : QWidget(Parent, Qt::ToolTip) {
  setObjectName(QStringLiteral("CoolHint"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

QSize TCoolHint::CalcHintSize(const TRichHint& Hint, const QFont& Font) {
  const QFontMetrics Metrics(Font);
  const QFontMetrics BoldMetrics(BoldOf(Font));
  const bool HasPicture = !Hint.Picture.isNull();
  const bool HasTitle = !Hint.Title.isEmpty();
  QRect Rect(0, 0, 0, 0);
  if (!TitleOnly(Hint.Text))
    Rect = Metrics.boundingRect(QRect(0, 0, MaxWidth, 10000), Qt::TextWordWrap,
                                WithLineFeeds(Hint.Text));
  Rect.moveTo(0, 0);
  // The body is drawn 5 pixels in from the left and 3 from the right frame.
  if (!Rect.isEmpty()) Rect.setWidth(Rect.width() + 6);
  if (HasTitle) {
    // The picture shares the title's row and takes 30 pixels of it: a title 80 wide needs 80 + 30
    // + 10 = 120, and the window becomes 124 wide.
    const int TitleWidth = BoldMetrics.horizontalAdvance(Hint.Title) + (HasPicture ? 30 : 0);
    if (Rect.width() < TitleWidth + 10) Rect.setWidth(TitleWidth + 10);
  }
  int Height = Rect.height();
  if (HasPicture)
    Height += 30;
  else if (HasTitle)
    Height += BoldMetrics.height();
  if (!TitleOnly(Hint.Text)) {
    // Paragraph breaks get a line of air each.
    const int Pairs = static_cast<int>(Hint.Text.count(QStringLiteral("\r\r")));
    // One break adds two line heights, two breaks add three.
    if (Pairs > 0) Height += Metrics.height() * (1 + Pairs);
  } else {
    // Replaces what the title or picture added above, so a hint without a body is 30 high in the
    // end.
    Height = 26;
  }
  return {Rect.width() + 4, Height + 4};
}

void TCoolHint::ShowHint(const TRichHint& Hint, const QPoint& GlobalPos) {
  // Painting happens later and reads this copy, so the shared hint may change while the window is
  // up.
  FShown = Hint;
  const QSize Size = CalcHintSize(Hint, font());
  QPoint Pos = GlobalPos + QPoint(2, 20);
  if (const QScreen* Screen = QGuiApplication::screenAt(GlobalPos)) {
    const QRect Area = Screen->availableGeometry();
    if (Pos.x() + Size.width() > Area.right()) Pos.setX(Area.right() - Size.width());
    // Flips the hint above the pointer: with the pointer at 1070, a height of 50 and the bottom at
    // 1079, 1090 + 50 does not fit and the top becomes 1016.
    if (Pos.y() + Size.height() > Area.bottom()) Pos.setY(GlobalPos.y() - Size.height() - 4);
    // Clamped last, so that a hint larger than the screen loses its end and not its beginning.
    Pos.setX(std::max(Pos.x(), Area.left()));
    Pos.setY(std::max(Pos.y(), Area.top()));
  }
  setGeometry(QRect(Pos, Size));
  show();
  raise();
  // A window already visible at the same place and size would not be repainted by the calls above.
  update();
}

void TCoolHint::paintEvent(QPaintEvent*) {
  QPainter Painter(this);
  const int W = width(), H = height();
  Painter.fillRect(rect(), ToQColor(FShown.Background));
  const QColor Frame = ToQColor(FShown.TitleColor);
  Painter.setPen(Frame);
  Painter.setBrush(Qt::NoBrush);
  // An outline is stroked one pixel beyond the right and bottom of its QRect, so these two end at
  // W - 1 and W - 2 and touch, as a frame two pixels thick.
  Painter.drawRect(QRect(QPoint(0, 0), QPoint(W - 2, H - 3)));
  Painter.drawRect(QRect(QPoint(1, 1), QPoint(W - 3, H - 4)));
  const bool HasPicture = !FShown.Picture.isNull();
  if (HasPicture) {
    Painter.setRenderHint(QPainter::SmoothPixmapTransform);
    Painter.drawPixmap(QRect(4, 4, 24, 24), FShown.Picture);
  }
  if (!FShown.Title.isEmpty()) {
    Painter.setFont(BoldOf(font()));
    Painter.setPen(HintTitleColor(FShown));
    const QFontMetrics Metrics(Painter.font());
    // The title sits on the middle of the picture's height.
    Painter.drawText(HasPicture ? 30 : 4, 16 + (Metrics.ascent() - Metrics.descent()) / 2,
                     FShown.Title);
  }
  if (!TitleOnly(FShown.Text)) {
    Painter.setFont(font());
    Painter.setPen(Qt::black);
    const int Top = (!HasPicture && FShown.Title.isEmpty()) ? 3 : 29;
    Painter.drawText(QRect(QPoint(5, Top), QPoint(W - 4, H - 3)), Qt::TextWordWrap,
                     WithLineFeeds(FShown.Text));
  }
}

namespace {

// Becomes null if the window is destroyed; the next hint then creates another.
QPointer<TCoolHint> Window;

// Shows the hint window for hint events and hides it once the pointer leaves the control.
class THintFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    switch (Event->type()) {
      case QEvent::ToolTip: {
        auto* Target = qobject_cast<QWidget*>(Watched);
        if (!Target) return false;
        const QString Text = Target->toolTip();
        // Left unhandled, the event goes on to the parent widget, whose own hint may then show.
        if (Text.isEmpty()) return false;
        const TRichHint Hint = ResolveHint(Text);
        if (Hint.Text.isEmpty()) {
          Hide();
          return true;
        }
        if (!Window) Window = new TCoolHint();
        Window->ShowHint(Hint, static_cast<QHelpEvent*>(Event)->globalPos());
        FOwner = Target;
        return true;
      }
      case QEvent::Leave:
        if (Watched == FOwner) Hide();
        break;
      case QEvent::MouseButtonPress:
      case QEvent::KeyPress:
      case QEvent::Wheel:
      case QEvent::Hide:
        // A press, key or wheel turn on any object ends the hint, but a Hide event only from its
        // own control: the filter sees those of other widgets too, the hint window included.
        if (Watched == FOwner || Event->type() != QEvent::Hide) Hide();
        break;
      default:
        break;
    }
    return false;
  }

 private:
  void Hide() {
    if (Window) Window->hide();
    FOwner = nullptr;
  }
  // Only compared, never called; it turns null when the control is destroyed.
  QPointer<QObject> FOwner;
};

}  // namespace

void InstallRichHints(QApplication& App) {
  // Makes further calls do nothing, so events are not filtered twice.
  static THintFilter* Filter = nullptr;
  if (Filter) return;
  Filter = new THintFilter(&App);
  App.installEventFilter(Filter);
}

TCoolHint* RichHintWindow() { return Window.data(); }
