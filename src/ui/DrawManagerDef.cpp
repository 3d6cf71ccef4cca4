/*
 * Draws a figure's combat dial and the texts beside it with a fixed set of widgets that are reused
 * for every figure. The manager makes all lines once; DrawDial then paints or hides them,
 * UpdateInfoText fills the info label and the point notes, and SetWideLayout moves everything
 * between an upright and a sideways arrangement. Each cell renders its picture and value into a
 * pixmap when painted, and its paint event only copies that. Whether a line's number label is
 * hidden is the shared mark of a line in use, which the grid also reads for the accessible table.
 */
#include "ui/DrawManagerDef.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <vector>

#include "game/FigureDef.h"
#include "game/GlobalSingletons.h"
#include "ui/DialAccessible.h"
#include "ui/platform/ColorConvert.h"
#include "ui/platform/PictureCache.h"
#include "ui/platform/TextConvert.h"

void SetHintTag(QWidget* Control, std::int32_t Tag) { Control->setProperty("HintTag", Tag); }

// A null object and one that never got a tag both give 0.
std::int32_t HintTag(const QObject* Control) {
  return Control ? Control->property("HintTag").toInt() : 0;
}

namespace {

constexpr int CellSize = 28;
// Lines run from -1 to 30. Line -1 stands before click 0 and has a blank number; LineAt shifts by
// this value to index the vector.
constexpr int FirstLine = -1;
constexpr int LastLine = 30;

// Sizes are points at the screen's standard 96 dots an inch, set as pixels: a cell is drawn
// into a picture of its own, whose resolution must not change the size of the digits.
QFont CellFont(int PointSize) {
  QFont Font;
  Font.setBold(true);
  // Points times 4/3, rounded to the nearest pixel: 12 points give 49 / 3 = 16 and 8 points give
  // 33 / 3 = 11.
  Font.setPixelSize((PointSize * 4 + 1) / 3);
  return Font;
}

// Fonts and their metrics for every size a cell can use, made once.
const QFontMetrics& CellMetrics(int PointSize) {
  static std::vector<QFontMetrics> Metrics = [] {
    std::vector<QFontMetrics> Result;
    // The index in the vector is the point size. Entry 0 is made with size 1, because a font needs
    // a pixel size above 0.
    for (int Size = 0; Size <= 12; ++Size) Result.emplace_back(CellFont(std::max(Size, 1)));
    return Result;
  }();
  return Metrics[static_cast<size_t>(std::clamp(PointSize, 0, 12))];
}

}  // namespace

TStatsCell::TStatsCell(QWidget* Parent, TMouseMoveHandler Handler)
    : QWidget(Parent), FMouseMove(std::move(Handler)) {
  resize(CellSize, CellSize);
  // Without tracking, move events would come only while a mouse button is held down.
  setMouseTracking(true);
  SetHintTag(this, TagValue);
  hide();
}

int TStatsCell::FitFontSize(const QString& Text, int Width) {
  // Values of one and two digits share one size, so that a dial's numbers look alike.
  const QString Widest = Text.size() <= 2 ? QStringLiteral("88") : Text;
  // Tries 12 down to 5 and keeps 3 pixels free on either side, so a cell 28 wide has 22 for its
  // text. If not even 5 fits, the result is 4, which is used without being measured.
  int Size = 12;
  while (Size >= 5 && CellMetrics(Size).horizontalAdvance(Widest) > Width - 6) --Size;
  return Size;
}

// The widget is kept for the next figure, so hint, tag and text must go too; otherwise a hidden
// cell would still answer with the last figure's values.
void TStatsCell::Clear() {
  setToolTip(QString());
  FCellHint.clear();
  SetHintTag(this, TagValue);
  FCellText.clear();
  hide();
}

