#include "ui/formSaveDifferences.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>

TformDoSaveDiffs::TformDoSaveDiffs(QWidget* Parent)
    : QDialog(Parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      lblQuery(new QLabel(this)),
      lbMain(new QListWidget(this)),
      btSave(new QPushButton(QStringLiteral("&Save"), this)),
      btDiscard(new QPushButton(QStringLiteral("&Discard"), this)) {
  setObjectName(QStringLiteral("formDoSaveDiffs"));
  lblQuery->setObjectName(QStringLiteral("lblQuery"));
  lbMain->setObjectName(QStringLiteral("lbMain"));
  btSave->setObjectName(QStringLiteral("btSave"));
  btDiscard->setObjectName(QStringLiteral("btDiscard"));
  setWindowTitle(QStringLiteral("Save Differences?"));
  lblQuery->move(8, 11);
  btSave->setDefault(true);
  connect(btSave, &QPushButton::clicked, this, &QDialog::accept);
  connect(btDiscard, &QPushButton::clicked, this, &QDialog::reject);
  setFixedSize(328, 301);
}

void TformDoSaveDiffs::Prepare(const QString& DisplayName, const QStringList& Lines) {
  lblQuery->setText(QStringLiteral("Do you want to save these changes to ") + DisplayName +
                    QStringLiteral("?"));
  lblQuery->adjustSize();
  lbMain->clear();
  lbMain->addItems(Lines);
  if (const QScreen* Screen = screen()) {
    const QRect Area = Screen->availableGeometry();
    move(Area.center() - QPoint(width() / 2, height() / 2));
  }
}

void TformDoSaveDiffs::resizeEvent(QResizeEvent* Event) {
  QDialog::resizeEvent(Event);
  // The list grows with the dialog; the buttons keep to its bottom right corner.
  lbMain->setGeometry(8, 30, width() - 8 - 11, height() - 30 - 44);
  btDiscard->setGeometry(width() - 86, height() - 34, 75, 25);
  btSave->setGeometry(width() - 170, height() - 34, 75, 25);
}

bool AskSaveDifferences(const QString& DisplayName, const QStringList& Lines) {
  TformDoSaveDiffs Form;
  Form.Prepare(DisplayName, Lines);
  return Form.exec() == QDialog::Accepted;
}
