#pragma once
// The report wizard: a list view of one figure list, shaped by the player, becomes a report in
// HTML, CSV or plain text. The view's columns, filters and order are the report's; each kind of
// report keeps its own layout and options in the settings section "generatereport-" + kind.
#include <QDialog>
#include <string>

#include "ui/FigureListViewDef.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class TFigList;

class TformReportWizard : public QDialog {
  Q_OBJECT
 public:
  // Builds the embedded view of List; Kind is "master", "inventory", "army" or "trade".
  TformReportWizard(TFigList& List, const std::string& Kind, QWidget* Parent = nullptr);

  IFigureListView* GetListView() const { return FListView.get(); }
  // The three options as the settings hold them.
  void StoreOptions();
  // Builds the chosen report from the view and hands it on to be saved and opened; false when
  // nothing was written (stopped in the progress window, or the write failed).
  bool Generate();

  QWidget* pnDockView;
  QPushButton* btGenerate;
  QPushButton* btCancel;
  QCheckBox* cbShowTips;
  QCheckBox* cbClicks;
  QComboBox* cbFormat;

 protected:
  void showEvent(QShowEvent* Event) override;
  void hideEvent(QHideEvent* Event) override;

 private:
  std::string FSection;
  IFigureListViewPtr FListView;
};

// The whole run: the wizard shown modally over Parent, its options stored whatever the answer,
// and on Generate the report saved in the program folder and opened. True when a report was
// written.
bool RunReportWizard(QWidget* Parent, TFigList& List, const std::string& Kind);
