#pragma once
// The form docked into a list view's right side panel until the list notes panel takes its
// place: an empty notes area.
#include <QWidget>

class TListStatsForm : public QWidget {
  Q_OBJECT
 public:
  explicit TListStatsForm(QWidget* Parent = nullptr);
};
