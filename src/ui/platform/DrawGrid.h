#pragma once
// An owner-drawn grid in the manner of a draw grid: row 0 is the header, rows 1 and on hold the
// data, every cell (the header's included) is painted by the owner, and the owner hears of
// clicks, key presses and columns dragged to a new place. The grid holds no cell data, so a
// list of any length costs only the rows on screen. A screen reader reads the grid as a table:
// it asks the owner for the text of a cell or a row only when it reads that cell or row.
#include <QTableView>
#include <functional>

class QMenu;
class TDrawGridModel;
class TDrawGridHeader;

struct TGridDrawState {
  bool Selected = false;
  bool Focused = false;  // the current row of a grid that has the keyboard focus
  bool Fixed = false;    // a header cell
};

class TDrawGrid : public QTableView {
  Q_OBJECT
 public:
  using TDrawCellEvent = std::function<void(QPainter& Painter, int Col, int Row, const QRect& Rect,
                                            TGridDrawState State)>;
  // Setting Key to a null character swallows the key.
  using TKeyPressEvent = std::function<void(QObject* Sender, QChar& Key)>;
  // A key before any other handling, text or none (Delete); true swallows it.
  using TKeyDownEvent = std::function<bool(int Key, Qt::KeyboardModifiers Modifiers)>;
  using TMouseDownEvent = std::function<void(Qt::MouseButton Button, int Col, int Row)>;
  using THeaderClickEvent = std::function<void(int Col)>;
  // The user dragged the column at FromIndex to ToIndex. The grid keeps showing columns in
  // their own order, so the owner reorders whatever it draws in them.
  using TColumnMovedEvent = std::function<void(int FromIndex, int ToIndex)>;
  using TNotifyEvent = std::function<void()>;
  // The text a cell shows (row 0: the column's title), for the accessibility interface.
  using TCellTextEvent = std::function<QString(int Col, int Row)>;
  // The name of a whole data row (1 and on).
  using TRowTextEvent = std::function<QString(int Row)>;

  explicit TDrawGrid(QWidget* Parent = nullptr);
  ~TDrawGrid() override;

  int ColCount() const;
  void SetColCount(int Count);
  // Rows including the header row.
  int RowCount() const;
  void SetRowCount(int Count);
  // The current row, 0 while there is none.
  int Row() const;
  // Makes a data row current and selected without running OnClick.
  void SetRow(int Row);
  int TopRow() const;
  void SetTopRow(int Row);
  // Data rows that fit wholly in the visible area.
  int VisibleRowCount() const;
  int ColWidth(int Col) const;
  void SetColWidth(int Col, int Width);
  int DefaultRowHeight() const { return FRowHeight; }
  void SetDefaultRowHeight(int Height);
  // The cell under a point of the viewport; false when there is none.
  bool MouseToCell(const QPoint& Pos, int& Col, int& Row) const;
  void SetPopupMenu(QMenu* Menu) { FPopup = Menu; }
  QMenu* PopupMenu() const { return FPopup; }
  // Repaints every visible cell, the header included, and tells a listening screen reader
  // that the current cell's text may have changed.
  void Invalidate();

  TDrawCellEvent OnDrawCell;
  TKeyPressEvent OnKeyPress;
  TKeyDownEvent OnKeyDown;
  TMouseDownEvent OnMouseDown;
  THeaderClickEvent OnHeaderClick;
  TColumnMovedEvent OnColumnMoved;
  // The user made a data row current (mouse or keyboard), or clicked one.
  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TCellTextEvent OnCellText;
  TRowTextEvent OnRowText;

  // Used by the grid's delegate and header.
  void PaintCell(QPainter* Painter, const QRect& Rect, int Col, int Row, TGridDrawState State);

 protected:
  void keyPressEvent(QKeyEvent* Event) override;
  void mousePressEvent(QMouseEvent* Event) override;
  void mouseReleaseEvent(QMouseEvent* Event) override;
  void mouseDoubleClickEvent(QMouseEvent* Event) override;
  void contextMenuEvent(QContextMenuEvent* Event) override;
  void focusInEvent(QFocusEvent* Event) override;
  void focusOutEvent(QFocusEvent* Event) override;
  // Frames the list while it has the keyboard focus, so the player sees which list the keys
  // go to whatever colours its rows have.
  void paintEvent(QPaintEvent* Event) override;
  void currentChanged(const QModelIndex& Current, const QModelIndex& Previous) override;

 private:
  void SectionMoved(int OldVisual, int NewVisual);
  // Below the current row's first cell, in global coordinates.
  QPoint KeyboardMenuPosition() const;
  void AnnounceCurrent();

  TDrawGridModel* FCells;
  TDrawGridHeader* FHeader;
  QMenu* FPopup = nullptr;
  int FRowHeight = 16;
  bool FProgrammatic = false;
  bool FMouseHeld = false;
  bool FRestoringOrder = false;
};
