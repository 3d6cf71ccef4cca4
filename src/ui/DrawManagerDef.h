#pragma once
// The dial grid of the figure statistics panel: a header line and one line per click, each a
// click number, one small picture cell per dial row and a note, all made once and only
// repainted and shown or hidden for each figure. It also writes the panel's play-tip text.
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QLabel;
class IFigure;
using IFigurePtr = std::shared_ptr<IFigure>;
struct TDialCell;

// The hint tag a picture or cell carries (0 nothing, 1 to 43 a power, or one of the dial
// markers TagBlank, TagDeath, TagValue).
void SetHintTag(QWidget* Control, std::int32_t Tag);
std::int32_t HintTag(const QObject* Control);

using TMouseMoveHandler = std::function<void(QWidget* Sender)>;

class IFigureDrawManager {
 public:
  virtual ~IFigureDrawManager() = default;
  // Shows the figure's dial, or hides every line when Show is false or there is no figure.
  // Returns the bottom edge of the grid (the knocked-out line's cells), 0 when hidden.
  virtual int DrawDial(bool Show, const IFigurePtr& Figure) = 0;
  // Fills the play-tip label: tips, flavour and team abilities of the requested figure.
  virtual void UpdateInfoText(const IFigurePtr& Requested, const IFigurePtr& Displayed) = 0;
  // Wide: clicks run across and rows down (bottom dock); compact: clicks run down.
  virtual void SetWideLayout(bool Wide) = 0;
};

// Makes the grid inside Owner; the cell pitch is CellWidth + CellGap. Reserved is unused.
std::unique_ptr<IFigureDrawManager> CreateFigureDrawManager(QWidget* Owner, QLabel* InfoLabel,
                                                            int GridLeft, int Reserved,
                                                            int CellWidth, int CellGap,
                                                            TMouseMoveHandler MouseMove);

// One dial cell: paints its own pre-rendered picture, so a repaint is a single copy.
class TStatsCell : public QWidget {
  Q_OBJECT
 public:
  TStatsCell(QWidget* Parent, TMouseMoveHandler MouseMove);
  // Shows the cell with the picture, text and tag of a dial cell; hides it for no picture.
  void Paint(const TDialCell& Cell);
  void Clear();
  const QString& Text() const { return FCellText; }
  // The name of the power the cell shows ("Death" on the knocked-out line), empty for none.
  const QString& Hint() const { return FCellHint; }
  // The point size the text was drawn at.
  int TextSize() const { return FFontSize; }
  // The largest bold size from 12 down to 4 at which Text fits Width - 6 pixels; a text of one
  // or two characters takes the size at which "88" fits, so a dial's values look alike.
  static int FitFontSize(const QString& Text, int Width);

 protected:
  void paintEvent(QPaintEvent* Event) override;
  void mouseMoveEvent(QMouseEvent* Event) override;

 private:
  TMouseMoveHandler FMouseMove;
  QPixmap FBitmap;
  QString FCellText;
  QString FCellHint;
  int FFontSize = 12;
};

// The dial's lines under one widget that covers them from its owner's corner, so a screen reader
// reads the dial as a table: a row per click (the knocked-out line last), a column per dial row.
// It draws nothing; its lines' labels and cells draw themselves.
class TDialGrid : public QWidget {
  Q_OBJECT
 public:
  struct TLine {
    QLabel* Number = nullptr;
    std::vector<TStatsCell*> Cells;
  };

  explicit TDialGrid(QWidget* Owner);
  // A click line (0 and on), in order.
  void AddLine(TLine Line) { FLines.push_back(std::move(Line)); }
  // The lines shown, and one of them.
  int RowCount() const;
  const TLine* Row(int Index) const;
  // Grows or shrinks to the lines' shown parts.
  void FitToLines();

 protected:
  void paintEvent(QPaintEvent* Event) override;
  void focusInEvent(QFocusEvent* Event) override {
    QWidget::focusInEvent(Event);
    update();
  }
  void focusOutEvent(QFocusEvent* Event) override {
    QWidget::focusOutEvent(Event);
    update();
  }

 private:
  std::vector<TLine> FLines;
};
