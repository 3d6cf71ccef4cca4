/*
 * Turns a tree view into a flat list without branch marks, expanding or editing.
 */
#include "ui/platform/ReportList.h"

#include <QHeaderView>
#include <QTreeView>

void MakeReportList(QTreeView* View) {
  View->setRootIsDecorated(false);
  View->setItemsExpandable(false);
  // Holds only while all rows are equally high; it spares measuring each.
  View->setUniformRowHeights(true);
  View->setAllColumnsShowFocus(true);
  View->setSelectionMode(QAbstractItemView::SingleSelection);
  View->setSelectionBehavior(QAbstractItemView::SelectRows);
  View->setEditTriggers(QAbstractItemView::NoEditTriggers);
  View->header()->setStretchLastSection(false);
}
