#pragma once
// A list of owner-drawn items of one fixed height, each carrying an integer, in the manner of a
// check list box: with check boxes the list draws and toggles each item's box, and the owner
// paints the rest of the item; without them the owner paints the whole item.
#include <QListWidget>
#include <functional>

class TCheckListBox : public QListWidget {
  Q_OBJECT
 public:
  // Width of the check box column at the left of every item.
  static constexpr int CheckWidth = 16;

  explicit TCheckListBox(bool WithChecks, QWidget* Parent = nullptr);

  bool HasChecks() const { return FWithChecks; }
  int ItemHeight() const { return FHeight; }
  void SetItemHeight(int ItemHeight);
  // The height that shows every item, frame included.
  int FittingHeight() const;

  void AddItem(const QString& Text, int Data, bool Checked = false);
  QString Text(int Index) const;
  int Data(int Index) const;
  bool IsChecked(int Index) const;
  // Changes the check without telling anyone; the owner hands the change on itself.
  void SetChecked(int Index, bool On);
  // The item under a point of the viewport, -1 when there is none.
  int ItemAtPos(const QPoint& Pos) const;
  // Moves an item with its text, data and check; the moved item stays current.
  void MoveItem(int From, int To);

  // Paints an item's part right of its check box (the whole item without check boxes).
  std::function<void(QPainter& Painter, int Index, const QRect& Rect, bool Selected)> OnDrawItem;

  // What a screen reader hears of an item whose state the owner keeps and draws itself: a
  // check state and a word for it (asked only when it reads the item). Items of a list with
  // check boxes read their boxes without it.
  struct TItemState {
    Qt::CheckState Check = Qt::Unchecked;
    QString Description;
  };
  std::function<TItemState(int Index)> OnItemState;

 signals:
  // The user toggled the check of an item (mouse on its box, or the space key).
  void CheckToggled(int Index);

 protected:
  void mousePressEvent(QMouseEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;

 private:
  void Toggle(int Index);

  bool FWithChecks;
  int FHeight = 16;
};
