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

std::int32_t HintTag(const QObject* Control) {
  return Control ? Control->property("HintTag").toInt() : 0;
}

namespace {

constexpr int CellSize = 28;
constexpr int FirstLine = -1;
constexpr int LastLine = 30;

QFont CellFont(int PointSize) {
  QFont Font;
  Font.setBold(true);
  Font.setPointSize(PointSize);
  return Font;
}

// Fonts and their metrics for every size a cell can use, made once.
const QFontMetrics& CellMetrics(int PointSize) {
  static std::vector<QFontMetrics> Metrics = [] {
    std::vector<QFontMetrics> Result;
    for (int Size = 0; Size <= 12; ++Size) Result.emplace_back(CellFont(std::max(Size, 1)));
    return Result;
  }();
  return Metrics[static_cast<size_t>(std::clamp(PointSize, 0, 12))];
}

}  // namespace

TStatsCell::TStatsCell(QWidget* Parent, TMouseMoveHandler Handler)
    : QWidget(Parent), MouseMove(std::move(Handler)) {
  resize(CellSize, CellSize);
  setMouseTracking(true);
  SetHintTag(this, TagValue);
  hide();
}

int TStatsCell::FitFontSize(const QString& Text, int Width) {
  int Size = 12;
  while (Size >= 5 && CellMetrics(Size).horizontalAdvance(Text) > Width - 8) --Size;
  return Size;
}

void TStatsCell::Clear() {
  setToolTip(QString());
  FCellHint.clear();
  SetHintTag(this, TagValue);
  CellText.clear();
  hide();
}

void TStatsCell::Paint(const TDialCell& Cell) {
  if (Cell.Picture.empty()) {
    Clear();
    return;
  }
  QPixmap Picture;
  LoadBitmapResource(Cell.Picture, Picture);
  const QSize Size = Picture.deviceIndependentSize().toSize();
  if (Size.width() != width()) resize(Size.width(), height());
  const qreal Ratio = devicePixelRatioF();
  Bitmap = QPixmap(size() * Ratio);
  Bitmap.setDevicePixelRatio(Ratio);
  Bitmap.fill(Qt::white);
  CellText = ToQString(Cell.Text);
  {
    QPainter Painter(&Bitmap);
    Painter.setRenderHint(QPainter::SmoothPixmapTransform);
    Painter.drawPixmap(QRect(QPoint(0, 0), Size), Picture);
    FontSize = FitFontSize(CellText, width());
    if (!CellText.isEmpty()) {
      Painter.setFont(CellFont(std::max(FontSize, 4)));
      Painter.setPen(ToQColor(Cell.FontColor));
      Painter.drawText(QRect(0, 4, width(), height() - 4), Qt::AlignHCenter | Qt::AlignTop,
                       CellText);
    }
  }
  FCellHint = ToQString(Cell.Hint);
  setToolTip(QStringLiteral("_sat^") + FCellHint);
  SetHintTag(this, Cell.Tag);
  update();
  show();
}

void TStatsCell::paintEvent(QPaintEvent*) {
  QPainter Painter(this);
  Painter.drawPixmap(0, 0, Bitmap);
}

void TStatsCell::mouseMoveEvent(QMouseEvent* Event) {
  if (MouseMove) MouseMove(this);
  QWidget::mouseMoveEvent(Event);
}

TDialGrid::TDialGrid(QWidget* Owner) : QWidget(Owner) {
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
  Painter.drawRect(childrenRect().adjusted(-2, -2, -1, -1));
}

int TDialGrid::RowCount() const {
  int Count = 0;
  for (const TLine& Line : FLines)
    if (!Line.Number->isHidden()) ++Count;
  return Count;
}

const TDialGrid::TLine* TDialGrid::Row(int Index) const {
  for (const TLine& Line : FLines)
    if (!Line.Number->isHidden() && Index-- == 0) return &Line;
  return nullptr;
}

