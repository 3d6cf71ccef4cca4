#include "ui/platform/DrawGrid.h"

#include <QAbstractTableModel>
#include <QAccessible>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <vector>

// Only the shape of the grid; the owner paints every cell from its own data. Texts are asked
// of the owner only for the accessibility interface, one cell at a time, and the grid's own
// painting never asks for them, so rows nobody reads cost nothing.
class TDrawGridModel : public QAbstractTableModel {
 public:
  explicit TDrawGridModel(TDrawGrid* Grid) : QAbstractTableModel(Grid), FOwner(Grid) {}

  int rowCount(const QModelIndex& Parent = QModelIndex()) const override {
    return Parent.isValid() ? 0 : Rows;
  }
  int columnCount(const QModelIndex& Parent = QModelIndex()) const override {
    return Parent.isValid() ? 0 : Cols;
  }
  QVariant data(const QModelIndex& Index, int Role) const override {
    if (Role != Qt::AccessibleTextRole || !Index.isValid() || !FOwner->OnCellText) return {};
    return FOwner->OnCellText(Index.column(), Index.row() + 1);
  }
  // Column titles and row names; the hidden row header draws nothing, so only the
  // accessibility interface reads a row's name. A header's size is the grid's, so the header
  // builds no title to measure it.
  QVariant headerData(int Section, Qt::Orientation Orientation, int Role) const override {
    if (Role == Qt::SizeHintRole)
      return Orientation == Qt::Horizontal
                 ? QSize(FOwner->ColWidth(Section), FOwner->DefaultRowHeight() + 4)
                 : QSize(0, FOwner->DefaultRowHeight());
    if (Role != Qt::DisplayRole && Role != Qt::AccessibleTextRole) return {};
    if (Orientation == Qt::Horizontal)
      return FOwner->OnCellText ? QVariant(FOwner->OnCellText(Section, 0)) : QVariant();
    return FOwner->OnRowText ? QVariant(FOwner->OnRowText(Section + 1)) : QVariant();
  }
  Qt::ItemFlags flags(const QModelIndex& Index) const override {
    return Index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
  }

  // Rows and columns are inserted and removed rather than reset, so the columns keep their
  // widths and a long list does not rebuild its whole layout.
  void SetRows(int Count) {
    if (Count > Rows) {
      beginInsertRows(QModelIndex(), Rows, Count - 1);
      Rows = Count;
      endInsertRows();
    } else if (Count < Rows) {
      beginRemoveRows(QModelIndex(), Count, Rows - 1);
      Rows = Count;
      endRemoveRows();
    }
  }
  void SetCols(int Count) {
    if (Count > Cols) {
      beginInsertColumns(QModelIndex(), Cols, Count - 1);
      Cols = Count;
      endInsertColumns();
    } else if (Count < Cols) {
      beginRemoveColumns(QModelIndex(), Count, Cols - 1);
      Cols = Count;
      endRemoveColumns();
    }
  }
  int Rows = 0;
  int Cols = 0;

 private:
  TDrawGrid* FOwner;
};

class TDrawGridDelegate : public QStyledItemDelegate {
 public:
  explicit TDrawGridDelegate(TDrawGrid* Grid) : QStyledItemDelegate(Grid), FOwner(Grid) {}
  void paint(QPainter* Painter, const QStyleOptionViewItem& Option,
             const QModelIndex& Index) const override {
    TGridDrawState State;
    State.Selected = Option.state & QStyle::State_Selected;
    State.Focused = FOwner->hasFocus() && FOwner->currentIndex().row() == Index.row();
    FOwner->PaintCell(Painter, Option.rect, Index.column(), Index.row() + 1, State);
  }
  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& Index) const override {
    return QSize(FOwner->ColWidth(Index.column()), FOwner->DefaultRowHeight());
  }

 private:
  TDrawGrid* FOwner;
};

