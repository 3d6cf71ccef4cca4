/*
 * Keeps each row's integer and check in item data roles, and paints and toggles the boxes without
 * the view's own editing. A click in the box column or the space key goes through Toggle, which
 * writes the check and then emits CheckToggled; the delegate reads the same role when it paints,
 * and the item turns it into a check state for accessibility. The owner's callbacks receive the
 * row number, so they must follow any reordering done by MoveItem.
 */
#include "ui/platform/CheckListBox.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

constexpr int DataRole = Qt::UserRole;
constexpr int CheckedRole = Qt::UserRole + 1;

// An item that tells the accessibility interface its check state: its box's, or the state its
// owner keeps. The list draws and toggles the boxes itself, so the state is never edited here.
class TCheckListItem : public QListWidgetItem {
 public:
  // The flag is decided once, at construction, so a list without boxes must have OnItemState set
  // before its items are added for them to count as checkable.
  TCheckListItem(const QString& Text, TCheckListBox* Owner) : QListWidgetItem(Text), FList(Owner) {
    if (FList->HasChecks() || FList->OnItemState) setFlags(flags() | Qt::ItemIsUserCheckable);
  }

  QVariant data(int Role) const override {
    if (Role != Qt::CheckStateRole && Role != Qt::AccessibleDescriptionRole)
      return QListWidgetItem::data(Role);
    // The owner's state wins over the box when both exist. With neither, an empty QVariant says
    // that the item has no check state at all.
    TCheckListBox::TItemState State;
    if (FList->OnItemState)
      State = FList->OnItemState(FList->row(this));
    else if (FList->HasChecks())
      State.Check = QListWidgetItem::data(CheckedRole).toBool() ? Qt::Checked : Qt::Unchecked;
    else
      return {};
    return Role == Qt::CheckStateRole ? QVariant(static_cast<int>(State.Check))
                                      : QVariant(State.Description);
  }

 private:
  TCheckListBox* FList;
};

class TItemPainter : public QStyledItemDelegate {
 public:
  explicit TItemPainter(TCheckListBox* Owner) : QStyledItemDelegate(Owner), FList(Owner) {}

  // Uniform item sizes let the view reuse one hint for all rows, so a new height takes effect only
  // after the fresh layout SetItemHeight asks for.
  QSize sizeHint(const QStyleOptionViewItem& Option, const QModelIndex&) const override {
    return QSize(Option.rect.width(), FList->ItemHeight());
  }
  // The list toggles its own boxes (mouse and space key).
  bool editorEvent(QEvent*, QAbstractItemModel*, const QStyleOptionViewItem&,
                   const QModelIndex&) override {
    return false;
  }

  void paint(QPainter* Painter, const QStyleOptionViewItem& Option,
             const QModelIndex& Index) const override {
    Painter->save();
    const QRect Rect = Option.rect;
    const bool Selected = (Option.state & QStyle::State_Selected) != 0;
    Painter->fillRect(Rect, Qt::white);
    QRect Rest = Rect;
    if (FList->HasChecks()) {
      QStyleOptionViewItem Box;
      Box.initFrom(FList);
      // At the default height of 16 the box is 13 pixels high and starts (16 - 13) / 2 = 1 pixel
      // below the row's top; a row of 10 shrinks it to 10.
      const int Side = std::min(13, Rect.height());
      Box.rect = QRect(Rect.left() + 1, Rect.top() + (Rect.height() - Side) / 2, Side, Side);
      Box.state = QStyle::State_Enabled |
                  (Index.data(CheckedRole).toBool() ? QStyle::State_On : QStyle::State_Off);
      FList->style()->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &Box, Painter, FList);
      Rest.setLeft(Rect.left() + TCheckListBox::CheckWidth);
    }
    if (FList->OnDrawItem) {
      // The clip keeps the owner's painting out of the check box column.
      Painter->setClipRect(Rest);
      FList->OnDrawItem(*Painter, Index.row(), Rest, Selected);
      Painter->setClipping(false);
    } else {
      Painter->setPen(Qt::black);
      Painter->drawText(Rest.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                        Index.data(Qt::DisplayRole).toString());
    }
    // The owner paints its own colours, so the current item is marked by a frame.
    if (Selected) {
      Painter->setPen(QPen(FList->palette().color(QPalette::Highlight), 1));
      Painter->setBrush(Qt::NoBrush);
      // A one-pixel pen draws the right and bottom edges one pixel beyond the rectangle's size, so
      // it is shrunk by one to stay within the item.
      Painter->drawRect(Rest.adjusted(0, 0, -1, -1));
    }
    Painter->restore();
  }

 private:
  TCheckListBox* FList;
};

}  // namespace

