/*
 * Builds a dialog from the game's title, the configuration and the history file, which the
 * constructor reads, so the game and the configuration must be ready before it runs. Two helpers
 * make the bold captions and the links; links and addresses in the history both end in OpenUrl, so
 * a click never navigates inside the box. The same object can serve as an ordinary dialog or,
 * after ShowSplash, as a frameless window without a Close button.
 */
#include "ui/formHCAboutDef.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "core/config.h"
#include "game/GlobalSingletons.h"
#include "reports/ReportText.h"
#include "ui/ProgramInfo.h"
#include "ui/platform/OpenUrl.h"
#include "ui/platform/PathConvert.h"
#include "ui/platform/PictureCache.h"
#include "ui/platform/TextConvert.h"

namespace {

// Changes a copy of the label's own font, so a heading keeps the usual family and size and differs
// only in weight.
QLabel* NewHeading(const QString& Text, QWidget* Parent) {
  auto* Label = new QLabel(Text, Parent);
  QFont Font = Label->font();
  Font.setBold(true);
  Label->setFont(Font);
  return Label;
}

// A navy, bold, underlined link that opens its address with the desktop's program for it.
QLabel* NewLink(const QString& Name, const QString& Text, const QString& Address, QWidget* Parent) {
  auto* Label = new QLabel(Parent);
  Label->setObjectName(Name);
  Label->setTextFormat(Qt::RichText);
  // Both values go in through one arg call, so an address that holds %2F keeps it; with two calls
  // in a row the second would replace that %2 by the text. Escaping keeps an ampersand or a quote
  // from being read as markup or from ending the href early.
  Label->setText(QStringLiteral("<a href=\"%1\" style=\"color:#000080; font-weight:bold; "
                                "text-decoration:underline\">%2</a>")
                     .arg(Address.toHtmlEscaped(), Text.toHtmlEscaped()));
  Label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
  Label->setCursor(Qt::PointingHandCursor);
  Label->setToolTip(Address);
  // The signal delivers the href and not the visible text, so the mail link can show the bare
  // address and still open its mailto form.
  QObject::connect(Label, &QLabel::linkActivated, Label,
                   [](const QString& Link) { OpenUrl(QUrl(Link)); });
  return Label;
}

}  // namespace