void TStatsCell::Paint(const TDialCell& Cell) {
  // A cell without a picture name has nothing to show and is hidden, even if it carries a text.
  if (Cell.Picture.empty()) {
    Clear();
    return;
  }
  QPixmap Picture;
  LoadBitmapResource(Cell.Picture, Picture);
  const QSize Size = Picture.deviceIndependentSize().toSize();
  // The cell takes the picture's width but keeps its own height. This must come before the bitmap
  // is made, which uses the cell's size.
  if (Size.width() != width()) resize(Size.width(), height());
  const qreal Ratio = devicePixelRatioF();
  // The bitmap is made in device pixels and then marked with the ratio, so painting goes on in the
  // cell's own units: at a ratio of 1.5 a cell of 28 by 28 gets 42 by 42 pixels and stays sharp.
  FBitmap = QPixmap(size() * Ratio);
  FBitmap.setDevicePixelRatio(Ratio);
  FBitmap.fill(Qt::white);
  FCellText = ToQString(Cell.Text);
  {
    // The block ends the painter's life before the bitmap is shown; a pixmap should not be used
    // elsewhere while a painter is active on it.
    QPainter Painter(&FBitmap);
    Painter.setRenderHint(QPainter::SmoothPixmapTransform);
    Painter.drawPixmap(QRect(QPoint(0, 0), Size), Picture);
    FFontSize = FitFontSize(FCellText, width());
    if (!FCellText.isEmpty()) {
      // Every value stands on the baseline of the largest size; a smaller one is not lifted.
      const int Size = std::max(FFontSize, 4);
      const int Baseline = 4 + CellMetrics(12).ascent();
      Painter.setFont(CellFont(Size));
      Painter.setPen(ToQColor(Cell.FontColor));
      const int Advance = CellMetrics(Size).horizontalAdvance(FCellText);
      // Centred by the measured width: a value 16 wide in a cell of 28 starts at 6.
      Painter.drawText(QPoint((width() - Advance) / 2, Baseline), FCellText);
    }
  }
  FCellHint = ToQString(Cell.Hint);
  // The tool tip carries the "_sat^" mark in front of the hint; FCellHint keeps the text without
  // it.
  setToolTip(QStringLiteral("_sat^") + FCellHint);
  SetHintTag(this, Cell.Tag);
  update();
  show();
}

void TStatsCell::paintEvent(QPaintEvent*) {
  QPainter Painter(this);
  Painter.drawPixmap(0, 0, FBitmap);
}

void TStatsCell::mouseMoveEvent(QMouseEvent* Event) {
  if (FMouseMove) FMouseMove(this);
  QWidget::mouseMoveEvent(Event);
}

TDialGrid::TDialGrid(QWidget* Owner) : QWidget(Owner) {
  // A static's initializer runs once, so the factory is installed with the first grid and not
  // again for later ones. The comma expression only supplies a value to store.
  static const bool Installed = (QAccessible::installFactory(&DialGridAccessible), true);
  Q_UNUSED(Installed);
  // Below the panel's other pictures, which overlap its corner, and above the background.
  lower();
  // Reached with Tab, so a screen reader can be taken to the dial.
  setFocusPolicy(Qt::TabFocus);
  setAccessibleName(QStringLiteral("Combat dial"));
}

void TDialGrid::paintEvent(QPaintEvent*) {
  if (!hasFocus()) return;
  QPainter Painter(this);
  Painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
  // An outline reaches one pixel beyond its rectangle's width and height. Taking 1 off the right
  // and bottom puts those edges on the children's last pixels, inside the size that FitToLines
  // sets.
  Painter.drawRect(childrenRect().adjusted(-2, -2, -1, -1));
}

int TDialGrid::RowCount() const {
  int Count = 0;
  for (const TLine& Line : FLines)
    if (!Line.Number->isHidden()) ++Count;
  return Count;
}

// Index is counted down on visible lines only, since a hidden line ends the condition before the
// decrement. A negative index, or one at or past RowCount, gives null.
const TDialGrid::TLine* TDialGrid::Row(int Index) const {
  for (const TLine& Line : FLines)
    if (!Line.Number->isHidden() && Index-- == 0) return &Line;
  return nullptr;
}

void TDialGrid::FitToLines() {
  // Hidden children do not count here, so this must be called after lines or notes were shown,
  // hidden or moved. The size uses right and bottom, not width and height, because the space left
  // of and above the children belongs to the grid as well.
  const QRect Used = childrenRect();
  resize(Used.isEmpty() ? QSize(0, 0) : QSize(Used.right() + 1, Used.bottom() + 1));
}

namespace {

// One dial line: the click number, a cell per dial row and a note.
struct TStatsInfoArray {
  QLabel* Number = nullptr;
  std::vector<TStatsCell*> Cells;
  QLabel* Note = nullptr;

