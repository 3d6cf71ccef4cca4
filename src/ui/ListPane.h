#pragma once
// What the master, inventory, trade and army panes share: a header strip with the pane's
// caption and buttons above a dock panel that holds the pane's list view. The main window
// docks a pane into one of its areas or takes it out, depending on the view.
#include <QFrame>
#include <QPointer>
#include <QStyle>
#include <QWidget>
#include <functional>
#include <string>

#include "ui/FigureListViewDef.h"

class QAction;
class QHBoxLayout;
class QLabel;
class QMenu;
class QToolButton;

class TListPane : public QWidget {
  Q_OBJECT
 public:
  TListPane(const QString& ObjectName, const QString& Caption, QWidget* Parent = nullptr);
  ~TListPane() override;

  IFigureListView* GetListView() const { return ListView.get(); }
  void ClearFilters();
  // Enables and disables the pane's actions; runs when the program is idle.
  virtual void UpdateActions() {}

  QFrame* pnHeader;
  QLabel* lblCaption;
  QWidget* pnListViewDock;

 protected:
  // A header button bound to Action; a glyph-only one shows Icon instead of the caption.
  QToolButton* AddHeaderButton(const QString& Name, QAction* Action, bool GlyphOnly,
                               QStyle::StandardPixmap Icon = QStyle::SP_CustomBase);
  QAction* NewAction(const QString& Name, const QString& Caption, const QString& Hint);
  void BuildListView(TFigList& List, bool CountsShown, std::function<void()> DoubleClick,
                     const QString& Hint, QMenu* Popup, const std::string& Section);
  // Registers the main window's status updater of this pane on the map and runs it once.
  void RegisterStatus(std::function<void(TFigureListMap&)> Updater);

  QHBoxLayout* HeaderLayout;
  IFigureListViewPtr ListView;

 private:
  std::string StatusListenerID;
  int IdleId = 0;
};

// The army pane registers itself here when it is created.
extern QPointer<TListPane> formArmy;
