/*
 * Shows the figures of one list map in a grid between two collapsible side panels, and turns mouse
 * and key input into sorting, column moves, selection and count changes. The map decides which
 * figures and columns there are; the view listens to it and refits the grid when either changes. A
 * count step goes to the list, and the map's notice then brings the rows up to date. The selection
 * is remembered by figure number and row, so that it can be found again after the rows move.
 */
#include "ui/FigureListViewDef.h"

#include <qdrawutil.h>

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "core/UpdateBracket.h"
#include "core/config.h"
#include "game/FigureDef.h"
#include "game/GlobalSingletons.h"
#include "lists/FigureListDef.h"
#include "lists/FigureListMapDef.h"
#include "ui/formFigureListFilterDef.h"
#include "ui/formFigureListStatsDef.h"
#include "ui/platform/ColorConvert.h"
#include "ui/platform/ColumnWidths.h"
#include "ui/platform/DrawGrid.h"
#include "ui/platform/Pictures.h"
#include "ui/platform/SidePanel.h"
#include "ui/platform/TextConvert.h"

namespace {

constexpr int StatsPanelWidth = 340;

// Grid row 0 is the header, so the figure at map index 4 stands in grid row 5. The grid and side
// panels have the dock panel as Qt parent, while the map belongs to the view.
class TFigureListView : public IFigureListView {
 public:
  TFigureListView(TFigList& List, QWidget* DockPanel, bool CountsShown,
                  std::function<void()> DoubleClickHandler, const QString& Hint, QMenu* PopupMenu,
                  const std::string& Section);
  ~TFigureListView() override;

  TFigureListMap& GetMap() override { return *FMap; }
  TformFigureListFilter* GetFilterPanel() override { return FFilterPanel; }
  TformFigureListStats* GetListStatsPanel() override { return FStatsPanel; }
  IFigurePtr GetSelectedFigure() override;
  void SetCountsEditable(bool On) override { FCountsEditable = On; }
  bool StepSelectedCount(TCountStep Step) override;
  bool StepListedCounts(TCountStep Step, const std::string& Caption) override;
  void SetShowHint(bool On) override;
  void SelectFigure(const IFigurePtr& Figure) override;
  void ClearFilters() override {
    if (FFilterPanel) FFilterPanel->ClearFilters();
  }
  void SetSelectionHandler(std::function<void(const IFigurePtr&)> Handler) override {
    FSelectionHandler = std::move(Handler);
  }
  // The notice also reaches RowsChanged, so besides the repaint it refits the columns, selects the
  // current row again and calls the selection handler.
  void RefreshHighlighting() override {
    FMap->GetRowListeners()->Notify();
    if (FFilterPanel) FFilterPanel->RefreshHighlighting();
  }
  TDrawGrid& GetGrid() override { return *FGrid; }
  TSidePanel& GetFilterSide() override { return *FFilterSide; }
  TSidePanel& GetStatsSide() override { return *FStatsSide; }

 private:
  void BuildSidePanel(TSidePanel* Side, QWidget* Form, const char* StatusKey);
  void ToggleFilterPanel();
  void ToggleStatsPanel();
  void ColumnsChanged();
  void RowsChanged();
  void ResizeColumns();
  void SelectRow(int Row);
  void GridClick();
  void ColumnMoved(int From, int To);
  // True when the key changed a number and must go no further.
  bool CountKey(QChar Key);
  bool CountKeyDown(int Key, Qt::KeyboardModifiers Modifiers);
  void StepCount(const std::string& Num, TCountStep Step);
  void DrawCell(QPainter& Painter, int Col, int Row, const QRect& Rect, TGridDrawState State);
  void DrawHeader(QPainter& Painter, int Attribute, const QRect& Rect);
  // What a cell says to a screen reader: the column's title in the header, else the text the
  // list report writes for it, which a picture-only cell stands for.
  QString CellText(int Col, int Row) const;