  void Hide() {
    Number->hide();
    for (TStatsCell* Cell : Cells) Cell->Clear();
    Note->clear();
    Note->hide();
  }
};

// Holds plain pointers to its widgets: the labels and cells are children of the grid and the grid
// is a child of Owner, so Qt deletes them with Owner. The manager must not be used after that.
class TFigureDrawManager : public IFigureDrawManager {
 public:
  TFigureDrawManager(QWidget* Owner, QLabel* InfoLabel, int GridLeft, int CellWidth, int CellGap,
                     TMouseMoveHandler MouseMove)
      : FOwner(Owner), FInfoLabel(InfoLabel), FGridLeft(GridLeft), FPitch(CellWidth + CellGap) {
    // The number of cells in a line is fixed here, so the game's rows must be loaded before the
    // manager is made.
    const int Rows = GetGame().GetRowCount();
    FGrid = new TDialGrid(Owner);
    QFont NumberFont;
    NumberFont.setBold(true);
    NumberFont.setPointSize(12);
    QFont NoteFont;
    NoteFont.setPointSize(8);
    for (int I = FirstLine; I <= LastLine; ++I) {
      TStatsInfoArray Line;
      Line.Number = new QLabel(I < 0 ? QStringLiteral(" ") : QString::number(I), FGrid);
      Line.Number->setObjectName(QStringLiteral("lblClick%1").arg(I + 1));
      Line.Number->setFont(NumberFont);
      Line.Number->setAttribute(Qt::WA_TranslucentBackground);
      Line.Number->resize(25, CellSize);
      Line.Number->move(GridLeft - 30, 32 * I + 44);
      for (int K = 0; K < Rows; ++K) {
        auto* Cell = new TStatsCell(FGrid, MouseMove);
        Cell->move(GridLeft + FPitch * K, 32 * I + 44);
        Line.Cells.push_back(Cell);
      }
      Line.Note = new QLabel(FGrid);
      Line.Note->setFont(NoteFont);
      Line.Note->setWordWrap(true);
      Line.Note->move(GridLeft + 4 * FPitch, 32 * I + 42);
      FLines.push_back(Line);
      FLines.back().Hide();
      // Line -1 is left out, so that the grid's visible rows begin with click 0.
      if (I >= 0) FGrid->AddLine({Line.Number, Line.Cells});
    }
    SetWideLayout(false);
  }

  // The result is the lower edge, in the grid's coordinates, of the last cell in the last line
  // shown, or 0 when no figure is shown.
  int DrawDial(bool Show, const IFigurePtr& Figure) override {
    if (!Show || !Figure) {
      for (TStatsInfoArray& Line : FLines) Line.Hide();
      FGrid->FitToLines();
      return 0;
    }
    IGame& Game = GetGame();
    const int Clicks = Figure->GetClickCount();
    int Bottom = 0;
    for (int I = FirstLine; I <= LastLine; ++I) {
      TStatsInfoArray& Line = LineAt(I);
      // The line equal to the click count is still drawn, as the knocked-out one: 8 clicks show
      // lines -1 to 8 and hide 9 to 30.
      if (I > Clicks) {
        Line.Hide();
        continue;
      }
      Line.Number->show();
      for (size_t K = 0; K < Line.Cells.size(); ++K) {
        const IRowPtr Row = Game.GetRow(static_cast<int>(K));
        Line.Cells[K]->Paint(Figure->GetDialCell(*Row, I));
      }
      if (!Line.Cells.empty()) Bottom = Line.Cells.back()->y() + Line.Cells.back()->height();
    }
    FGrid->FitToLines();
    return Bottom;
  }

