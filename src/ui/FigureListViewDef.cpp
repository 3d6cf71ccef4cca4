#include "ui/FigureListViewDef.h"

#include <qdrawutil.h>

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>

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

class TFigureListView : public IFigureListView {
 public:
  TFigureListView(TFigList& List, QWidget* DockPanel, bool CountsShown,
                  std::function<void()> DoubleClickHandler, const QString& Hint, QMenu* PopupMenu,
                  const std::string& Section);
  ~TFigureListView() override;

  TFigureListMap& GetMap() override { return *Map; }
  TformFigureListFilter* GetFilterPanel() override { return FilterPanel; }
  TformFigureListStats* GetListStatsPanel() override { return StatsPanel; }
  IFigurePtr GetSelectedFigure() override;
  void SetCountsEditable(bool On) override { CountsEditable = On; }
  void SetShowHint(bool On) override;
  void SelectFigure(const IFigurePtr& Figure) override;
  void ClearFilters() override {
    if (FilterPanel) FilterPanel->ClearFilters();
  }
  void SetSelectionHandler(std::function<void(const IFigurePtr&)> Handler) override {
    SelectionHandler = std::move(Handler);
  }
  void RefreshHighlighting() override {
    Map->GetRowListeners()->Notify();
    if (FilterPanel) FilterPanel->RefreshHighlighting();
  }
  TDrawGrid& GetGrid() override { return *Grid; }
  TSidePanel& GetFilterSide() override { return *FilterSide; }
  TSidePanel& GetStatsSide() override { return *StatsSide; }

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
  void DrawCell(QPainter& Painter, int Col, int Row, const QRect& Rect, TGridDrawState State);
  void DrawHeader(QPainter& Painter, int Attribute, const QRect& Rect);
  // What a cell says to a screen reader: the column's title in the header, else the text the
  // list report writes for it, which a picture-only cell stands for.
  QString CellText(int Col, int Row) const;

  std::function<void()> DoubleClickHandler;
  std::function<void(const IFigurePtr&)> SelectionHandler;
  QString Hint;
  std::string Section;
  TDrawGrid* Grid = nullptr;
  std::unique_ptr<TFigureListMap> Map;
  std::string RowListenerID;
  std::string ColumnListenerID;
  std::string SelectedNum;
  int SelectedRow = 0;
  bool CountsShown;
  bool CountsEditable = true;
  bool ShowHint = true;
  TSidePanel* FilterSide = nullptr;
  // The panel lives in the pane's widgets, which may go before or after the view.
  QPointer<TformFigureListFilter> FilterPanel;
  TSidePanel* StatsSide = nullptr;
  TformFigureListStats* StatsPanel = nullptr;
};

