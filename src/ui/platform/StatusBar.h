#pragma once
// A status bar of fixed panels, each with its own text and width; the last panel takes what
// the others leave. A panel 0 pixels wide is not drawn at all, while its text is still kept.
// A screen reader reads the bar as a status bar whose children are the panels' texts.
#include <QColor>
#include <QString>
#include <QWidget>
#include <vector>

class TStatusBar : public QWidget {
  Q_OBJECT
 public:
  explicit TStatusBar(QWidget* Parent = nullptr);

  int PanelCount() const { return static_cast<int>(FPanels.size()); }
  void SetPanelCount(int Count, int Width);
  QString PanelText(int Index) const;
  void SetPanelText(int Index, const QString& Text);
  // The text's colour; an invalid colour draws in the palette's text colour.
  QColor PanelColor(int Index) const;
  void SetPanelColor(int Index, const QColor& Color);
  int PanelWidth(int Index) const;
  void SetPanelWidth(int Index, int Width);
  // Pixels the text needs in the bar's font.
  int TextWidth(const QString& Text) const;
  // Where a panel is drawn; empty for a panel 0 pixels wide.
  QRect PanelRect(int Index) const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* Event) override;

 private:
  struct TPanel {
    QString Text;
    int Width = 0;
    QColor Color;
  };
  std::vector<TPanel> FPanels;
};
