#pragma once
// Match Trades: another player's trade list (a list file or a CSV file) against the
// current trade list. Shows what they offer that our trade list wants and what they want
// that it offers, each with counts, points and a total, the figures our database does not
// know apart, and copies the whole as text. The main window creates it once and runs it
// from the Tools menu.
#include <QDialog>
#include <QString>
#include <memory>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;
class QTreeWidget;
struct TTradeMatch;
struct TTradeMatchLine;

class TformTradeMatch : public QDialog {
  Q_OBJECT
 public:
  explicit TformTradeMatch(QWidget* Parent = nullptr);
  ~TformTradeMatch() override;

  // Reads their file and matches it; a file that is neither a list nor a CSV file is told in
  // an error box and gives false.
  bool LoadFile(const QString& FileName);
  // LoadFile, then the window.
  void Execute(const QString& FileName);
  // The match as text, on the clipboard.
  void CopyToClipboard();

  QLabel* lblFile;
  QTreeWidget* tvTheyOffer;
  QLabel* lblTheyOfferTotal;
  QTreeWidget* tvTheyWant;
  QLabel* lblTheyWantTotal;
  QLabel* lblUnknown;
  QListWidget* lbUnknown;
  QPushButton* btCopy;

 private:
  void FillList(QTreeWidget* View, QLabel* Total, const std::vector<TTradeMatchLine>& Lines);

  std::unique_ptr<TTradeMatch> FMatch;
};