  std::function<void()> FDoubleClickHandler;
  // Empty until SetSelectionHandler is called, so the row selected during construction is not
  // reported to anyone.
  std::function<void(const IFigurePtr&)> FSelectionHandler;
  QString FHint;
  std::string FSection;
  TDrawGrid* FGrid = nullptr;
  std::unique_ptr<TFigureListMap> FMap;
  // After the map, so that they go before it.
  TListenerLink FRowLink;
  TListenerLink FColumnLink;
  // Number of the figure last selected, empty before the first. It is kept while the map has no
  // rows, so that the same figure is found when they come back.
  std::string FSelectedNum;
  // Grid row of that figure, 1 and up, with 0 for none yet.
  int FSelectedRow = 0;
  bool FCountsShown;
  bool FCountsEditable = true;
  bool FShowHint = true;
  TSidePanel* FFilterSide = nullptr;
  // The panel lives in the pane's widgets, which may go before or after the view.
  QPointer<TformFigureListFilter> FFilterPanel;
  TSidePanel* FStatsSide = nullptr;
  TformFigureListStats* FStatsPanel = nullptr;
};

TFigureListView::TFigureListView(TFigList& List, QWidget* DockPanel, bool Shown,
                                 std::function<void()> DoubleClick, const QString& GridHint,
                                 QMenu* PopupMenu, const std::string& TheSection)
    : FDoubleClickHandler(std::move(DoubleClick)),
      FHint(GridHint),
      FSection(TheSection),
      FCountsShown(Shown) {
  FMap = std::make_unique<TFigureListMap>(List, FSection, FCountsShown);
  // Stays open until the constructor returns, over the listener links, the panels and the first
  // fill of the grid.
  TUpdateBracket Bracket(*FMap);
  FRowLink = TListenerLink(FMap->GetRowListeners(), [this](TObject*) { RowsChanged(); });
  FColumnLink = TListenerLink(FMap->GetColumnListeners(), [this](TObject*) { ColumnsChanged(); });

  auto* Layout = new QHBoxLayout(DockPanel);
  Layout->setContentsMargins(0, 0, 0, 0);
  Layout->setSpacing(0);

  FFilterSide = new TSidePanel(TSidePanel::TSide::Left, QStringLiteral("filter panel"), DockPanel);
  FFilterSide->setObjectName(QStringLiteral("pnFilterSide"));
  // The caption of a closed panel. It must be set before BuildSidePanel, which opens the panel
  // when the stored caption differs.
  FFilterSide->SetCaption(QStringLiteral(">"));
  FFilterPanel = new TformFigureListFilter();
  FFilterPanel->AttachMap(*FMap, [this](QChar Key) { return CountKey(Key); });
  BuildSidePanel(FFilterSide, FFilterPanel, "filterpanelstatus");
  FFilterSide->OnToggle = [this] { ToggleFilterPanel(); };

  FStatsSide =
      new TSidePanel(TSidePanel::TSide::Right, QStringLiteral("statistics panel"), DockPanel);
  FStatsSide->setObjectName(QStringLiteral("pnStatsSide"));
  FStatsSide->SetCaption(QStringLiteral("<"));
  FStatsPanel = new TformFigureListStats();
  FStatsPanel->resize(StatsPanelWidth, FStatsPanel->height());
  FStatsPanel->AttachMap(*FMap);
  // A randomizer army's member becomes the current figure, as a grid row does.
  FStatsPanel->OnShowFigure = [this](const IFigurePtr& Figure) {
    if (FSelectionHandler && Figure) FSelectionHandler(Figure);
  };
  BuildSidePanel(FStatsSide, FStatsPanel, "statpanelstatus");
  FStatsSide->OnToggle = [this] { ToggleStatsPanel(); };

  FGrid = new TDrawGrid(DockPanel);
  FGrid->setObjectName(QStringLiteral("Grid"));
  FGrid->SetDefaultRowHeight(16);
  FGrid->setToolTip(FHint);
  FGrid->SetPopupMenu(PopupMenu);
  FGrid->OnDrawCell = [this](QPainter& P, int Col, int Row, const QRect& R, TGridDrawState S) {
    DrawCell(P, Col, Row, R, S);
  };
  FGrid->OnHeaderClick = [this](int Col) {
    if (Col < FMap->ColumnCount()) FMap->ToggleSort(FMap->ColumnAt(Col));
  };
  FGrid->OnMouseDown = [this](Qt::MouseButton Button, int, int Row) {
    // A right click selects the row first, so that the popup menu finds the figure under the mouse
    // selected; the header is left out.
    if (Button == Qt::RightButton && Row > 0) SelectRow(Row);
  };
  FGrid->OnClick = [this] { GridClick(); };
  FGrid->OnDblClick = [this] {
    if (FDoubleClickHandler) FDoubleClickHandler();
  };
  FGrid->OnKeyPress = [this](QObject*, QChar& Key) {
    if (CountKey(Key)) Key = QChar();
  };
  FGrid->OnKeyDown = [this](int Key, Qt::KeyboardModifiers Modifiers) {
    return CountKeyDown(Key, Modifiers);
  };
  FGrid->OnColumnMoved = [this](int From, int To) { ColumnMoved(From, To); };
  FGrid->OnCellText = [this](int Col, int Row) { return CellText(Col, Row); };
  FGrid->OnRowText = [this](int Row) {
    const IFigurePtr Figure = FMap->FigureAt(Row - 1);
    return Figure ? ToQString(Figure->GetLongTitle()) : QString();
  };

  // Enter in the name mask goes to the list it has just filtered.
  QObject::connect(FFilterPanel->edNameMask, &QLineEdit::returnPressed, FGrid,
                   [Grid = FGrid] { Grid->setFocus(Qt::OtherFocusReason); });

  Layout->addWidget(FFilterSide);
  Layout->addWidget(FGrid, 1);
  Layout->addWidget(FStatsSide);

  // Columns come first: RowsChanged returns at once while the grid has none.
  ColumnsChanged();
  RowsChanged();
}

TFigureListView::~TFigureListView() {
  // The map dies with the view, so a filter panel that lives on must let go of it first.
  if (FFilterPanel) FFilterPanel->DetachMap();
  // The grid may outlive the view for a moment while its window is torn down.
  FGrid->OnDrawCell = nullptr;
  FGrid->OnClick = nullptr;
  FGrid->OnDblClick = nullptr;
  FGrid->OnKeyPress = nullptr;
  FGrid->OnKeyDown = nullptr;
  FGrid->OnMouseDown = nullptr;
  FGrid->OnHeaderClick = nullptr;
  FGrid->OnColumnMoved = nullptr;
  FGrid->OnCellText = nullptr;
  FGrid->OnRowText = nullptr;
}

// Docks a form in its side panel and restores the stored width and open state. FFilterSide must
// already be assigned, since Side is compared with it to choose the width key.
void TFigureListView::BuildSidePanel(TSidePanel* Side, QWidget* Form, const char* StatusKey) {
  Side->DockForm(Form);
  // The width the player dragged the panel to, kept with the view's other settings.
  const std::string WidthKey = Side == FFilterSide ? "filterpanelwidth" : "statpanelwidth";
  // Only one to five digits are accepted, so std::stoi can neither throw nor overflow: "412" is
  // used, while "-20", "12px" and "123456" are ignored.
  const std::string StoredWidth = GetConfig()->ReadString(FSection, WidthKey);
  if (!StoredWidth.empty() && StoredWidth.size() < 6 &&
      std::all_of(StoredWidth.begin(), StoredWidth.end(),
                  [](unsigned char C) { return std::isdigit(C) != 0; }))
    Side->SetExpandedWidth(std::stoi(StoredWidth));
  Side->OnResized = [this, WidthKey](int Width) {
    GetConfig()->WriteString(FSection, WidthKey, std::to_string(Width));
    ResizeColumns();
  };
  const QString Stored = ToQString(GetConfig()->ReadString(FSection, StatusKey));
  // The caption doubles as the state: the filter panel starts with ">", so a stored "<" opens it,
  // while ">" or no entry leaves it closed. The stored width has to be set by now, because Expand
  // is given it.
  if (!Stored.isEmpty() && Stored != Side->Caption()) {
    Side->SetCaption(Stored);
    Side->Expand(Side->ExpandedWidth());
  }
}

// Any caption but "<" counts as closed. Opening moves the focus to the name mask, closing returns
// it to the grid, and the new caption is stored for BuildSidePanel to read.
void TFigureListView::ToggleFilterPanel() {
  if (FFilterSide->Caption() != QStringLiteral("<")) {
    FFilterSide->SetCaption(QStringLiteral("<"));
    FFilterSide->Expand(FFilterSide->ExpandedWidth());
    FFilterPanel->edNameMask->setFocus();
  } else {
    FFilterSide->SetCaption(QStringLiteral(">"));
    FFilterSide->Collapse();
    FGrid->setFocus();
  }
  GetConfig()->WriteString(FSection, "filterpanelstatus", FromQString(FFilterSide->Caption()));
  ResizeColumns();
}

// The captions are the other way round from the filter side: here ">" means open. Opening leaves
// the focus where it is.
void TFigureListView::ToggleStatsPanel() {
  if (FStatsSide->Caption() != QStringLiteral(">")) {
    FStatsSide->SetCaption(QStringLiteral(">"));
    FStatsSide->Expand(TSidePanel::ButtonWidth + StatsPanelWidth);
  } else {
    FStatsSide->SetCaption(QStringLiteral("<"));
    FStatsSide->Collapse();
    FGrid->setFocus();
  }
  GetConfig()->WriteString(FSection, "statpanelstatus", FromQString(FStatsSide->Caption()));
  ResizeColumns();
}

IFigurePtr TFigureListView::GetSelectedFigure() {
  const int Row = FGrid->Row();
  if (Row < 1) return nullptr;
  return FMap->FigureAt(Row - 1);
}

void TFigureListView::SetShowHint(bool On) {
  FShowHint = On;
  FGrid->setToolTip(On ? FHint : QString());
}

void TFigureListView::SelectFigure(const IFigurePtr& Figure) {
  if (!Figure) return;
  if (const int Row = FMap->RowOf(Figure->GetNum()); Row >= 0) SelectRow(Row + 1);
}

void TFigureListView::ColumnsChanged() {
  FGrid->SetColCount(FMap->ColumnCount());
  ResizeColumns();
  FGrid->Invalidate();
}

// Looks for the row to select in four steps, each tried only if those before found none: the old
// row if it still shows the same figure, the figure's new row, the old row number, then row 1.
// With the figure in row 5 of 9 gone, row 5 stays selected; with only 3 rows left, row 1 is taken.
void TFigureListView::RowsChanged() {
  if (FGrid->ColCount() == 0) return;
  FGrid->SetRowCount(FMap->Count() + 1);
  ResizeColumns();
  int Row = 0;
  // A figure has one row at most: where the selected figure still stands, it is found at once.
  if (const IFigurePtr Current = FMap->FigureAt(FSelectedRow - 1);
      Current && !FSelectedNum.empty() && Current->GetNum() == FSelectedNum)
    Row = FSelectedRow;
  // A miss of -1 becomes 0, which stands for not found in the steps that follow.
  if (Row == 0 && !FSelectedNum.empty()) Row = FMap->RowOf(FSelectedNum) + 1;
  if (Row == 0 && FSelectedRow > 0 && FSelectedRow <= FMap->Count()) Row = FSelectedRow;
  if (Row == 0 && FMap->Count() > 0) Row = 1;
  // Runs even when the row is unchanged, so the selection handler is called again after a rebuild.
  // An empty map skips it and keeps the remembered number.
  if (Row > 0) SelectRow(Row);
  FGrid->Invalidate();
}

// Sizes each column to the wider of its longest text and its bold title, plus a margin. With texts
// of 40 pixels and a title of 52, a plain column gets 52 + 10 = 62 and a faction column 52 + 20 +
// 10 = 82.
void TFigureListView::ResizeColumns() {
  const QFontMetrics Metrics(FGrid->font());
  IGame& Game = GetGame();
  for (int Col = 0; Col < FGrid->ColCount() && Col < FMap->ColumnCount(); ++Col) {
    const int Attribute = FMap->ColumnAt(Col);
    const auto Cell = [&](int Row) { return FMap->ValueText(*FMap->FigureAt(Row), Attribute); };
    // Text without a character reference becomes one character a byte: its length is known
    // without making the QString, which only the longest few need.
    int Width = WidestTextWidth(
        Metrics, FMap->Count(),
        [&](int Row) {
          const TCellText Text = Cell(Row);
          return static_cast<int>(Text.View().find('&') == std::string_view::npos
                                      ? Text.View().size()
                                      : ToQString(Text.Str()).size());
        },
        [&](int Row) { return ToQString(Cell(Row).Str()); });
    // A column whose widest text measures 0 gets width 0, title included.
    if (Width > 0) {
      const IAttributePtr Attr = Game.GetAttribute(Attribute);
      QFont Bold = FGrid->font();
      Bold.setBold(true);
      // The header may be drawn bold when it leads the sort.
      Width = std::max(Width, QFontMetrics(Bold).horizontalAdvance(ToQString(Attr->GetName())));
      if (Attr->GetKind() == akFaction || Attr->GetKind() == akRelease) Width += 20;
      Width += 10;
    }
    FGrid->SetColWidth(Col, Width);
  }
}

// Makes a row current and scrolls only as far as needed to show it, then does what a click does.
// With 10 visible rows from row 1, row 15 sets the top to 15 - 10 + 1 = 6; row 3 then sets it to
// 3.
void TFigureListView::SelectRow(int Row) {
  FGrid->SetRow(Row);
  const int Visible = FGrid->VisibleRowCount();
  if (Row >= FGrid->TopRow() + Visible)
    FGrid->SetTopRow(std::max(1, Row - Visible + 1));
  else if (Row < FGrid->TopRow())
    FGrid->SetTopRow(Row);
  GridClick();
}

void TFigureListView::GridClick() {
  const int Row = FGrid->Row();
  if (Row < 1) return;
  IFigurePtr Figure = FMap->FigureAt(Row - 1);
  if (!Figure) return;
  if (FSelectionHandler) FSelectionHandler(Figure);
  FSelectedNum = Figure->GetNum();
  FSelectedRow = Row;
}

// Takes the column out and puts it back at To, counted in the list without it: moving 0 to 2 in A
// B C D gives B C D, then B C A D. The work is done on a copy, and the map gets the finished order
// in one call.
void TFigureListView::ColumnMoved(int From, int To) {
  IIntListPtr Columns = FMap->CopyColumns();
  if (From < 0 || From >= Columns->Count() || To < 0 || To >= Columns->Count()) return;
  const int Attribute = Columns->GetInteger(From);
  Columns->Delete(From);
  Columns->Insert(To, Attribute);
  FMap->SetColumns(*Columns);
  FGrid->Invalidate();
}

// Returns true only when a count step was made; with counts locked or hidden, or no figure
// selected, the caller may treat the character as usual input.
bool TFigureListView::CountKey(QChar Key) {
  if (Key != QChar('+') && Key != QChar('-')) return false;
  if (!FCountsEditable) return false;
  return StepSelectedCount(Key == QChar('+') ? TCountStep::More : TCountStep::Less);
}

// Delete takes one copy away, Shift+Delete every copy.
bool TFigureListView::CountKeyDown(int Key, Qt::KeyboardModifiers Modifiers) {
  if (Key != Qt::Key_Delete || !FCountsEditable) return false;
  // The keypad flag is ignored so that the keypad's Delete works too; Ctrl, Alt or another
  // modifier makes the key pass through.
  const Qt::KeyboardModifiers Other = Modifiers & ~(Qt::ShiftModifier | Qt::KeypadModifier);
  if (Other != Qt::NoModifier) return false;
  return StepSelectedCount((Modifiers & Qt::ShiftModifier) ? TCountStep::None : TCountStep::Less);
}

bool TFigureListView::StepSelectedCount(TCountStep Step) {
  if (!FCountsShown) return false;
  const IFigurePtr Figure = GetSelectedFigure();
  if (!Figure) return false;
  // The rows follow the figure wherever the step moves it; the selection follows by number.
  FSelectedNum = Figure->GetNum();
  // Both fields must be set before the step, since RowsChanged may run within StepCount and reads
  // them.
  FSelectedRow = FGrid->Row();
  StepCount(FSelectedNum, Step);
  return true;
}

bool TFigureListView::StepListedCounts(TCountStep Step, const std::string& Caption) {
  if (!FCountsShown || FMap->Count() == 0) return false;
  // The numbers are gathered first, because a step may move or drop rows: if the figure at index 0
  // went, the next would slide into its place and a loop going on to index 1 would miss it.
  std::vector<std::string> Nums;
  Nums.reserve(static_cast<std::size_t>(FMap->Count()));
  for (int Row = 0; Row < FMap->Count(); ++Row) Nums.push_back(FMap->FigureAt(Row)->GetNum());
  TUpdateBracket Bracket(FMap->GetList(), Caption);
  for (const std::string& Num : Nums) StepCount(Num, Step);
  return true;
}

// A single change outside any bracket: the list hands the map the positions it changed, so
// the rows move instead of being built again, and the list records it as a step of its own.
void TFigureListView::StepCount(const std::string& Num, TCountStep Step) {
  TFigList& List = FMap->GetList();
  switch (Step) {
    case TCountStep::More:
      List.AddCount(Num, 1);
      break;
    case TCountStep::Less:
      List.RemoveCount(Num, 1);
      break;
    case TCountStep::None:
      // Works from either side of zero: a count of 3 has 3 removed, a count of -2 has 2 added, and
      // 0 is left alone.
      if (const int Now = List.CountOf(Num); Now > 0)
        List.RemoveCount(Num, Now);
      else if (Now < 0)
        List.AddCount(Num, -Now);
      break;
  }
}

void TFigureListView::DrawHeader(QPainter& Painter, int Attribute, const QRect& Rect) {
  const IAttributePtr Attr = GetGame().GetAttribute(Attribute);
  const QPalette& Palette = FGrid->palette();
  Painter.fillRect(Rect, Palette.button());
  qDrawShadePanel(&Painter, Rect, Palette, false, 1);
  QFont Font = FGrid->font();
  // Bold marks the first sort column. The font must be set before the title is shortened, since
  // the painter's metrics follow its current font.
  Font.setBold(FMap->PrimarySortAttribute() == Attribute);
  Painter.setFont(Font);
  Painter.setPen(Qt::black);
  const QRect TextRect = Rect.adjusted(2, 0, -4, 0);
  const Qt::Alignment Align =
      (Attr->IsNumeric() ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
  Painter.drawText(TextRect, Align | Qt::TextSingleLine,
                   Painter.fontMetrics().elidedText(ToQString(Attr->GetName()), Qt::ElideRight,
                                                    TextRect.width()));
}

QString TFigureListView::CellText(int Col, int Row) const {
  if (Col < 0 || Col >= FMap->ColumnCount()) return {};
  const int Attribute = FMap->ColumnAt(Col);
  if (Row == 0) return ToQString(GetGame().GetAttribute(Attribute)->GetName());
  const IFigurePtr Figure = FMap->FigureAt(Row - 1);
  return Figure ? ToQString(FMap->ValueText(*Figure, Attribute).Str()) : QString();
}

// Scales a picture down (never up) to fit a box, keeping its proportions.
QSize FitInto(const QSize& Size, int Width, int Height) {
  // A 46 by 20 picture in a 23 by 14 box becomes 23 by 10, the width being the tighter limit.
  if (Size.width() <= Width && Size.height() <= Height) return Size;
  return Size.scaled(Width, Height, Qt::KeepAspectRatio);
}

// Paints the background first, then a picture, text or both, depending on the attribute's kind. A
// case that returns lets the picture stand for the whole value; one that breaks goes on to the
// text below, which is also what is shown when no picture is found.
void TFigureListView::DrawCell(QPainter& Painter, int Col, int Row, const QRect& Rect,
                               TGridDrawState State) {
  if (Col >= FMap->ColumnCount()) return;
  const int Attribute = FMap->ColumnAt(Col);
  if (Row == 0) {
    DrawHeader(Painter, Attribute, Rect);
    return;
  }
  IFigurePtr Figure = FMap->FigureAt(Row - 1);
  if (!Figure) return;
  const QPalette& Palette = FGrid->palette();
  if (State.Selected) {
    Painter.fillRect(Rect, Palette.highlight());
    Painter.setPen(Qt::white);
  } else {
    Painter.fillRect(Rect, ToQColor(Figure->GetBackground()));
    Painter.setPen(ToQColor(Figure->GetForeground()));
  }
  Painter.setFont(FGrid->font());
  QRect TextRect = Rect.adjusted(2, 0, -4, 0);
  QString Text = ToQString(FMap->ValueText(*Figure, Attribute).Str());
  IGame& Game = GetGame();
  const IAttributePtr Attr = Game.GetAttribute(Attribute);
  const auto PictureTop = [&](int Height) { return Rect.top() + (Rect.height() - Height) / 2; };

  switch (Attr->GetKind()) {
    case akFaction: {
      const TIndexSet Factions = Figure->GetFactions();
      int Left = TextRect.left();
      // Each picture found takes 16 pixels, 14 and a gap of 2, so two of them move the text 32 to
      // the right; a missing one takes no room.
      for (int F = 0; F < Game.GetFactionCount() && F < static_cast<int>(Factions.size()); ++F) {
        if (!Factions.test(static_cast<std::size_t>(F))) continue;
        // A faction's picture resource is its image name followed by "_bmp".
        const std::string Name = Game.GetFactionImage(F, true);
        const QPixmap* Picture = FindTransparentPixmap(Name);
        if (!Picture) Picture = FindTransparentPixmap(Name + "_bmp");
        if (Picture) {
          Painter.drawPixmap(QRect(Left, PictureTop(14), 14, 14), *Picture);
          Left += 16;
        }
      }
      TextRect.setLeft(Left);
      break;
    }
    case akRelease: {
      const IExpansionPtr Expansion = Figure->GetExpansion();
      const QPixmap* Picture =
          Expansion ? FindTransparentPixmap(Expansion->GetSmallImage()) : nullptr;
      if (Picture) {
        Painter.drawPixmap(Rect.topLeft(), *Picture);
        return;
      }
      break;
    }
    case akNum: {
      const IExpansionPtr Expansion = Figure->GetExpansion();
      const QPixmap* Picture =
          Expansion ? FindTransparentPixmap(Expansion->GetSmallImage()) : nullptr;
      if (Picture) {
        Painter.drawPixmap(Rect.topLeft(), *Picture);
        // The picture takes the place of the first character, so the text starts after it, 15
        // pixels in.
        TextRect.setLeft(Rect.left() + 15);
        Text = Text.mid(1);
      }
      break;
    }
    case akRank: {
      if (const QPixmap* Picture =
              FindTransparentPixmap(Game.GetRankImage(Figure->GetRank(), true))) {
        const QSize Size = FitInto(Picture->size(), 23, 14);
        Painter.drawPixmap(QRect(QPoint(TextRect.left(), PictureTop(Size.height())), Size),
                           *Picture);
        return;
      }
      break;
    }
    case akMount: {
      const IMountPtr Mount = Figure->GetMount();
      if (const QPixmap* Picture = Mount ? FindPixmap(Mount->GetImage()) : nullptr) {
        Painter.drawPixmap(QRect(TextRect.left(), PictureTop(14), 14, 14), *Picture);
        return;
      }
      break;
    }
    case akRangedTargets: {
      if (Figure->GetRange() < 1) return;
      bool IsNumber = false;
      const int Targets = Text.toInt(&IsNumber);
      // The number of targets picks the picture: "3" gives "3arrow_bmp", while 0 or a text that is
      // not a number falls back to "1arrow_bmp".
      const std::string Name = std::to_string(std::max(1, IsNumber ? Targets : 1)) + "arrow_bmp";
      if (const QPixmap* Picture = FindTransparentPixmap(Name)) {
        Painter.drawPixmap(QPoint(TextRect.left(), PictureTop(Picture->height())), *Picture);
        return;
      }
      break;
    }
    default:
      break;
  }
  // Faction pictures can use up the cell: in one 40 pixels wide, three push the text's left edge
  // to 50, past its right edge at 36.
  if (TextRect.width() <= 0) return;
  const Qt::Alignment Align =
      (Attr->IsNumeric() ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
  Painter.drawText(TextRect, Align | Qt::TextSingleLine,
                   Painter.fontMetrics().elidedText(Text, Qt::ElideRight, TextRect.width()));
}

}  // namespace

// The view's class is local to this source, so callers make one here. Count steps work on List by
// reference, so it must outlive the view.
IFigureListViewPtr NewFigureListView(TFigList& List, QWidget* DockPanel, bool CountsShown,
                                     std::function<void()> DoubleClickHandler, const QString& Hint,
                                     QMenu* PopupMenu, const std::string& Section) {
  return std::make_shared<TFigureListView>(List, DockPanel, CountsShown,
                                           std::move(DoubleClickHandler), Hint, PopupMenu, Section);
}