TformHCAboutDialog::TformHCAboutDialog(QWidget* Parent) : QDialog(Parent) {
  setObjectName(QStringLiteral("formHCAboutDialog"));
  IGame& Game = GetGame();
  const QString Title = ToQString(Game.GetTitle()) + QStringLiteral(" ") + ProgramVersion;
  setWindowTitle(QStringLiteral("About ") + Title);
  // CustomizeWindowHint drops the default title-bar set, so each wanted part is named here;
  // minimise and maximise are left out.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  QPalette Silver = palette();
  Silver.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
  setPalette(Silver);
  setAutoFillBackground(true);
  resize(560, 600);

  Bevel1 = new QFrame(this);
  Bevel1->setObjectName(QStringLiteral("Bevel1"));
  Bevel1->setFrameShape(QFrame::Box);
  Bevel1->setFrameShadow(QFrame::Sunken);

  Image1 = new QLabel(Bevel1);
  Image1->setObjectName(QStringLiteral("Image1"));
  SetControlBitmap(Image1, "MAINICON");
  Image1->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

  lblTitle = new QLabel(Title, Bevel1);
  lblTitle->setObjectName(QStringLiteral("lblTitle"));
  QFont TitleFont = lblTitle->font();
  TitleFont.setPixelSize(19);
  TitleFont.setBold(true);
  lblTitle->setFont(TitleFont);

  const QString Mail = QString::fromLatin1(SupportEmailAddress);
  // The address the documents name too.
  const QString WebSite = ToQString(ProductWebSite(*GetConfig()));
  lblWebSite = NewLink(QStringLiteral("lblWebSite"), WebSite, WebSite, Bevel1);
  lblEmail = NewLink(QStringLiteral("lblEmail"), Mail, QStringLiteral("mailto:") + Mail, Bevel1);
  // The slash is added only when the configured address lacks one: a site ending in /hero gives
  // /hero/graphics, and so does one ending in /hero/.
  lblGraphics =
      NewLink(QStringLiteral("lblGraphics"), QStringLiteral("Drawn for Tavrolan by its developers"),
              WebSite + (WebSite.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/")) +
                  QStringLiteral("graphics"),
              Bevel1);
  lblGlyphs = NewLink(QStringLiteral("lblGlyphs"), QStringLiteral("The Qt Project"),
                      QStringLiteral("https://www.qt.io/"), Bevel1);

  auto* Credits = new QVBoxLayout;
  Credits->setSpacing(2);
  Credits->addWidget(lblTitle);
  Credits->addSpacing(6);
  Credits->addWidget(NewHeading(QStringLiteral("Created by:"), Bevel1));
  Credits->addWidget(new QLabel(QStringLiteral("The Tavrolan developers"), Bevel1));
  Credits->addWidget(lblWebSite);
  Credits->addWidget(lblEmail);
  Credits->addSpacing(6);
  Credits->addWidget(NewHeading(QStringLiteral("Custom Graphics"), Bevel1));
  Credits->addWidget(lblGraphics);
  Credits->addSpacing(6);
  Credits->addWidget(NewHeading(QStringLiteral("Glyphs, Hosting, etc."), Bevel1));
  Credits->addWidget(lblGlyphs);

  auto* Top = new QHBoxLayout;
  Top->addWidget(Image1, 0, Qt::AlignTop);
  Top->addSpacing(10);
  // The stretch of 1 gives spare width to the credits and leaves the picture at its own. Adding
  // Credits here also hands its ownership to Top.
  Top->addLayout(Credits, 1);

  pnBrowser = new QWidget(Bevel1);
  pnBrowser->setObjectName(QStringLiteral("pnBrowser"));
  auto* BrowserLayout = new QVBoxLayout(pnBrowser);
  BrowserLayout->setContentsMargins(0, 0, 0, 0);
  wbHistory = new QTextBrowser(pnBrowser);
  wbHistory->setObjectName(QStringLiteral("wbHistory"));
  wbHistory->setAccessibleName(QStringLiteral("Version History"));
  // Addresses in the history open in the player's browser, not in this small view.
  wbHistory->setOpenLinks(false);
  connect(wbHistory, &QTextBrowser::anchorClicked, this, [](const QUrl& Url) { OpenUrl(Url); });
  BrowserLayout->addWidget(wbHistory);
  wbHistory->setSource(QUrl::fromLocalFile(PathToQString(Game.GetHistoryFileName())));

  lblDisclaimer = new QLabel(
      QStringLiteral("All figure images and details are the sole property of Wizkids Games, "
                     "LLC.  Wizkids Games, LLC does not endorse this program nor is there any "
                     "relationship between the authors of this program and Wizkids Games, LLC."),
      Bevel1);
  lblDisclaimer->setObjectName(QStringLiteral("lblDisclaimer"));
  lblDisclaimer->setWordWrap(true);

  auto* Inside = new QVBoxLayout(Bevel1);
  Inside->addLayout(Top);
  Inside->addSpacing(6);
  Inside->addWidget(NewHeading(QStringLiteral("Version History:"), Bevel1));
  // This is the only stretching entry in the column, so a taller window lengthens the history.
  Inside->addWidget(pnBrowser, 1);
  Inside->addWidget(lblDisclaimer);

  btClose = new QPushButton(QStringLiteral("&Close"), this);
  btClose->setObjectName(QStringLiteral("btClose"));
  btClose->setDefault(true);
  connect(btClose, &QPushButton::clicked, this, &QDialog::accept);
  auto* Buttons = new QHBoxLayout;
  Buttons->addStretch(1);
  Buttons->addWidget(btClose);

  auto* Layout = new QVBoxLayout(this);
  Layout->addWidget(Bevel1, 1);
  Layout->addLayout(Buttons);
}

// Uses show and not exec, so the caller goes on at once; nothing here closes the splash again.
// Changing the window flags hides a window that is already visible, so show has to come last. The
// flags and the button are not restored, so a box turned into a splash stays one.
void TformHCAboutDialog::ShowSplash() {
  setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  btClose->hide();
  show();
}

// Each showing starts opaque, even if the opacity was lowered before the box was last hidden.
void TformHCAboutDialog::showEvent(QShowEvent* Event) {
  setWindowOpacity(1.0);
  QDialog::showEvent(Event);
}