TCheckListBox::TCheckListBox(bool Checks, QWidget* Parent)
    : QListWidget(Parent), FWithChecks(Checks) {
  setItemDelegate(new TItemPainter(this));
  setUniformItemSizes(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setAutoScroll(false);
  setMouseTracking(true);
}

void TCheckListBox::SetItemHeight(int ItemHeight) {
  FHeight = ItemHeight;
  doItemsLayout();
}

// Ten items of 16 pixels in a frame 1 pixel wide need 10 * 16 + 2 = 162. The scroll bars are off,
// so a lower list shows no sign that rows are cut off.
int TCheckListBox::FittingHeight() const { return FHeight * count() + 2 * frameWidth(); }

void TCheckListBox::AddItem(const QString& Text, int Data, bool Checked) {
  // Both roles are set before the item joins the list, so filling it emits no itemChanged; addItem
  // then takes ownership.
  auto* Item = new TCheckListItem(Text, this);
  Item->setData(DataRole, Data);
  Item->setData(CheckedRole, Checked);
  addItem(Item);
}

// Index must be an existing row here and in the three accessors below, since item() returns null
// for others.
QString TCheckListBox::Text(int Index) const { return item(Index)->text(); }

int TCheckListBox::Data(int Index) const { return item(Index)->data(DataRole).toInt(); }

bool TCheckListBox::IsChecked(int Index) const { return item(Index)->data(CheckedRole).toBool(); }

void TCheckListBox::SetChecked(int Index, bool On) { item(Index)->setData(CheckedRole, On); }

int TCheckListBox::ItemAtPos(const QPoint& Pos) const {
  const QModelIndex Index = indexAt(Pos);
  return Index.isValid() ? Index.row() : -1;
}

void TCheckListBox::MoveItem(int From, int To) {
  // Checked before anything is taken out, so a bad or pointless move leaves the list and its
  // current row alone.
  if (From == To || From < 0 || To < 0 || From >= count() || To >= count()) return;
  QListWidgetItem* Item = takeItem(From);
  // To is the row after the removal: moving 0 to 2 in A, B, C leaves B, C and puts A last. Between
  // the two calls the item belongs to nobody, so it must go back in.
  insertItem(To, Item);
  setCurrentRow(To);
}

// The new check is stored before the signal, so a slot that calls IsChecked sees the new value.
void TCheckListBox::Toggle(int Index) {
  SetChecked(Index, !IsChecked(Index));
  emit CheckToggled(Index);
}

void TCheckListBox::mousePressEvent(QMouseEvent* Event) {
  // The base class runs first, so the pressed row is already current when CheckToggled goes out.
  QListWidget::mousePressEvent(Event);
  if (!FWithChecks || Event->button() != Qt::LeftButton) return;
  const QPoint Pos = Event->position().toPoint();
  const int Index = ItemAtPos(Pos);
  // The distance is taken from the item's own left edge; 0 to 15 hits the box column, over the
  // row's full height.
  if (Index >= 0 && Pos.x() - visualItemRect(item(Index)).left() < CheckWidth) Toggle(Index);
}

void TCheckListBox::keyPressEvent(QKeyEvent* Event) {
  // Space with a modifier, or with no current row, goes to the base class like other keys.
  if (FWithChecks && Event->key() == Qt::Key_Space && Event->modifiers() == Qt::NoModifier &&
      currentRow() >= 0) {
    Toggle(currentRow());
    return;
  }
  QListWidget::keyPressEvent(Event);
}