class TDrawGridHeader : public QHeaderView {
 public:
  explicit TDrawGridHeader(TDrawGrid* Grid) : QHeaderView(Qt::Horizontal, Grid), FOwner(Grid) {}
  QSize sizeHint() const override {
    QSize Size = QHeaderView::sizeHint();
    Size.setHeight(FOwner->DefaultRowHeight() + 4);
    return Size;
  }

 protected:
  void paintSection(QPainter* Painter, const QRect& Rect, int Logical) const override {
    if (!FOwner->OnDrawCell) {
      QHeaderView::paintSection(Painter, Rect, Logical);
      return;
    }
    TGridDrawState State;
    State.Fixed = true;
    FOwner->PaintCell(Painter, Rect, Logical, 0, State);
  }

 private:
  TDrawGrid* FOwner;
};

TDrawGrid::TDrawGrid(QWidget* Parent)
    : QTableView(Parent), FCells(new TDrawGridModel(this)), FHeader(new TDrawGridHeader(this)) {
  setModel(FCells);
  setItemDelegate(new TDrawGridDelegate(this));
  setHorizontalHeader(FHeader);
  FHeader->setSectionsMovable(true);
  FHeader->setSectionsClickable(true);
  FHeader->setHighlightSections(false);
  FHeader->setMinimumSectionSize(0);
  FHeader->setDefaultSectionSize(64);
  FHeader->setStretchLastSection(false);
  FHeader->setSectionResizeMode(QHeaderView::Interactive);
  FHeader->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  connect(FHeader, &QHeaderView::sectionMoved, this,
          [this](int, int OldVisual, int NewVisual) { SectionMoved(OldVisual, NewVisual); });
  connect(FHeader, &QHeaderView::sectionClicked, this, [this](int Logical) {
    if (OnHeaderClick && Logical >= 0) OnHeaderClick(Logical);
  });

  QHeaderView* Side = verticalHeader();
  Side->hide();
  Side->setMinimumSectionSize(1);
  Side->setSectionResizeMode(QHeaderView::Fixed);
  Side->setDefaultSectionSize(FRowHeight);

  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  setShowGrid(false);
  setWordWrap(false);
  setTabKeyNavigation(false);
  setCornerButtonEnabled(false);
  setContextMenuPolicy(Qt::DefaultContextMenu);
}

TDrawGrid::~TDrawGrid() = default;

int TDrawGrid::ColCount() const { return FCells->Cols; }

void TDrawGrid::SetColCount(int Count) { FCells->SetCols(std::max(0, Count)); }

int TDrawGrid::RowCount() const { return FCells->Rows + 1; }

void TDrawGrid::SetRowCount(int Count) {
  // Rows removed under the current one move it to the last row; that is no choice of the
  // player, and the owner restores its own selection after a change of rows.
  const QScopedValueRollback<bool> Quiet(FProgrammatic, true);
  FCells->SetRows(std::max(0, Count - 1));
}

int TDrawGrid::Row() const {
  const QModelIndex Current = currentIndex();
  return Current.isValid() ? Current.row() + 1 : 0;
}

