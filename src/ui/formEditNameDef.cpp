/*
 * Asks for one line of text in a small tool window sized to its contents. AskName builds the
 * dialog on the stack, lets Prepare lay it out for the question, runs it modally and returns the
 * edit's text however the loop ended. Text changes run through ShowFileName, which refreshes the
 * note and has FitSize fix the window's size around it. The edit's event filter acts on Return,
 * Enter and Escape when the key is released.
 */
#include "ui/formEditNameDef.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScreen>

#include "core/TextHelpers.h"
#include "ui/platform/TextConvert.h"

TformEditName::TformEditName(QWidget* Parent)
    : QDialog(Parent,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      lblEdit(new QLabel(this)),
      edName(new QLineEdit(this)),
      lblFileName(new QLabel(this)) {
  setObjectName(QStringLiteral("formEditName"));
  lblEdit->setObjectName(QStringLiteral("lblEdit"));
  edName->setObjectName(QStringLiteral("edName"));
  lblEdit->move(8, 12);
  edName->setGeometry(136, 8, 121, edName->sizeHint().height());
  edName->installEventFilter(this);
  edName->setAccessibleName(QStringLiteral("Name"));
  lblFileName->setObjectName(QStringLiteral("lblFileName"));
  lblFileName->setWordWrap(true);
  lblFileName->hide();
  connect(edName, &QLineEdit::textChanged, this, &TformEditName::ShowFileName);
}

void TformEditName::Prepare(const QString& Prompt) {
  lblEdit->setText(Prompt);
  // The question names the field it asks for.
  edName->setAccessibleName(Prompt.trimmed().remove(QRegularExpression(QStringLiteral(":$"))));
  lblEdit->adjustSize();
  // The label's baseline lines up with the edit's text.
  lblEdit->move(8, 8 + (edName->height() - lblEdit->height()) / 2);
  edName->move(lblEdit->x() + lblEdit->width() + 20, 8);
  edName->clear();
  // clear() sends no textChanged when the edit was already empty, so note and size are brought up
  // to date by hand, before width() and height() centre the window below.
  ShowFileName();
  setWindowTitle(QStringLiteral("  ") + Prompt);
  if (const QScreen* Screen = screen()) {
    const QRect Area = Screen->availableGeometry();
    move(Area.center() - QPoint(width() / 2, height() / 2));
  }
}

QString TformEditName::Name() const { return edName->text(); }

void TformEditName::ShowFileName() {
  const QString Note = ToQString(ListFileNameNote(FromQString(edName->text())));
  lblFileName->setText(Note);
  lblFileName->setVisible(!Note.isEmpty());
  edName->setAccessibleDescription(Note);
  FitSize();
}

void TformEditName::FitSize() {
  const int Width = edName->x() + edName->width() + 20;
  int Height = edName->y() + edName->height() + 8;
  // isVisibleTo() tells whether the note will show once the dialog does; isVisible() would still
  // be false before exec().
  if (lblFileName->isVisibleTo(this)) {
    lblFileName->setGeometry(8, Height, Width - 16, lblFileName->heightForWidth(Width - 16));
    // bottom() is the note's last pixel, so 9 more leave 8 free below it.
    Height = lblFileName->geometry().bottom() + 9;
  }
  setFixedSize(Width, Height);
}

bool TformEditName::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == edName && Event->type() == QEvent::KeyRelease) {
    const int Key = static_cast<QKeyEvent*>(Event)->key();
    if (Key == Qt::Key_Return || Key == Qt::Key_Enter) {
      accept();
      return true;
    }
    if (Key == Qt::Key_Escape) {
      edName->clear();
      return true;
    }
  }
  return QDialog::eventFilter(Watched, Event);
}

void TformEditName::keyPressEvent(QKeyEvent* Event) {
  // Escape must not close the prompt and Enter closes it on release, so neither reaches the
  // dialog's own handling.
  const int Key = Event->key();
  if (Key == Qt::Key_Escape || Key == Qt::Key_Return || Key == Qt::Key_Enter) {
    Event->accept();
    return;
  }
  QDialog::keyPressEvent(Event);
}

QString AskName(const QString& Prompt) {
  TformEditName Form;
  Form.Prepare(Prompt);
  Form.exec();
  return Form.Name();
}
