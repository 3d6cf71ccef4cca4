#pragma once
// A one-line label that shows as much of its text as fits and ends it with an ellipsis: its
// text never decides how wide its window is. The whole text stays its text, its hint while it
// is cut, and what a screen reader reads.
#include <QLabel>

class TElidedLabel : public QLabel {
  Q_OBJECT
 public:
  explicit TElidedLabel(QWidget* Parent = nullptr);

  void SetText(const QString& Text);
  // The text as drawn now, with its ellipsis when cut.
  QString ShownText() const;

  QSize minimumSizeHint() const override;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;

 private:
  void UpdateHint();
};
