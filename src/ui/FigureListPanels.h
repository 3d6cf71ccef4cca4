#pragma once
// The forms docked into a list view's side panels until the full filter panel and the list
// notes panel take their place: a name mask with a clear button, and an empty notes area.
#include <QWidget>
#include <functional>

class QLineEdit;
class QPushButton;
class TFigureListMap;

class TListFilterForm : public QWidget {
  Q_OBJECT
 public:
  // KeyHandler gets the name mask's key presses, so + and - count there as in the grid.
  TListFilterForm(TFigureListMap& Map, std::function<bool(QChar)> KeyHandler,
                  QWidget* Parent = nullptr);
  // Every filter back to showing all figures; the columns stay.
  void ClearFilters();
  QLineEdit* edNameMask;
  QPushButton* btClearFilters;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  TFigureListMap& Map;
  std::function<bool(QChar)> KeyHandler;
};

class TListStatsForm : public QWidget {
  Q_OBJECT
 public:
  explicit TListStatsForm(QWidget* Parent = nullptr);
};