TFigureListView::TFigureListView(TFigList& List, QWidget* DockPanel, bool Shown,
                                 std::function<void()> DoubleClick, const QString& GridHint,
                                 QMenu* PopupMenu, const std::string& TheSection)
    : DoubleClickHandler(std::move(DoubleClick)),
      Hint(GridHint),
      Section(TheSection),
      CountsShown(Shown) {
  Map = std::make_unique<TFigureListMap>(List, Section, CountsShown);
  TUpdateBracket Bracket(*Map);
  Map->GetRowListeners()->AddListener(RowListenerID, [this](TObject*) { RowsChanged(); });
  Map->GetColumnListeners()->AddListener(ColumnListenerID, [this](TObject*) { ColumnsChanged(); });

  auto* Layout = new QHBoxLayout(DockPanel);
  Layout->setContentsMargins(0, 0, 0, 0);
  Layout->setSpacing(0);

  FilterSide = new TSidePanel(TSidePanel::TSide::sdLeft, QStringLiteral("filter panel"), DockPanel);
  FilterSide->setObjectName(QStringLiteral("pnFilterSide"));
  FilterSide->SetCaption(QStringLiteral(">"));
  FilterPanel = new TformFigureListFilter();
  FilterPanel->AttachMap(*Map, [this](QChar Key) { return CountKey(Key); });
  BuildSidePanel(FilterSide, FilterPanel, "filterpanelstatus");
  FilterSide->OnToggle = [this] { ToggleFilterPanel(); };

  StatsSide =
      new TSidePanel(TSidePanel::TSide::sdRight, QStringLiteral("statistics panel"), DockPanel);
  StatsSide->setObjectName(QStringLiteral("pnStatsSide"));
  StatsSide->SetCaption(QStringLiteral("<"));
  StatsPanel = new TformFigureListStats();
  StatsPanel->resize(StatsPanelWidth, StatsPanel->height());
  StatsPanel->AttachMap(*Map);
  // A randomizer army's member becomes the current figure, as a grid row does.
  StatsPanel->OnShowFigure = [this](const IFigurePtr& Figure) {
    if (SelectionHandler && Figure) SelectionHandler(Figure);
  };
  BuildSidePanel(StatsSide, StatsPanel, "statpanelstatus");
  StatsSide->OnToggle = [this] { ToggleStatsPanel(); };
  // The list notes and the army randomizer are not part of the program yet; until they are,
  // their side panel is not offered rather than opening on an empty area.
  StatsSide->hide();

  Grid = new TDrawGrid(DockPanel);
  Grid->setObjectName(QStringLiteral("Grid"));
  Grid->SetDefaultRowHeight(16);
  Grid->setToolTip(Hint);
  Grid->SetPopupMenu(PopupMenu);
  Grid->OnDrawCell = [this](QPainter& P, int Col, int Row, const QRect& R, TGridDrawState S) {
    DrawCell(P, Col, Row, R, S);
  };
  Grid->OnHeaderClick = [this](int Col) {
    if (Col < Map->ColumnCount()) Map->ToggleSort(Map->ColumnAt(Col));
  };
  Grid->OnMouseDown = [this](Qt::MouseButton Button, int, int Row) {
    if (Button == Qt::RightButton && Row > 0) SelectRow(Row);
  };
  Grid->OnClick = [this] { GridClick(); };
  Grid->OnDblClick = [this] {
    if (DoubleClickHandler) DoubleClickHandler();
  };
  Grid->OnKeyPress = [this](QObject*, QChar& Key) {
    if (CountKey(Key)) Key = QChar();
  };
  Grid->OnColumnMoved = [this](int From, int To) { ColumnMoved(From, To); };
  Grid->OnCellText = [this](int Col, int Row) { return CellText(Col, Row); };
  Grid->OnRowText = [this](int Row) {
    const IFigurePtr Figure = Map->FigureAt(Row - 1);
    return Figure ? ToQString(Figure->GetLongTitle()) : QString();
  };

  Layout->addWidget(FilterSide);
  Layout->addWidget(Grid, 1);
  Layout->addWidget(StatsSide);

  ColumnsChanged();
  RowsChanged();
}

TFigureListView::~TFigureListView() {
  if (FilterPanel) FilterPanel->DetachMap();
  Map->GetRowListeners()->RemoveListener(RowListenerID);
  Map->GetColumnListeners()->RemoveListener(ColumnListenerID);
  // The grid may outlive the view for a moment while its window is torn down.
  Grid->OnDrawCell = nullptr;
  Grid->OnClick = nullptr;
  Grid->OnDblClick = nullptr;
  Grid->OnKeyPress = nullptr;
  Grid->OnMouseDown = nullptr;
  Grid->OnHeaderClick = nullptr;
  Grid->OnColumnMoved = nullptr;
  Grid->OnCellText = nullptr;
  Grid->OnRowText = nullptr;
}

void TFigureListView::BuildSidePanel(TSidePanel* Side, QWidget* Form, const char* StatusKey) {
  Side->DockForm(Form);
  const QString Stored = ToQString(GetConfig()->ReadString(Section, StatusKey));
  if (!Stored.isEmpty() && Stored != Side->Caption()) {
    Side->SetCaption(Stored);
    Side->Expand(Side->ExpandedWidth());
  }
}

void TFigureListView::ToggleFilterPanel() {
  if (FilterSide->Caption() != QStringLiteral("<")) {
    FilterSide->SetCaption(QStringLiteral("<"));
    FilterSide->Expand(FilterSide->ExpandedWidth());
    FilterPanel->edNameMask->setFocus();
  } else {
    FilterSide->SetCaption(QStringLiteral(">"));
    FilterSide->Collapse();
    Grid->setFocus();
  }
  GetConfig()->WriteString(Section, "filterpanelstatus", FromQString(FilterSide->Caption()));
  ResizeColumns();
}