void TDrawGrid::SetRow(int Row) {
  if (Row < 1 || Row >= RowCount() || ColCount() == 0) return;
  const int Col = std::max(0, currentIndex().column());
  FProgrammatic = true;
  selectionModel()->setCurrentIndex(
      FCells->index(Row - 1, Col), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  FProgrammatic = false;
}

int TDrawGrid::TopRow() const { return std::max(1, rowAt(0) + 1); }

void TDrawGrid::SetTopRow(int Row) { verticalScrollBar()->setValue(std::max(0, Row - 1)); }

int TDrawGrid::VisibleRowCount() const {
  return FRowHeight > 0 ? std::max(1, viewport()->height() / FRowHeight) : 1;
}

int TDrawGrid::ColWidth(int Col) const { return columnWidth(Col); }

void TDrawGrid::SetColWidth(int Col, int Width) {
  if (Col >= 0 && Col < ColCount() && columnWidth(Col) != Width) setColumnWidth(Col, Width);
}

void TDrawGrid::SetDefaultRowHeight(int Height) {
  FRowHeight = std::max(1, Height);
  verticalHeader()->setDefaultSectionSize(FRowHeight);
  updateGeometries();
}

bool TDrawGrid::MouseToCell(const QPoint& Pos, int& Col, int& Row) const {
  const QModelIndex Index = indexAt(Pos);
  if (!Index.isValid()) return false;
  Col = Index.column();
  Row = Index.row() + 1;
  return true;
}

void TDrawGrid::Invalidate() {
  viewport()->update();
  FHeader->viewport()->update();
  AnnounceCurrent();
}

void TDrawGrid::AnnounceCurrent() {
  // The current row's texts may have changed under it (a count, a rebuild): a screen reader
  // hears the current cell again. Nothing is built while no screen reader listens.
  if (!QAccessible::isActive() || !hasFocus()) return;
  const QModelIndex Current = currentIndex();
  if (!Current.isValid()) return;
  QAccessibleInterface* Table = QAccessible::queryAccessibleInterface(this);
  QAccessibleTableInterface* Cells = Table ? Table->tableInterface() : nullptr;
  QAccessibleInterface* Cell = Cells ? Cells->cellAt(Current.row(), Current.column()) : nullptr;
  if (!Cell) return;
  QAccessibleEvent Changed(Cell, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&Changed);
  QAccessibleEvent Focus(Cell, QAccessible::Focus);
  QAccessible::updateAccessibility(&Focus);
}

void TDrawGrid::PaintCell(QPainter* Painter, const QRect& Rect, int Col, int Row,
                          TGridDrawState State) {
  Painter->save();
  Painter->setClipRect(Rect);
  if (OnDrawCell) {
    OnDrawCell(*Painter, Col, Row, Rect, State);
  } else {
    Painter->fillRect(Rect, palette().brush(State.Selected ? QPalette::Highlight : QPalette::Base));
  }
  if (State.Focused && Row > 0) {
    // The current row of the focused grid is framed by a dotted line, so the keyboard's place
    // shows whatever colours the owner painted.
    Painter->setPen(
        QPen(palette().color(State.Selected ? QPalette::HighlightedText : QPalette::Text), 1,
             Qt::DotLine));
    const QRect Box = Rect.adjusted(0, 0, -1, -1);
    Painter->drawLine(Box.topLeft(), Box.topRight());
    Painter->drawLine(Box.bottomLeft(), Box.bottomRight());
    if (Col == 0) Painter->drawLine(Box.topLeft(), Box.bottomLeft());
    if (Col == ColCount() - 1) Painter->drawLine(Box.topRight(), Box.bottomRight());
  }
  Painter->restore();
}

void TDrawGrid::keyPressEvent(QKeyEvent* Event) {
  if (OnKeyDown && OnKeyDown(Event->key(), Event->modifiers())) {
    Event->accept();
    return;
  }
  // Shift+F10 opens the context menu as the Menu key does.
  if (Event->key() == Qt::Key_F10 && Event->modifiers() == Qt::ShiftModifier && FPopup) {
    QContextMenuEvent Menu(QContextMenuEvent::Keyboard, QPoint(), QPoint());
    contextMenuEvent(&Menu);
    return;
  }
  // Enter does what a double click on the current row does, so that a keyboard player
  // reaches it too (the master list's double click adds the figure to the inventory).
  if ((Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter) && OnDblClick &&
      currentIndex().isValid()) {
    OnDblClick();
    Event->accept();
    return;
  }
  if (OnKeyPress && !Event->text().isEmpty()) {
    QChar Key = Event->text().at(0);
    OnKeyPress(this, Key);
    if (Key.isNull()) {
      Event->accept();
      return;
    }
  }
  QTableView::keyPressEvent(Event);
}

void TDrawGrid::mousePressEvent(QMouseEvent* Event) {
  FMouseHeld = true;
  QTableView::mousePressEvent(Event);
  int Col = 0, Row = 0;
  if (OnMouseDown && MouseToCell(Event->position().toPoint(), Col, Row))
    OnMouseDown(Event->button(), Col, Row);
}

void TDrawGrid::mouseReleaseEvent(QMouseEvent* Event) {
  QTableView::mouseReleaseEvent(Event);
  const bool WasHeld = FMouseHeld;
  FMouseHeld = false;
  int Col = 0, Row = 0;
  if (WasHeld && Event->button() == Qt::LeftButton && OnClick &&
      MouseToCell(Event->position().toPoint(), Col, Row))
    OnClick();
}

void TDrawGrid::mouseDoubleClickEvent(QMouseEvent* Event) {
  QTableView::mouseDoubleClickEvent(Event);
  int Col = 0, Row = 0;
  if (OnDblClick && MouseToCell(Event->position().toPoint(), Col, Row)) OnDblClick();
}

void TDrawGrid::contextMenuEvent(QContextMenuEvent* Event) {
  if (!FPopup) return;
  // From the keyboard (the Menu key, Shift+F10) the menu opens at the current row, which is
  // the row its actions work on.
  QPoint At = Event->globalPos();
  if (Event->reason() != QContextMenuEvent::Mouse) At = KeyboardMenuPosition();
  FPopup->popup(At);
  Event->accept();
}

QPoint TDrawGrid::KeyboardMenuPosition() const {
  const QModelIndex Current = currentIndex();
  QRect Cell = Current.isValid() ? visualRect(Current) : QRect();
  if (!Cell.isValid() || !viewport()->rect().intersects(Cell)) Cell = QRect(0, 0, 1, 1);
  return viewport()->mapToGlobal(QPoint(Cell.left() + 8, Cell.bottom()));
}

void TDrawGrid::focusInEvent(QFocusEvent* Event) {
  // Gaining the focus makes the first row current when there is none; that is no user's click.
  FProgrammatic = true;
  QTableView::focusInEvent(Event);
  FProgrammatic = false;
  viewport()->update();
}

void TDrawGrid::focusOutEvent(QFocusEvent* Event) {
  QTableView::focusOutEvent(Event);
  viewport()->update();
}

void TDrawGrid::paintEvent(QPaintEvent* Event) {
  QTableView::paintEvent(Event);
  if (!hasFocus()) return;
  QPainter Painter(viewport());
  constexpr int FrameWidth = 2;
  Painter.setPen(QPen(palette().color(QPalette::Highlight), FrameWidth));
  Painter.setBrush(Qt::NoBrush);
  const QRect Area = viewport()->rect();
  Painter.drawRect(QRectF(Area).adjusted(FrameWidth / 2.0, FrameWidth / 2.0, -FrameWidth / 2.0,
                                         -FrameWidth / 2.0));
}

void TDrawGrid::currentChanged(const QModelIndex& Current, const QModelIndex& Previous) {
  QTableView::currentChanged(Current, Previous);
  // A mouse click reports itself on release; programmatic moves report nothing.
  if (!FProgrammatic && !FMouseHeld && Current.isValid() && Current.row() != Previous.row() &&
      OnClick)
    OnClick();
}

void TDrawGrid::SectionMoved(int OldVisual, int NewVisual) {
  if (FRestoringOrder) return;
  // The header keeps its sections in their own order; the widths follow the dragged column.
  std::vector<int> Widths;
  for (int I = 0; I < ColCount(); ++I)
    Widths.push_back(FHeader->sectionSize(FHeader->logicalIndex(I)));
  FRestoringOrder = true;
  FHeader->moveSection(NewVisual, OldVisual);
  FRestoringOrder = false;
  for (int I = 0; I < ColCount(); ++I)
    FHeader->resizeSection(I, Widths[static_cast<std::size_t>(I)]);
  if (OnColumnMoved) OnColumnMoved(OldVisual, NewVisual);
  Invalidate();
}
