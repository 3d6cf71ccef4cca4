#pragma once
// The form docked into a list view's filter side panel until the full filter panel takes its
// place: a name mask with a clear button.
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
