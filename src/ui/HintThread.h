#pragma once
// The rich hint: a hint window with a title, a small picture, a frame in the title colour, a
// coloured body and word-wrapped text. Controls whose hint starts with a marker ("_sat^",
// "_fac^", "_fig^", "_exp^") show the rich text their mouse-move handler prepared; every other
// hint is shown as plain text in the same window.
#include <QColor>
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <cstdint>

class QApplication;
class QLabel;

// Stands for the application's own hint colour.
inline constexpr std::uint32_t HintDefaultBackground = 0x4F004F;

struct TRichHint {
  QString Title;
  QString Text;
  QPixmap Picture;
  std::uint32_t TitleColor = 0;                      // 0x00BBGGRR
  std::uint32_t Background = HintDefaultBackground;  // 0x00BBGGRR
};

// The hint the next marked hint shows. The picture is copied from the control, if any.
void SetRichHint(const QString& Title, const QString& Text, const QLabel* PictureControl,
                 std::uint32_t TitleColor, std::uint32_t Background);
void ClearRichHint();
const TRichHint& CurrentRichHint();

// What a hint text shows: the prepared rich hint for a marked text, otherwise the text itself
// (which clears the rich hint). The background is resolved from the sentinel.
TRichHint ResolveHint(const QString& HintText);

// The colour the title is written in: the hint's title colour, darkened (or lightened on a dark
// body) until it reads on the body as well as plain text must (a contrast of 4.5 to 1). The
// frame keeps the title colour itself.
QColor HintTitleColor(const TRichHint& Hint);
// The contrast of two colours, 1 to 21, as readability guidelines measure it.
double ColorContrast(const QColor& A, const QColor& B);

// The hint window.
class TCoolHint : public QWidget {
  Q_OBJECT
 public:
  static constexpr int MaxWidth = 200;
  explicit TCoolHint(QWidget* Parent = nullptr);
  // The window's size for a hint: the body wrapped at 200 pixels, room for the title and the
  // picture, a title-only strip for an empty body or "*".
  static QSize CalcHintSize(const TRichHint& Hint, const QFont& Font);
  void ShowHint(const TRichHint& Hint, const QPoint& GlobalPos);
  const TRichHint& Hint() const { return FShown; }

 protected:
  void paintEvent(QPaintEvent* Event) override;

 private:
  TRichHint FShown;
};

// Routes every hint of the application to the rich hint window (done once at start-up).
void InstallRichHints(QApplication& App);
// The hint window when one has been shown; for tests.
TCoolHint* RichHintWindow();
