#pragma once
// A read-only list in report style: rows of columns under a header, the whole row selected.
class QTreeView;

void MakeReportList(QTreeView* View);
