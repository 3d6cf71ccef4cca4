#pragma once
// A figure the figure database lacks, typed in by the player: its attributes, and its dial as
// an editable grid of clicks. The same window edits a figure the player added before. The
// figure goes into the player's own figures file; the main window creates the window once and
// runs it from the Tools menu.
#include <QDialog>
#include <QString>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
class TXmlElement;

class TformNewFigure : public QDialog {
  Q_OBJECT
 public:
  explicit TformNewFigure(QWidget* Parent = nullptr);
  ~TformNewFigure() override;

  // An empty form for a new figure, or (Figure not null) the figure's values to edit.
  void Prepare(const TXmlElement* Figure);
  // The form's values named as a spreadsheet's header names them.
  std::vector<std::pair<std::string, std::string>> Cells() const;
  // The figure the form makes, checked by the model's rules; the fault shows otherwise.
  std::unique_ptr<TXmlElement> TakeFigure();

  QLineEdit* edNumber;
  QLineEdit* edName;
  QComboBox* cbRank;
  QSpinBox* sePoints;
  QLineEdit* edFaction;
  QSpinBox* seRange;
  QSpinBox* seTargets;
  QSpinBox* seRarity;
  QLineEdit* edSculpt;
  QLineEdit* edKeywords;
  QLineEdit* edSiteCode;
  QSpinBox* seClicks;
  QTableWidget* tvDial;
  QLabel* lblFault;
  QDialogButtonBox* bbButtons;
  QPushButton* btSave;

 protected:
  void accept() override;

 private:
  void SetClicks(int Clicks);
  std::unique_ptr<TXmlElement> FFigure;
};
