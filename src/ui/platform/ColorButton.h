#pragma once
// A button showing a colour, whose menu offers a palette of colours and "&Other...", the
// standard colour dialog in its full form, where any colour may be chosen.
#include <QColor>
#include <QToolButton>

class TColorButton : public QToolButton {
  Q_OBJECT
 public:
  explicit TColorButton(QWidget* Parent = nullptr);
  QColor Color() const { return FCurrent; }
  // Shows the colour without announcing it.
  void SetColor(const QColor& Color);
  // Chooses a colour as the user would: shows it and announces it.
  void ChooseColor(const QColor& Color);

 signals:
  void ColorChanged(const QColor& Color);

 private:
  void PaintSwatch();

  QColor FCurrent = Qt::black;
};
