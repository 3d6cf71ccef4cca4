/*
 * Presents the dial to assistive technology as a table whose content is read from the live widgets
 * at each request. DialGridAccessible makes the table object for a grid; the table makes a cell
 * object for each part, and a cell knows only its running index. Text, place and visibility are
 * asked of the table, which finds the widget again through CellOf, so the answers follow the
 * figure now drawn. The table is read-only: nothing can be selected, and it has no header cells.
 */
#include "ui/DialAccessible.h"

#include <QLabel>
#include <QStringList>
#include <algorithm>

#include "game/FigureDef.h"
#include "game/GlobalSingletons.h"
#include "game/hcconsts.h"
#include "ui/DrawManagerDef.h"
#include "ui/platform/AccessibleParts.h"
#include "ui/platform/TextConvert.h"

namespace {

class TDialAccessible;

// A cell holds no pointer to its widget, only its index and the number of columns at the time it
// was made. A change in the number of columns would therefore give wrong positions in cells made
// earlier.
class TDialCellAccessible : public TAccessiblePart, public QAccessibleTableCellInterface {
 public:
  TDialCellAccessible(const TAccessibleParts* Owner, int Index, int Columns)
      : TAccessiblePart(Owner, Index, QAccessible::Cell), FColumns(Columns) {}

  // The cast to the table cell interface must be made here, where both base classes are known:
  // that base lies at another address than the first one, and a void pointer can no longer be
  // adjusted.
  void* interface_cast(QAccessible::InterfaceType Type) override {
    return Type == QAccessible::TableCellInterface
               ? static_cast<QAccessibleTableCellInterface*>(this)
               : nullptr;
  }
  bool isSelected() const override { return false; }
  QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
  // Cells are numbered row by row: with 5 columns, index 13 is column 3 of row 2, both counted
  // from 0.
  int columnIndex() const override { return Index() % FColumns; }
  int rowIndex() const override { return Index() / FColumns; }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override { return parent(); }

 private:
  int FColumns;
};

class TDialAccessible : public TAccessibleParts, public QAccessibleTableInterface {
 public:
  explicit TDialAccessible(TDialGrid* Grid)
      : TAccessibleParts(Grid, QAccessible::Table), FGrid(Grid) {}

  // Only the table interface is added here; requests for other types go on to the base class.
  void* interface_cast(QAccessible::InterfaceType Type) override {
    if (Type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    return TAccessibleParts::interface_cast(Type);
  }

  // Parts: the cells, row by row.
  int PartCount() const override { return rowCount() * columnCount(); }
  QString PartText(int Index, QAccessible::Text Kind) const override {
    // A screen reader may ask for a part that is gone after a figure with fewer clicks was drawn;
    // such an index gives an empty text.
    const TStatsCell* Cell = CellOf(Index);
    if (!Cell) return {};
    // Value and hint are joined by a comma, and an empty one is left out together with the comma.
    if (Kind == QAccessible::Name) {
      QStringList Parts;
      if (!Cell->Text().isEmpty()) Parts << Cell->Text();
      if (!Cell->Hint().isEmpty()) Parts << Cell->Hint();
      return Parts.join(QStringLiteral(", "));
    }
    if (Kind == QAccessible::Description) {
      // Tags count abilities from 1 and the details from 0, so tag 1 reads detail 0. A tag outside
      // the range gives no description.
      const std::int32_t Tag = HintTag(Cell);
      if (Tag >= 1 && Tag <= StatAbilityCount) return ToQString(StatAbilityDetail(Tag - 1).Text);
    }
    return {};
  }
  // The rectangle is in the grid's coordinates, since the cells are children of the grid.
  QRect PartRect(int Index) const override {
    const TStatsCell* Cell = CellOf(Index);
    return Cell ? Cell->geometry() : QRect();
  }
  bool PartVisible(int Index) const override {
    const TStatsCell* Cell = CellOf(Index);
    return Cell && !Cell->isHidden();
  }

  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int Row, int Column) const override {
    // The column needs its own check: with 5 columns, row 0 and column 5 would otherwise give
    // index 5, the first cell of row 1.
    if (Row < 0 || Row >= rowCount() || Column < 0 || Column >= columnCount()) return nullptr;
    return child(Row * columnCount() + Column);
  }
  int selectedCellCount() const override { return 0; }
  QList<QAccessibleInterface*> selectedCells() const override { return {}; }
  QString columnDescription(int Column) const override {
    IGame& Game = GetGame();
    // The game's rows run across this table as its columns, so a column's description is the name
    // of a game row.
    return Column >= 0 && Column < Game.GetRowCount() ? ToQString(Game.GetRow(Column)->GetName())
                                                      : QString();
  }
  // The click's number as the dial shows it; the knocked-out line says so.
  QString rowDescription(int Row) const override {
    const TDialGrid::TLine* Line = FGrid->Row(Row);
    if (!Line) return {};
    if (Row == rowCount() - 1) return QStringLiteral("Knocked out");
    return QStringLiteral("Click ") + Line->Number->text();
  }
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override { return 0; }
  int columnCount() const override { return GetGame().GetRowCount(); }
  int rowCount() const override { return FGrid->RowCount(); }
  QList<int> selectedColumns() const override { return {}; }
  QList<int> selectedRows() const override { return {}; }
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int) const override { return false; }
  bool selectRow(int) override { return false; }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  void modelChange(QAccessibleTableModelChangeEvent*) override {}

 protected:
  TAccessiblePart* NewPart(int Index) const override {
    // A cell divides by this number, so it must be at least 1 even when the game has no rows.
    return new TDialCellAccessible(this, Index, std::max(1, columnCount()));
  }

 private:
  // Turns a part's index back into its widget. The result is null when there are no columns, when
  // the line is not visible or when the line has fewer cells than the game has rows; callers must
  // check for it.
  const TStatsCell* CellOf(int Index) const {
    const int Columns = columnCount();
    if (Columns <= 0 || Index < 0) return nullptr;
    const TDialGrid::TLine* Line = FGrid->Row(Index / Columns);
    const auto Column = static_cast<size_t>(Index % Columns);
    return Line && Column < Line->Cells.size() ? Line->Cells[Column] : nullptr;
  }

  TDialGrid* FGrid;
};

}  // namespace

QAccessibleInterface* DialGridAccessible(const QString& ClassName, QObject* Object) {
  // Qt asks the factory by class name, so the name must match before the static_cast is allowed.
  // Null lets Qt go on to other factories.
  if (ClassName != QLatin1String("TDialGrid") || !Object || !Object->isWidgetType()) return nullptr;
  return new TDialAccessible(static_cast<TDialGrid*>(Object));
}