void TFigureListView::ToggleStatsPanel() {
  if (StatsSide->Caption() != QStringLiteral(">")) {
    StatsSide->SetCaption(QStringLiteral(">"));
    StatsSide->Expand(TSidePanel::ButtonWidth + StatsPanelWidth);
  } else {
    StatsSide->SetCaption(QStringLiteral("<"));
    StatsSide->Collapse();
    Grid->setFocus();
  }
  GetConfig()->WriteString(Section, "statpanelstatus", FromQString(StatsSide->Caption()));
  ResizeColumns();
}

IFigurePtr TFigureListView::GetSelectedFigure() {
  const int Row = Grid->Row();
  if (Row < 1) return nullptr;
  return Map->FigureAt(Row - 1);
}

void TFigureListView::SetShowHint(bool On) {
  ShowHint = On;
  Grid->setToolTip(On ? Hint : QString());
}

void TFigureListView::SelectFigure(const IFigurePtr& Figure) {
  if (!Figure) return;
  if (const int Row = Map->RowOf(Figure->GetNum()); Row >= 0) SelectRow(Row + 1);
}

void TFigureListView::ColumnsChanged() {
  Grid->SetColCount(Map->ColumnCount());
  ResizeColumns();
  Grid->Invalidate();
}

void TFigureListView::RowsChanged() {
  if (Grid->ColCount() == 0) return;
  Grid->SetRowCount(Map->Count() + 1);
  ResizeColumns();
  int Row = 0;
  // A figure has one row at most: where the selected figure still stands, it is found at once.
  if (const IFigurePtr Current = Map->FigureAt(SelectedRow - 1);
      Current && !SelectedNum.empty() && Current->GetNum() == SelectedNum)
    Row = SelectedRow;
  if (Row == 0 && !SelectedNum.empty()) Row = Map->RowOf(SelectedNum) + 1;
  if (Row == 0 && SelectedRow > 0 && SelectedRow <= Map->Count()) Row = SelectedRow;
  if (Row == 0 && Map->Count() > 0) Row = 1;
  if (Row > 0) SelectRow(Row);
  Grid->Invalidate();
}

void TFigureListView::ResizeColumns() {
  const QFontMetrics Metrics(Grid->font());
  IGame& Game = GetGame();
  for (int Col = 0; Col < Grid->ColCount() && Col < Map->ColumnCount(); ++Col) {
    const int Attribute = Map->ColumnAt(Col);
    int Width = WidestTextWidth(Metrics, Map->Count(), [&](int Row) {
      return ToQString(Map->ValueText(*Map->FigureAt(Row), Attribute).Str());
    });
    if (Width > 0) {
      const IAttributePtr Attr = Game.GetAttribute(Attribute);
      QFont Bold = Grid->font();
      Bold.setBold(true);
      // The header may be drawn bold when it leads the sort.
      Width = std::max(Width, QFontMetrics(Bold).horizontalAdvance(ToQString(Attr->GetName())));
      if (Attr->GetKind() == akFaction || Attr->GetKind() == akRelease) Width += 20;
      Width += 10;
    }
    Grid->SetColWidth(Col, Width);
  }
}

void TFigureListView::SelectRow(int Row) {
  Grid->SetRow(Row);
  const int Visible = Grid->VisibleRowCount();
  if (Row >= Grid->TopRow() + Visible)
    Grid->SetTopRow(std::max(1, Row - Visible + 1));
  else if (Row < Grid->TopRow())
    Grid->SetTopRow(Row);
  GridClick();
}

void TFigureListView::GridClick() {
  const int Row = Grid->Row();
  if (Row < 1) return;
  IFigurePtr Figure = Map->FigureAt(Row - 1);
  if (!Figure) return;
  if (SelectionHandler) SelectionHandler(Figure);
  SelectedNum = Figure->GetNum();
  SelectedRow = Row;
}