  // The texts come from Requested and the points from Displayed, which may be different figures. A
  // null Requested empties the label and hides the notes.
  void UpdateInfoText(const IFigurePtr& Requested, const IFigurePtr& Displayed) override {
    QString Tips, Flavour;
    if (Requested) {
      IGame& Game = GetGame();
      if (!Requested->GetTip().empty()) {
        Tips = QStringLiteral("Play Tips:\r\n") + ToQString(Requested->GetTip());
        if (!Requested->GetTip2().empty())
          Tips += QStringLiteral("\r\n\r\n") + ToQString(Requested->GetTip2());
      }
      if (!Requested->GetFlavor().empty())
        Flavour = ToQString(Requested->GetName()) + QStringLiteral(":\r\n") +
                  ToQString(Requested->GetFlavor());
      // A set of bits indexed by faction number; a figure can belong to several, and each adds its
      // text after the flavour.
      const TIndexSet Factions = Requested->GetFactions();
      for (int Faction = 0; Faction < Game.GetFactionCount(); ++Faction)
        if (Factions.test(static_cast<size_t>(Faction)))
          Flavour += QStringLiteral("\r\n\r\n") + ToQString(Game.GetFactionText(Faction));
    }
    if (FInfoLabel) {
      const int Width = std::max(40, FOwner->width() - 26);
      FInfoLabel->setFixedWidth(Width);
      QString Text = Tips + QStringLiteral("\r\n\r\n") + Flavour;
      // The search for blank lines below looks for bare line feeds, so CR LF must be converted
      // first. One pass may not be enough: six line feeds become four, then three, then two.
      Text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
      // Missing parts leave no gaps of several blank lines.
      while (Text.contains(QStringLiteral("\n\n\n")))
        Text.replace(QStringLiteral("\n\n\n"), QStringLiteral("\n\n"));
      FInfoLabel->setText(Text.trimmed());
      const QString Shown = FInfoLabel->text();
      // The label does not grow by itself once its height is fixed, so the wrapped text is
      // measured at the label's width. The tall rectangle only leaves the height free.
      const int Height =
          Shown.isEmpty() ? 0
                          : QFontMetrics(FInfoLabel->font())
                                .boundingRect(QRect(0, 0, Width, 100000), Qt::TextWordWrap, Shown)
                                .height();
      FInfoLabel->setFixedHeight(Height + 4);
    }
    for (int I = 0; I <= LastLine; ++I) {
      QLabel* Note = LineAt(I).Note;
      const int Points =
          (Requested && Displayed && !FWide && I >= 1 && I <= 4 && I < Displayed->GetClickCount())
              ? Displayed->GetLevelPoints(I)
              : 0;
      if (Points > 0) {
        Note->setText(QString::asprintf("(%d points)", Points));
        Note->adjustSize();
        Note->show();
      } else {
        Note->hide();
      }
    }
    FGrid->FitToLines();
  }

  void SetWideLayout(bool NewWide) override {
    // FLaid lets the first call through even when it asks for the value FWide starts with; without
    // it the widgets would keep the places given at construction.
    if (FLaid && NewWide == FWide) return;
    FLaid = true;
    FWide = NewWide;
    for (int I = FirstLine; I <= LastLine; ++I) {
      TStatsInfoArray& Line = LineAt(I);
      if (FWide) {
        // Sideways, each click is a column and each game row a line of cells: with a pitch of 32,
        // click 3 stands at x = 426 and its third cell at y = 93.
        Line.Number->move(FPitch * I + 330, 6);
        Line.Number->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        Line.Number->resize(CellSize, 22);
        Line.Note->hide();
      } else {
        Line.Number->move(FGridLeft - 31, FPitch * I + 42);
        Line.Number->setAlignment(Qt::AlignRight | Qt::AlignTop);
        Line.Number->resize(25, 22);
        // Only the place is set: notes hidden by the wide layout come back with the next
        // UpdateInfoText.
        Line.Note->move(FGridLeft + 4 * FPitch, FPitch * I + 36);
      }
      for (size_t Index = 0; Index < Line.Cells.size(); ++Index) {
        const int K = static_cast<int>(Index);
        if (FWide)
          Line.Cells[Index]->move(FPitch * I + 330, FPitch * K + 29);
        else
          Line.Cells[Index]->move(FPitch * K + FGridLeft, FPitch * I + 38);
      }
    }
    FGrid->FitToLines();
  }

 private:
  TStatsInfoArray& LineAt(int I) { return FLines[static_cast<size_t>(I - FirstLine)]; }

  QWidget* FOwner;
  TDialGrid* FGrid = nullptr;
  QLabel* FInfoLabel;
  int FGridLeft;
  int FPitch;
  bool FWide = true;
  bool FLaid = false;
  std::vector<TStatsInfoArray> FLines;
};

}  // namespace

std::unique_ptr<IFigureDrawManager> CreateFigureDrawManager(QWidget* Owner, QLabel* InfoLabel,
                                                            int GridLeft, int /*Reserved*/,
                                                            int CellWidth, int CellGap,
                                                            TMouseMoveHandler MouseMove) {
  return std::make_unique<TFigureDrawManager>(Owner, InfoLabel, GridLeft, CellWidth, CellGap,
                                              std::move(MouseMove));
}
