/*
 * Asks in a modal window whether changed figures are to be saved, and answers with a bool.
 * AskSaveDifferences builds the dialog, has Prepare fill and size it, then runs it. The controls
 * are placed by hand and not by a layout: Prepare fixes the window's size, and resizeEvent derives
 * the places of the list and the buttons from that size.
 */
#include "ui/formSaveDifferences.h"

#include <QFontDatabase>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

namespace {
constexpr int MinimumWidth = 328;
constexpr int Height = 301;
constexpr int LabelLeft = 8;
constexpr int RightMargin = 11;
}  // namespace

TformDoSaveDiffs::TformDoSaveDiffs(QWidget* Parent)
    : QDialog(Parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      lblQuery(new QLabel(this)),
      lbMain(new QListWidget(this)),
      btSave(new QPushButton(QStringLiteral("&Save"), this)),
      btDiscard(new QPushButton(QStringLiteral("&Discard"), this)) {
  setObjectName(QStringLiteral("formDoSaveDiffs"));
  lblQuery->setObjectName(QStringLiteral("lblQuery"));
  lbMain->setObjectName(QStringLiteral("lbMain"));
  lbMain->setAccessibleName(QStringLiteral("Differences"));
  btSave->setObjectName(QStringLiteral("btSave"));
  btDiscard->setObjectName(QStringLiteral("btDiscard"));
  setWindowTitle(QStringLiteral("Save Differences?"));
  lblQuery->move(LabelLeft, 11);
  // Each line starts with a count of three places; they stand in one column only in a font
  // whose characters are all equally wide.
  lbMain->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  btSave->setDefault(true);
  connect(btSave, &QPushButton::clicked, this, &QDialog::accept);
  connect(btDiscard, &QPushButton::clicked, this, &QDialog::reject);
  setFixedSize(MinimumWidth, Height);
}

void TformDoSaveDiffs::Prepare(const QString& DisplayName, const QStringList& Lines) {
  lblQuery->setText(QStringLiteral("Do you want to save these changes to ") + DisplayName +
                    QStringLiteral("?"));
  // The label takes the size of its new text here; the width worked out below would otherwise rest
  // on the old one.
  lblQuery->adjustSize();
  lbMain->clear();
  lbMain->addItems(Lines);
  // The dialog grows to its question, but not beyond the screen.
  int Width = std::max(MinimumWidth, LabelLeft + lblQuery->width() + RightMargin);
  const QScreen* Screen = screen();
  if (Screen) Width = std::min(Width, Screen->availableGeometry().width());
  // On a screen 800 wide, a label of 900 asks for 8 + 900 + 11 = 919, gets a window of 800 and is
  // cut to 781, so the right margin stays.
  lblQuery->resize(std::min(lblQuery->width(), Width - LabelLeft - RightMargin),
                   lblQuery->height());
  setFixedSize(Width, Height);
  if (Screen) {
    const QRect Area = Screen->availableGeometry();
    // Centred after setFixedSize, since width() and height() must already be the new ones.
    move(Area.center() - QPoint(width() / 2, height() / 2));
  }
}

void TformDoSaveDiffs::resizeEvent(QResizeEvent* Event) {
  QDialog::resizeEvent(Event);
  // The list grows with the dialog; the buttons keep to its bottom right corner.
  lbMain->setGeometry(LabelLeft, 30, width() - LabelLeft - RightMargin, height() - 30 - 44);
  // At a width of 328, Discard runs from 242 to 317, level with the list's right edge, and Save
  // from 158 to 233.
  btDiscard->setGeometry(width() - 86, height() - 34, 75, 25);
  btSave->setGeometry(width() - 170, height() - 34, 75, 25);
}

bool AskSaveDifferences(const QString& DisplayName, const QStringList& Lines) {
  TformDoSaveDiffs Form;
  Form.Prepare(DisplayName, Lines);
  return Form.exec() == QDialog::Accepted;
}