void TDialGrid::FitToLines() {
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

class TFigureDrawManager : public IFigureDrawManager {
 public:
  TFigureDrawManager(QWidget* Owner, QLabel* InfoLabel, int GridLeft, int CellWidth, int CellGap,
                     TMouseMoveHandler MouseMove)
      : Owner(Owner), InfoLabel(InfoLabel), GridLeft(GridLeft), Pitch(CellWidth + CellGap) {
    const int Rows = GetGame().GetRowCount();
    FGrid = new TDialGrid(Owner);
    QFont NumberFont;
    NumberFont.setBold(true);
    NumberFont.setPointSize(12);
    QFont NoteFont;
    NoteFont.setPointSize(8);
    for (int i = FirstLine; i <= LastLine; ++i) {
      TStatsInfoArray Line;
      Line.Number = new QLabel(i < 0 ? QStringLiteral(" ") : QString::number(i), FGrid);
      Line.Number->setObjectName(QStringLiteral("lblClick%1").arg(i + 1));
      Line.Number->setFont(NumberFont);
      Line.Number->setAttribute(Qt::WA_TranslucentBackground);
      Line.Number->resize(25, CellSize);
      Line.Number->move(GridLeft - 30, 32 * i + 44);
      for (int k = 0; k < Rows; ++k) {
        auto* Cell = new TStatsCell(FGrid, MouseMove);
        Cell->move(GridLeft + Pitch * k, 32 * i + 44);
        Line.Cells.push_back(Cell);
      }
      Line.Note = new QLabel(FGrid);
      Line.Note->setFont(NoteFont);
      Line.Note->setWordWrap(true);
      Line.Note->move(GridLeft + 4 * Pitch, 32 * i + 42);
      Lines.push_back(Line);
      Lines.back().Hide();
      if (i >= 0) FGrid->AddLine({Line.Number, Line.Cells});
    }
    SetWideLayout(false);
  }

  int DrawDial(bool Show, const IFigurePtr& Figure) override {
    if (!Show || !Figure) {
      for (TStatsInfoArray& Line : Lines) Line.Hide();
      FGrid->FitToLines();
      return 0;
    }
    IGame& Game = GetGame();
    const int Clicks = Figure->GetClickCount();
    int Bottom = 0;
    for (int i = FirstLine; i <= LastLine; ++i) {
      TStatsInfoArray& Line = LineAt(i);
      if (i > Clicks) {
        Line.Hide();
        continue;
      }
      Line.Number->show();
      for (size_t k = 0; k < Line.Cells.size(); ++k) {
        const IRowPtr Row = Game.GetRow(static_cast<int>(k));
        Line.Cells[k]->Paint(Figure->GetDialCell(*Row, i));
      }
      if (!Line.Cells.empty()) Bottom = Line.Cells.back()->y() + Line.Cells.back()->height();
    }
    FGrid->FitToLines();
    return Bottom;
  }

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
      const TIndexSet Factions = Requested->GetFactions();
      for (int Faction = 0; Faction < Game.GetFactionCount(); ++Faction)
        if (Factions.test(static_cast<size_t>(Faction)))
          Flavour += QStringLiteral("\r\n\r\n") + ToQString(Game.GetFactionText(Faction));
    }
    if (InfoLabel) {
      const int Width = std::max(40, Owner->width() - 26);
      InfoLabel->setFixedWidth(Width);
      QString Text = Tips + QStringLiteral("\r\n\r\n") + Flavour;
      Text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
      // Missing parts leave no gaps of several blank lines.
      while (Text.contains(QStringLiteral("\n\n\n")))
        Text.replace(QStringLiteral("\n\n\n"), QStringLiteral("\n\n"));
      InfoLabel->setText(Text.trimmed());
      const QString Shown = InfoLabel->text();
      const int Height =
          Shown.isEmpty() ? 0
                          : QFontMetrics(InfoLabel->font())
                                .boundingRect(QRect(0, 0, Width, 100000), Qt::TextWordWrap, Shown)
                                .height();
      InfoLabel->setFixedHeight(Height + 4);
    }
    for (int i = 0; i <= LastLine; ++i) {
      QLabel* Note = LineAt(i).Note;
      const int Points =
          (Requested && Displayed && !Wide && i >= 1 && i <= 4 && i < Displayed->GetClickCount())
              ? Displayed->GetLevelPoints(i)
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
    if (Laid && NewWide == Wide) return;
    Laid = true;
    Wide = NewWide;
    for (int i = FirstLine; i <= LastLine; ++i) {
      TStatsInfoArray& Line = LineAt(i);
      if (Wide) {
        Line.Number->move(Pitch * i + 330, 6);
        Line.Number->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        Line.Number->resize(CellSize, 22);
        Line.Note->hide();
      } else {
        Line.Number->move(GridLeft - 31, Pitch * i + 42);
        Line.Number->setAlignment(Qt::AlignRight | Qt::AlignTop);
        Line.Number->resize(25, 22);
        Line.Note->move(GridLeft + 4 * Pitch, Pitch * i + 36);
      }
      for (size_t k = 0; k < Line.Cells.size(); ++k) {
        const int K = static_cast<int>(k);
        if (Wide)
          Line.Cells[k]->move(Pitch * i + 330, Pitch * K + 29);
        else
          Line.Cells[k]->move(Pitch * K + GridLeft, Pitch * i + 38);
      }
    }
    FGrid->FitToLines();
  }

 private:
  TStatsInfoArray& LineAt(int i) { return Lines[static_cast<size_t>(i - FirstLine)]; }

  QWidget* Owner;
  TDialGrid* FGrid = nullptr;
  QLabel* InfoLabel;
  int GridLeft;
  int Pitch;
  bool Wide = true;
  bool Laid = false;
  std::vector<TStatsInfoArray> Lines;
};

}  // namespace

std::unique_ptr<IFigureDrawManager> CreateFigureDrawManager(QWidget* Owner, QLabel* InfoLabel,
                                                            int GridLeft, int /*Reserved*/,
                                                            int CellWidth, int CellGap,
                                                            TMouseMoveHandler MouseMove) {
  return std::make_unique<TFigureDrawManager>(Owner, InfoLabel, GridLeft, CellWidth, CellGap,
                                              std::move(MouseMove));
}
