#pragma once
// The licence agreement window: the program's licence, read-only.
#include <QDialog>

class QPlainTextEdit;
class QPushButton;

class TLAgreement : public QDialog {
  Q_OBJECT
 public:
  explicit TLAgreement(QWidget* Parent = nullptr);

  QPlainTextEdit* Memo1;
  QPushButton* BitBtn1;
};