void TFigureListView::ColumnMoved(int From, int To) {
  IIntListPtr Columns = Map->CopyColumns();
  if (From < 0 || From >= Columns->Count() || To < 0 || To >= Columns->Count()) return;
  const int Attribute = Columns->GetInteger(From);
  Columns->Delete(From);
  Columns->Insert(To, Attribute);
  Map->SetColumns(*Columns);
  Grid->Invalidate();
}

bool TFigureListView::CountKey(QChar Key) {
  if (Key != QChar('+') && Key != QChar('-')) return false;
  if (!CountsEditable || !CountsShown) return false;
  IFigurePtr Figure = GetSelectedFigure();
  if (!Figure) return false;
  const std::string Num = Figure->GetNum();
  if (Key == QChar('+'))
    Map->GetList().AddCount(Num, 1);
  else
    Map->GetList().RemoveCount(Num, 1);
  return true;
}

void TFigureListView::DrawHeader(QPainter& Painter, int Attribute, const QRect& Rect) {
  const IAttributePtr Attr = GetGame().GetAttribute(Attribute);
  const QPalette& Palette = Grid->palette();
  Painter.fillRect(Rect, Palette.button());
  qDrawShadePanel(&Painter, Rect, Palette, false, 1);
  QFont Font = Grid->font();
  Font.setBold(Map->PrimarySortAttribute() == Attribute);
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
  if (Col < 0 || Col >= Map->ColumnCount()) return {};
  const int Attribute = Map->ColumnAt(Col);
  if (Row == 0) return ToQString(GetGame().GetAttribute(Attribute)->GetName());
  const IFigurePtr Figure = Map->FigureAt(Row - 1);
  return Figure ? ToQString(Map->ValueText(*Figure, Attribute).Str()) : QString();
}

// Scales a picture down (never up) to fit a box, keeping its proportions.
QSize FitInto(const QSize& Size, int Width, int Height) {
  if (Size.width() <= Width && Size.height() <= Height) return Size;
  return Size.scaled(Width, Height, Qt::KeepAspectRatio);
}

void TFigureListView::DrawCell(QPainter& Painter, int Col, int Row, const QRect& Rect,
                               TGridDrawState State) {
  if (Col >= Map->ColumnCount()) return;
  const int Attribute = Map->ColumnAt(Col);
  if (Row == 0) {
    DrawHeader(Painter, Attribute, Rect);
    return;
  }
  IFigurePtr Figure = Map->FigureAt(Row - 1);
  if (!Figure) return;
  const QPalette& Palette = Grid->palette();
  if (State.Selected) {
    Painter.fillRect(Rect, Palette.highlight());
    Painter.setPen(Qt::white);
  } else {
    Painter.fillRect(Rect, ToQColor(Figure->GetBackground()));
    Painter.setPen(ToQColor(Figure->GetForeground()));
  }
  Painter.setFont(Grid->font());
  QRect TextRect = Rect.adjusted(2, 0, -4, 0);
  QString Text = ToQString(Map->ValueText(*Figure, Attribute).Str());
  IGame& Game = GetGame();
  const IAttributePtr Attr = Game.GetAttribute(Attribute);
  const auto PictureTop = [&](int Height) { return Rect.top() + (Rect.height() - Height) / 2; };

  switch (Attr->GetKind()) {
    case akFaction: {
      const TIndexSet Factions = Figure->GetFactions();
      int Left = TextRect.left();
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
  if (TextRect.width() <= 0) return;
  const Qt::Alignment Align =
      (Attr->IsNumeric() ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
  Painter.drawText(TextRect, Align | Qt::TextSingleLine,
                   Painter.fontMetrics().elidedText(Text, Qt::ElideRight, TextRect.width()));
}

}  // namespace

IFigureListViewPtr NewFigureListView(TFigList& List, QWidget* DockPanel, bool CountsShown,
                                     std::function<void()> DoubleClickHandler, const QString& Hint,
                                     QMenu* PopupMenu, const std::string& Section) {
  return std::make_shared<TFigureListView>(List, DockPanel, CountsShown,
                                           std::move(DoubleClickHandler), Hint, PopupMenu, Section);
}
