/*
 * Shows tips from a fixed table in turn and remembers in the settings which one came last.
 * ShowNextTip is the single step: it reads the stored index, has NextTipIndex advance it, shows
 * the text from TipText and writes the new index back, so the sequence goes on from one window to
 * the next. The constructor takes that step once, and the Next Tip button repeats it. The window's
 * bounds are restored on show and saved on hide, under the same settings section.
 */
#include "ui/formTipOfTheDayDef.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <charconv>

#include "core/config.h"
#include "ui/platform/PictureCache.h"
#include "ui/platform/WindowBounds.h"

namespace {

// TipCount has to change together with this table: a surplus entry does not compile, but a missing
// one compiles and leaves a null pointer at the end. The carriage returns are the line breaks that
// TipText converts.
const char* const Tips[TipCount] = {
    "You can filter figures and modify the list views by clicking on the thin button to the left "
    "of any figure list view.",
    "You can see statistics of the current list view in the status bar at the bottom of the main "
    "form.",
    "You can reorder the columns in any figure list view by holding down the control key and "
    "pressing up or down on columns in the column list box in the filter figures panel.",
    "You can increase or decrease the count of any given figure by pressing '+' or '-' while in "
    "the figure list view.",
    "You can display custom images on the statistics screen.  To do this: \r"
    "     1) Ideal image size is 150x150 pixels.\r"
    "     2) Images must be in JPEG format, with a .jpg extension.\r"
    "     3) The first letter of the filename is the expansion (R or L).\r"
    "     4) The rest of the filename is the figure number.\r"
    "     5) Place the image file in a subdirectory named \"Pics\".\r"
    "Example: To add a custom image for the tough Lurker, the image would be mkpics\\L018.jpg or "
    "hcpics\\c001.jpg or mwpics\\d001.jpg",
    "You can generate reports for your army, inventory or master list using the \"Reports\" menu.",
    "Reports can be filtered just like any other list view, using the thin button to the left of "
    "the list.",
    "There are over 30 death quotes in the figure details view.  Check them out!",
    "To uninstall this program, you can just delete the directory it was installed to",
    "If you want to play with the data from the reports, you can copy the htmltable rows from the "
    "browser and paste them into Excel",
    "We're not technical writers, we're programmers.  If you want to help write the help for this "
    "program, we'd love to get it!",
    "To add figs you don't have in your inventory to an army, set the count filter to 0 in your "
    "army view.  This will display all figs, then you can just go to the fig you want and hit "
    "'+'.",
};

}  // namespace

