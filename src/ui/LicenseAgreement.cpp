/*
 * Builds a fixed-size dialog with the licence text in a read-only box above a centred Done button.
 * The constructor does everything: it looks up the text, reflows it and lays out the widgets,
 * which the dialog owns as their parent.
 */
#include "ui/LicenseAgreement.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "core/Resources.h"

namespace {

// The licence file breaks its lines for a terminal; the window wraps each paragraph to its
// own width instead.
QString Reflowed(const QString& Text) {
  QStringList Paragraphs = Text.trimmed().split(QStringLiteral("\n\n"));
  // Turns the single line breaks inside a paragraph into spaces, while the blank lines it was
  // split at are put back by the join: "a\nb\n\nc" becomes "a b\n\nc".
  for (QString& Paragraph : Paragraphs) Paragraph = Paragraph.simplified();
  return Paragraphs.join(QStringLiteral("\n\n"));
}

}  // namespace

TLAgreement::TLAgreement(QWidget* Parent) : QDialog(Parent) {
  setObjectName(QStringLiteral("LAgreement"));
  setWindowTitle(QStringLiteral("License Agreement"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(434, 506);

  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setAccessibleName(QStringLiteral("License Agreement"));
  Memo1->setReadOnly(true);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Without the resource the dialog still opens, with an empty box.
  if (auto Text = FindResource("LICENSE"))
    Memo1->setPlainText(
        Reflowed(QString::fromUtf8(Text->data(), static_cast<qsizetype>(Text->size()))));

  BitBtn1 = new QPushButton(QStringLiteral("Done"), this);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
  BitBtn1->setDefault(true);
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);

  auto* Buttons = new QHBoxLayout;
  Buttons->addStretch(1);
  Buttons->addWidget(BitBtn1);
  Buttons->addStretch(1);
  auto* Layout = new QVBoxLayout(this);
  Layout->addWidget(Memo1, 1);
  Layout->addLayout(Buttons);
}