QString TipText(int Index) {
  // An index outside the table gives an empty string instead of a read past the array.
  if (Index < 0 || Index >= TipCount) return {};
  // A line break in a label is a line feed.
  return QString::fromLatin1(Tips[Index]).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

// "4" gives 5, and "11" wraps round to 0. Negative numbers wrap too: -5 becomes -4, its remainder
// is -4, and adding 12 gives 8. The sum is done in long long because 2147483647 + 1 would overflow
// an int.
int NextTipIndex(const std::string& Stored) {
  int Last = -1;
  const char* End = Stored.data() + Stored.size();
  const auto [Ptr, Ec] = std::from_chars(Stored.data(), End, Last);
  // The whole text must be a number. from_chars reads "3x" as 3 without an error but stops short
  // of End; empty text and numbers too large for an int set Ec. All of these count as no tip shown
  // yet, so tip 0 follows.
  if (Ec != std::errc() || Ptr != End) Last = -1;
  // Any number the settings may hold lands on a tip.
  return static_cast<int>(((static_cast<long long>(Last) + 1) % TipCount + TipCount) % TipCount);
}

TformTips::TformTips(QWidget* Parent) : QDialog(Parent) {
  setObjectName(QString::fromLatin1(TipsSection));
  setWindowTitle(QStringLiteral("Tip of the Day"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  resize(480, 260);

  Panel1 = new QFrame(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setFrameShape(QFrame::Box);
  auto* PanelLayout = new QVBoxLayout(Panel1);
  PanelLayout->setContentsMargins(1, 1, 1, 1);
  pnWhite = new QFrame(Panel1);
  pnWhite->setObjectName(QStringLiteral("pnWhite"));
  // A child widget leaves its background to its parent by default, so without this the white of
  // the palette below would not be painted.
  pnWhite->setAutoFillBackground(true);
  QPalette White = pnWhite->palette();
  White.setColor(QPalette::Window, Qt::white);
  White.setColor(QPalette::WindowText, Qt::black);
  pnWhite->setPalette(White);
  PanelLayout->addWidget(pnWhite);

  Image1 = new QLabel(pnWhite);
  Image1->setObjectName(QStringLiteral("Image1"));
  SetControlBitmap(Image1, "TIPBULB");
  auto* Heading = new QLabel(QStringLiteral("Did you know..."), pnWhite);
  QFont HeadingFont = Heading->font();
  HeadingFont.setBold(true);
  HeadingFont.setPixelSize(16);
  Heading->setFont(HeadingFont);
  lblTip = new QLabel(pnWhite);
  lblTip->setObjectName(QStringLiteral("lblTip"));
  lblTip->setWordWrap(true);
  lblTip->setTextFormat(Qt::PlainText);
  lblTip->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  // A tip longer than the window scrolls instead of being cut off.
  pnTipScroll = new QScrollArea(pnWhite);
  pnTipScroll->setObjectName(QStringLiteral("pnTipScroll"));
  pnTipScroll->setFrameShape(QFrame::NoFrame);
  pnTipScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The label takes the width of the viewport, so its text wraps there and only the height has to
  // scroll.
  pnTipScroll->setWidgetResizable(true);
  pnTipScroll->setWidget(lblTip);
  pnTipScroll->viewport()->setAutoFillBackground(false);
  // Has to come after setWidget, which switches the label's background filling on; with it off,
  // the white panel shows through.
  lblTip->setAutoFillBackground(false);
  auto* Text = new QVBoxLayout;
  Text->addWidget(Heading);
  Text->addWidget(pnTipScroll, 1);
  auto* WhiteLayout = new QHBoxLayout(pnWhite);
  WhiteLayout->setContentsMargins(12, 12, 12, 12);
  WhiteLayout->setSpacing(12);
  WhiteLayout->addWidget(Image1, 0, Qt::AlignTop);
  WhiteLayout->addLayout(Text, 1);

  cbShowTipsOnStartup = new QCheckBox(QStringLiteral("&Show Tips on Startup"), this);
  cbShowTipsOnStartup->setObjectName(QStringLiteral("cbShowTipsOnStartup"));
  Button1 = new QPushButton(QStringLiteral("&Next Tip"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setDefault(true);
  Button2 = new QPushButton(QStringLiteral("&Close"), this);
  Button2->setObjectName(QStringLiteral("Button2"));
  auto* Buttons = new QHBoxLayout;
  Buttons->addWidget(cbShowTipsOnStartup);
  Buttons->addStretch(1);
  Buttons->addWidget(Button1);
  Buttons->addWidget(Button2);
  auto* Layout = new QVBoxLayout(this);
  Layout->addWidget(Panel1, 1);
  Layout->addLayout(Buttons);

  connect(Button1, &QPushButton::clicked, this, &TformTips::ShowNextTip);
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
  // clicked is sent for the user's clicks but not for the setChecked below, so merely opening the
  // window does not write the setting.
  connect(cbShowTipsOnStartup, &QCheckBox::clicked, this, [](bool On) {
    GetConfig()->WriteString(TipsSection, "SHOWTIPS", On ? "true" : "false");
  });

  // Making the window already uses up a tip: the stored index moves on even if the window is never
  // shown.
  ShowNextTip();
  // Only the exact text "false" clears the box; any other value leaves it ticked.
  cbShowTipsOnStartup->setChecked(GetConfig()->ReadString(TipsSection, "SHOWTIPS") != "false");
}

void TformTips::ShowNextTip() {
  // The value under NEXTTIP is the tip shown last, not the one to come; it is advanced on reading.
  // With 4 stored, tip 5 is shown and 5 is written.
  FTip = NextTipIndex(GetConfig()->ReadString(TipsSection, "NEXTTIP"));
  lblTip->setText(TipText(FTip));
  GetConfig()->WriteString(TipsSection, "NEXTTIP", std::to_string(FTip));
}

void TformTips::showEvent(QShowEvent* Event) {
  RestoreDialogBounds(this, TipsSection);
  QDialog::showEvent(Event);
  // The tip takes the keyboard, so Enter shows the next one and Escape closes it.
  activateWindow();
  raise();
  Button1->setFocus(Qt::ActiveWindowFocusReason);
}

void TformTips::hideEvent(QHideEvent* Event) {
  // Close and Escape both end in hiding the dialog, so saving here covers either way out.
  SaveWindowBounds(this, TipsSection);
  QDialog::hideEvent(Event);
}
