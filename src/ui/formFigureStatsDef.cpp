/*
 * Draws one figure at a time on a scrollable panel, with picture, numbers, powers, dial and tips.
 * List views hand figures to RequestFigure, which only records them with a time; the idle step
 * aeMainIdle passes the last one to ShowFigure once it has rested. ShowFigure refills the controls
 * made by BuildControls and ends in FitContent, which sizes the content to them. FRequested,
 * FProcessed, FShownRequested and FDisplayed hold the stages of that path, and FBusy, FSwitching
 * and FFitting keep resize events from re-entering it. Hovering goes through eventFilter and
 * DispatchHint to the methods that prepare rich hints.
 */
#include "ui/formFigureStatsDef.h"

#include <QButtonGroup>
#include <QElapsedTimer>
#include <QEvent>
#include <QHideEvent>
#include <QLabel>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/TextHelpers.h"
#include "core/config.h"
#include "game/CollectorNumber.h"
#include "game/FigureDef.h"
#include "game/GlobalSingletons.h"
#include "game/hcconsts.h"
#include "lists/FigureListDef.h"
#include "ui/DeathQuotes.h"
#include "ui/DrawManagerDef.h"
#include "ui/FigurePicture.h"
#include "ui/HintThread.h"
#include "ui/platform/ColorConvert.h"
#include "ui/platform/IdleProcessing.h"
#include "ui/platform/PictureCache.h"
#include "ui/platform/TextConvert.h"
#include "ui/platform/WindowBounds.h"

namespace {

// Serves both as the panel's object name and as the section its window bounds are saved under.
constexpr char Section[] = "formFigureStats";
// Side of the square picture place in device-independent pixels; ShowFigure scales down pictures
// that exceed it.
constexpr int FigureBox = 153;

struct TPlace {
  // Positions inside pnContent: Compact for the right dock and floating, Wide for the bottom dock.
  QPoint Compact, Wide;
};

// The hint body colour that goes with each power colour: a light tint of it.
std::uint32_t HintBackgroundFor(std::uint32_t AbilityBgr) {
  struct TPair {
    QRgb Ability, Hint;
  };
  static const TPair Pairs[] = {{0x000000, 0x808080}, {0xFF0000, 0xFFB0B0}, {0xFF6600, 0xFDD69F},
                                {0x008000, 0xC0DCC0}, {0x8D751F, 0xD6D6AB}, {0x000080, 0xB3B3FF},
                                {0x800080, 0xFFC4FF}, {0x808080, 0xD7D7D7}, {0x0000FF, 0xA6CAF0}};
  // The table is written as RGB without alpha, while rgb() sets the alpha byte; without the mask
  // no entry would match.
  const QRgb Rgb = ToQColor(AbilityBgr).rgb() & 0xFFFFFF;
  for (const TPair& P : Pairs)
    if (P.Ability == Rgb) return FromQColor(QColor::fromRgb(P.Hint));
  // Colours missing from the table get one common pale tint.
  return FromQColor(QColor::fromRgb(0xFFFFC6));
}

QLabel* NewPicture(QWidget* Parent, const char* Name, int W, int H, bool Centred) {
  auto* Label = new QLabel(Parent);
  Label->setObjectName(QLatin1String(Name));
  Label->resize(W, H);
  if (Centred) Label->setAlignment(Qt::AlignCenter);
  Label->setAttribute(Qt::WA_TranslucentBackground);
  return Label;
}

// A PixelSize of 0 keeps the size of the inherited font.
QLabel* NewText(QWidget* Parent, const char* Name, const QString& Caption, int PixelSize,
                bool Bold) {
  auto* Label = new QLabel(Caption, Parent);
  Label->setObjectName(QLatin1String(Name));
  QFont Font = Label->font();
  if (PixelSize > 0) Font.setPixelSize(PixelSize);
  Font.setBold(Bold);
  Label->setFont(Font);
  Label->setAttribute(Qt::WA_TranslucentBackground);
  return Label;
}

// Faction index sets compare by their members below the faction count.
bool SameFactions(const TIndexSet& A, const TIndexSet& B) { return A == B; }

// Maps a leading '*' to 'V', so "*012" and "V012" count as the same figure when ShowFigure looks
// for a change. No figure gives an empty key.
QString NumberKey(const IFigurePtr& Figure) {
  if (!Figure) return {};
  QString Num = ToQString(Figure->GetNum());
  if (Num.startsWith(QLatin1Char('*'))) Num[0] = QLatin1Char('V');
  return Num;
}

// The number of the figure facing another way: the collector number moved on by the facing.
std::string FacingNumber(const std::string& Num, int Facing) {
  // Only a number with three digits after its first character can be moved on; others come back
  // unchanged. "A012b" with facing 2 becomes "A014b": the first character and the tail stay, and
  // the digits keep their leading zeros.
  if (Num.size() < 4) return Num;
  const std::string Digits = Num.substr(1, 3);
  for (char C : Digits)
    if (C < '0' || C > '9') return Num;
  char Buffer[8];
  std::snprintf(Buffer, sizeof Buffer, "%03d", std::stoi(Digits) + Facing);
  return Num.substr(0, 1) + Buffer + Num.substr(4);
}

}  // namespace

void ShowMiscInfo(const IFigure&, QLabel* Label, QLabel* Image) {
  Label->hide();
  Image->hide();
}

// The index wraps around the list of quotations, so one past the end starts again at the first.
// The list must not be empty, as its size is the divisor.
QString DeathHintText(int Quote) {
  const TQuote& Q = DeathQuotes()[static_cast<size_t>(Quote) % DeathQuotes().size()];
  return QStringLiteral("\"") + QString::fromUtf8(Q.Quotation) + QStringLiteral("\"\r\r     -") +
         QString::fromUtf8(Q.Attribution);
}

TformFigureStats::TformFigureStats(QWidget* Parent) : QWidget(Parent) {
  setObjectName(QLatin1String(Section));
  setWindowTitle(QStringLiteral("Figure Statistics"));
  resize(508, 357);
  // Resize events that arrive while the controls are being built are ignored until FBusy is
  // cleared below.
  FBusy = true;
  BuildControls();
  SetImageJpeg(imgBackground, "MKBG1_JPG");
  imgBackground->setScaledContents(true);

  // Needs pnContent and lblPlaytip, so it must come after BuildControls; UpdateInfoLayout does
  // nothing until it exists.
  FDrawManager = CreateFigureDrawManager(pnContent, lblPlaytip, 240, 0, 24, 5,
                                         [this](QWidget* Sender) { DispatchHint(Sender); });
  PlaceControls();
  UpdateInfoLayout();
  RequestFigure(nullptr);
  FWide = false;
  FBusy = false;

  FIdleId = TIdleProcessing::Instance().Add([this] { return aeMainIdle(); });
  // The destroyed signal comes from the QObject base, when this class's members are already gone;
  // the id is therefore captured by value. Existing() is tested because the idle object may be
  // gone before the panel.
  connect(this, &QObject::destroyed, [Id = FIdleId] {
    if (TIdleProcessing* Idle = TIdleProcessing::Existing()) Idle->Remove(Id);
  });

  TFigListMaster& Master = GetGame().GetMaster();
  // Forced, because the panel is not visible yet and ShowFigure would otherwise return at once.
  ShowFigure(Master.FigureCount() > 0 ? Master.FigureAt(0) : nullptr, true);
}

// Defined here and not in the header, where IFigureDrawManager is only declared and the unique_ptr
// could not delete it.
TformFigureStats::~TformFigureStats() = default;

void TformFigureStats::BuildControls() {
  auto* Layout = new QVBoxLayout(this);
  Layout->setContentsMargins(0, 0, 0, 0);
  Layout->setSpacing(0);
  lblCaption = new QLabel(this);
  lblCaption->setObjectName(QStringLiteral("lblCaption"));
  lblCaption->setContentsMargins(6, 3, 6, 3);
  lblCaption->setStyleSheet(
      QStringLiteral("background: #2B3A55; color: white; font-weight: bold;"));
  lblCaption->setTextFormat(Qt::PlainText);
  Layout->addWidget(lblCaption);

  Scroll = new QScrollArea(this);
  Scroll->setObjectName(QStringLiteral("Scroll"));
  Scroll->setFrameShape(QFrame::NoFrame);
  // FitContent sets the content's size itself; a resizable scroll area would override it.
  Scroll->setWidgetResizable(false);
  Scroll->setBackgroundRole(QPalette::Base);
  pnContent = new QWidget();
  pnContent->setObjectName(QStringLiteral("pnContent"));
  pnContent->setAutoFillBackground(true);
  QPalette White = pnContent->palette();
  White.setColor(QPalette::Window, Qt::white);
  White.setColor(QPalette::WindowText, Qt::black);
  pnContent->setPalette(White);
  Scroll->setWidget(pnContent);
  // The content follows the visible area's size (docking moves it between areas).
  Scroll->viewport()->installEventFilter(this);
  Layout->addWidget(Scroll);

  QWidget* P = pnContent;
  // Created first, so it lies beneath the controls that follow; FitContent lowers it again after
  // each fit.
  imgBackground = NewPicture(P, "imgBackground", 508, 357, false);
  ImgFigure = NewPicture(P, "ImgFigure", FigureBox, FigureBox, true);
  ImgFigure->setToolTip(QStringLiteral("_fig^"));
  // Read aloud, a picture says what it shows, never the marker of its rich hint.
  ImgFigure->setAccessibleDescription(QStringLiteral("Picture of the figure"));
  ImgExpansion = NewPicture(P, "ImgExpansion", 25, 25, false);
  ImgFaction = NewPicture(P, "ImgFaction", 65, 65, true);
  ImgFaction->setToolTip(QStringLiteral("_fac^"));
  ImgFaction->setAccessibleDescription(QStringLiteral("Team symbol"));
  ImgStars = NewPicture(P, "ImgStars", 41, 17, false);
  ImgArrow = NewPicture(P, "ImgArrow", 25, 25, false);
  ArcImage = NewPicture(P, "ArcImage", 65, 65, false);
  ArcImage->setToolTip(QStringLiteral("Front Arc"));
  MiscInfoImage = NewPicture(P, "MiscInfoImage", 25, 25, false);
  lblRange = NewText(P, "lblRange", QStringLiteral("range"), 15, true);
  lblNumber = NewText(P, "lblNumber", QString(), 15, true);
  lblPoints = NewText(P, "lblPoints", QString(), 15, true);
  MiscInfoLabel = NewText(P, "MiscInfoLabel", QStringLiteral("2"), 0, true);
  MiscInfoLabel->setStyleSheet(
      QStringLiteral("background: black; color: white; font-family: 'Arial Black';"));

  // The three arrays run in parallel, and their index is the facing that FacingNumber adds to the
  // collector number: front 0, left 1, right 2, back 3. Changing the order would make the buttons
  // show other figures.
  const char* FacingNames[] = {"sbfront", "sbLeft", "sbRight", "sbBack"};
  const char* FacingCaptions[] = {"Front", "Left", "Right", "Back"};
  QToolButton** FacingButtons[] = {&sbfront, &sbLeft, &sbRight, &sbBack};
  auto* FacingGroup = new QButtonGroup(this);
  FacingGroup->setExclusive(true);
  for (int I = 0; I < 4; ++I) {
    auto* Button = new QToolButton(P);
    Button->setObjectName(QLatin1String(FacingNames[I]));
    Button->setText(QLatin1String(FacingCaptions[I]));
    Button->setCheckable(true);
    Button->resize(40, 20);
    FacingGroup->addButton(Button, I);
    connect(Button, &QToolButton::clicked, this, [this, I] { OnFacingClicked(I); });
    Button->hide();
    *FacingButtons[I] = Button;
  }
  // setChecked does not emit clicked, so choosing the start facing does not run OnFacingClicked.
  sbfront->setChecked(true);

  lblHover = NewText(P, "lblHover", QStringLiteral("Hover Cursor for Information"), 0, true);
  QFont Italic = lblHover->font();
  Italic.setItalic(true);
  lblHover->setFont(Italic);
  lblHover->setToolTip(QStringLiteral(
      "Hover the cursor over the two links above for play tips, flavour text and team "
      "information."));
  lblPlayTips = NewText(P, "lblPlayTips", QStringLiteral("Play Tips"), 0, true);
  lblInTheWorld = NewText(P, "lblInTheWorld", QStringLiteral("In The World"), 0, true);
  for (QLabel* Link : {lblPlayTips, lblInTheWorld}) {
    QFont Font = Link->font();
    Font.setUnderline(true);
    Link->setFont(Font);
    Link->setStyleSheet(QStringLiteral("color: navy;"));
    Link->setCursor(Qt::WhatsThisCursor);
  }
  // No layout manages these labels and PlaceControls only moves them, so they take their size from
  // their text here.
  for (QLabel* Label : {lblHover, lblPlayTips, lblInTheWorld}) {
    Label->adjustSize();
    Label->hide();
  }

  // Not to be confused with lblPlayTips, which differs only in the plural and in case: this is the
  // wrapped text block of the compact layout, the other a link whose tooltip holds the tip in the
  // wide one.
  lblPlaytip = NewText(P, "lblPlaytip", QString(), 13, true);
  lblPlaytip->setWordWrap(true);
  lblPlaytip->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lblPlaytip->setTextFormat(Qt::PlainText);

  QFont SlotFont = font();
  SlotFont.setPointSize(7);
  for (int I = 0; I < AbilitySlotCount; ++I) {
    QLabel* Picture = NewPicture(P, "", 28, 28, true);
    Picture->setObjectName(QStringLiteral("imgAbility%1").arg(I));
    QLabel* Caption = new QLabel(P);
    Caption->setObjectName(QStringLiteral("lblAbility%1").arg(I));
    Caption->setFont(SlotFont);
    Caption->setWordWrap(true);
    Caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Caption->setAttribute(Qt::WA_TranslucentBackground);
    Caption->resize(73, 30);
    // Picture and caption both react to the mouse. Tracking is needed for move events without a
    // pressed button, and the filter sends them to DispatchHint.
    for (QLabel* Control : {Picture, Caption}) {
      Control->setToolTip(QStringLiteral("_sat^"));
      Control->setMouseTracking(true);
      Control->installEventFilter(this);
      Control->hide();
    }
    AbilityImages[static_cast<size_t>(I)] = Picture;
    AbilityCaptions[static_cast<size_t>(I)] = Caption;
  }
  for (QLabel* Control : {ImgFigure, ImgFaction}) {
    Control->setMouseTracking(true);
    Control->installEventFilter(this);
  }
}

void TformFigureStats::PlaceControls() {
  struct TControlPlace {
    QWidget* Control;
    TPlace Place;
  };
  // Each entry gives the compact position first, then the wide one. The hover line and the two
  // links have equal pairs because they are shown only in the wide layout.
  const TControlPlace Places[] = {
      {ImgFigure, {{24, 72}, {8, 8}}},         {ImgFaction, {{8, 8}, {165, 8}}},
      {ImgExpansion, {{72, 7}, {229, 7}}},     {ImgArrow, {{152, 7}, {229, 88}}},
      {lblRange, {{174, 11}, {251, 92}}},      {ImgStars, {{72, 30}, {229, 30}}},
      {lblNumber, {{101, 11}, {258, 11}}},     {lblPoints, {{80, 51}, {237, 71}}},
      {ArcImage, {{152, 32}, {160, 90}}},      {MiscInfoImage, {{8, 278}, {173, 90}}},
      {MiscInfoLabel, {{33, 279}, {198, 91}}}, {sbfront, {{86, 72}, {70, 8}}},
      {sbBack, {{86, 208}, {70, 144}}},        {sbLeft, {{4, 140}, {4, 79}}},
      {sbRight, {{168, 140}, {132, 79}}},      {lblHover, {{8, 168}, {8, 168}}},
      {lblPlayTips, {{8, 188}, {8, 188}}},     {lblInTheWorld, {{90, 188}, {90, 188}}},
  };
  for (const TControlPlace& P : Places) P.Control->move(FWide ? P.Place.Wide : P.Place.Compact);
  for (int I = 0; I < AbilitySlotCount; ++I) {
    // Two columns, filled row by row: slot 5 goes to x 112 and y 316 + 32 * 2 = 380, with its
    // caption at 144, 379.
    const int X = I % 2 == 0 ? 8 : 112;
    const int Y = 316 + 32 * (I / 2);
    AbilityImages[static_cast<size_t>(I)]->move(X, Y);
    AbilityCaptions[static_cast<size_t>(I)]->move(X + 32, Y - 1);
  }
}

void TformFigureStats::SetClock(std::function<qint64()> NewClock) { FClock = std::move(NewClock); }

qint64 TformFigureStats::Now() const {
  if (FClock) return FClock();
  // Started by the first call and shared by all panels; only differences between two readings
  // matter to the callers.
  static QElapsedTimer Timer = [] {
    QElapsedTimer T;
    T.start();
    return T;
  }();
  return Timer.elapsed();
}

// Each call replaces the figure before it and restarts the rest period, so running quickly through
// a list draws just the figure it stops on.
void TformFigureStats::RequestFigure(const IFigurePtr& Figure) {
  FRequested = Figure;
  FRequestTime = Now();
  if (TIdleProcessing* Idle = TIdleProcessing::Existing()) Idle->Wake();
}

bool TformFigureStats::aeMainIdle() {
  // With requests at 1000 and 1150, a pass at 1200 still waits, as only 50 ms have gone by; one at
  // 1350 draws the second figure. The absolute value keeps a clock that jumps back, as after
  // SetClock, from blocking the display for long.
  if (std::llabs(Now() - FRequestTime) < RestMilliseconds) return false;
  const bool OneEmpty = (FRequested == nullptr) != (FProcessed == nullptr);
  const bool Differ = FRequested && FProcessed && FRequested->GetNum() != FProcessed->GetNum();
  // FForceRefresh is passed by value, so ShowFigure can reset the member and still act on the
  // force.
  if (OneEmpty || Differ || FForceRefresh) ShowFigure(FRequested, FForceRefresh);
  return true;
}

void TformFigureStats::ShowFigure(const IFigurePtr& Figure, bool Force) {
  // Returns before any state changes: a figure requested while the panel is hidden still differs
  // from FProcessed, and a later idle pass can draw it.
  if (!isVisible() && !Force) return;
  FForceRefresh = false;
  if (Figure) FProcessed = Figure;
  // FProcessed is already updated here, so aeMainIdle stops asking even when the two numbers
  // differ only in '*' and 'V' and nothing is redrawn.
  if (Figure && NumberKey(Figure) == NumberKey(FShownRequested) && !Force) return;

  FBusy = true;
  ++FRedraws;
  // Kept for the facing test below, as FShownRequested is overwritten on the next line.
  const IFigurePtr Before = FShownRequested;
  FShownRequested = Figure;
  setWindowTitle(QStringLiteral("Figure Statistics"));
  lblPoints->clear();
  for (int I = 0; I < AbilitySlotCount; ++I) {
    AbilityImages[static_cast<size_t>(I)]->hide();
    AbilityCaptions[static_cast<size_t>(I)]->hide();
  }
  QWidget* const FigureControls[] = {ImgFigure, ImgStars,  ImgExpansion, ImgFaction,
                                     ImgArrow,  lblNumber, lblRange};
  QToolButton* const FacingButtons[] = {sbfront, sbLeft, sbRight, sbBack};

  // Every way out from here on must run this; with FBusy left set, later resizes of the panel
  // would be ignored.
  auto Finish = [this] {
    FitContent();
    FBusy = false;
    update();
  };

  if (!Figure) {
    FDisplayed = nullptr;
    for (QWidget* Control : FigureControls) Control->hide();
    for (QToolButton* Button : FacingButtons) Button->hide();
    ArcImage->hide();
    MiscInfoImage->hide();
    MiscInfoLabel->hide();
    FDrawManager->DrawDial(false, nullptr);
    UpdateInfoLayout();
    for (QLabel* Link : {lblPlayTips, lblInTheWorld, lblHover, lblPlaytip}) Link->hide();
    lblCaption->setText(windowTitle());
    Finish();
    return;
  }

  IGame& Game = GetGame();
  if (Figure->IsLevelled()) {
    // A redraw of the same figure, as after a click on a facing button, keeps the facing. It also
    // survives a visit to a plain figure in between, since FFacingFigure still names the levelled
    // one; only another levelled figure turns the facing back to front.
    if (!Before || Before->GetNum() != Figure->GetNum()) {
      if (!FFacingFigure || FFacingFigure->GetNum() != Figure->GetNum()) {
        FFacing = 0;
        sbfront->setChecked(true);
      }
      FFacingFigure = Figure;
    }
    // The other facings are separate figures with consecutive numbers: "V010" seen from the back
    // (3) is looked up as "V013". Points, powers and dial then come from FDisplayed, while
    // picture, shown number and tips come from Figure.
    FDisplayed = Game.GetMaster().GetFigure(FacingNumber(Figure->GetNum(), FFacing));
    for (QToolButton* Button : FacingButtons) Button->show();
  } else {
    FDisplayed = Figure;
    for (QToolButton* Button : FacingButtons) Button->hide();
  }
  // The lookup may find no figure under the moved number.
  if (!FDisplayed) {
    Finish();
    return;
  }

  for (QWidget* Control : FigureControls) Control->show();
  setWindowTitle(QStringLiteral("Statistics for ") + ToQString(FDisplayed->GetLongTitle()));
  lblCaption->setText(windowTitle());

  QPixmap Picture;
  LoadFigurePicture(*Figure, GamePicturesFolder(), Picture);
  // A large picture of the player's own is fitted into the picture's place.
  const QSize Size = Picture.deviceIndependentSize().toSize();
  if (Size.width() > FigureBox || Size.height() > FigureBox) {
    // scaled() counts device pixels, so the box is multiplied by the ratio. At ratio 2, an 800 x
    // 600 pixel picture is fitted into 306 x 306 pixels and, with the ratio set again, takes up
    // 153 units in width.
    const qreal Ratio = Picture.devicePixelRatio();
    Picture = Picture.scaled(QSize(FigureBox, FigureBox) * Ratio, Qt::KeepAspectRatio,
                             Qt::SmoothTransformation);
    Picture.setDevicePixelRatio(Ratio);
  }
  SetControlPicture(ImgFigure, Picture);

  if (!SameFactions(FDisplayed->GetFactions(), Game.GetDefaultFactions()))
    SetControlBitmap(ImgFaction, FDisplayed->GetFactionImage());
  else
    ImgFaction->hide();

  if (IExpansionPtr Expansion = FDisplayed->GetExpansion()) {
    SetControlBitmap(ImgExpansion, Expansion->GetLargeImage());
    ImgExpansion->setToolTip(ToQString(Expansion->GetName()));
  } else {
    ImgExpansion->hide();
  }

  lblNumber->setText(ToQString(CollectorNumber(Figure->GetNum())));
  lblNumber->adjustSize();
  // Below 1 point the label stays empty, as it was cleared above.
  if (FDisplayed->GetPoints() >= 1)
    lblPoints->setText(QString::number(FDisplayed->GetPoints()) + QStringLiteral(" Pts"));
  lblPoints->adjustSize();
  SetControlBitmap(ImgStars, Game.GetRankImage(FDisplayed->GetRank(), false));

  // Two targets give the resource name "Arrow2_bmp". A range below 1 hides the arrow whatever the
  // number of targets.
  if (FDisplayed->GetTargets() > 0)
    SetControlBitmap(ImgArrow, "Arrow" + std::to_string(FDisplayed->GetTargets()) + "_bmp");
  if (FDisplayed->GetRange() < 1) ImgArrow->hide();
  ShowMiscInfo(*FDisplayed, MiscInfoLabel, MiscInfoImage);
  lblRange->setText(ToQString(FDisplayed->GetRangeText(false)));
  lblRange->adjustSize();
  // Has to follow the filling of lblRange, whose text it reads.
  NameForReading(*Figure);
  // ShowMiscInfo has just hidden this label, so the range goes right behind the arrow: with an
  // arrow 25 wide, at 152 + 25 + 2 = 179 in the compact layout. The other branch would end the
  // text at x 316.
  if (MiscInfoLabel->isVisible()) {
    lblRange->setAlignment(Qt::AlignRight);
    lblRange->move(316 - lblRange->width(), lblRange->y());
  } else {
    lblRange->setAlignment(Qt::AlignLeft);
    lblRange->move(ImgArrow->x() + ImgArrow->width() + 2, lblRange->y());
  }

  // Hidden first, so that an arc below 1 leaves no picture of the figure before.
  ArcImage->hide();
  const int DialBottom = FDrawManager->DrawDial(true, FDisplayed);
  const int Arc = FDisplayed->GetArc();
  if (Arc >= 1) {
    SetControlBitmap(ArcImage, std::to_string(Arc) + "base_bmp");
    ArcImage->setToolTip(QString::number(Arc) + QStringLiteral(" Deg Front Arc"));
  }

  const TAbilitySet Abilities = FDisplayed->GetAllAbilities();
  int Slot = 0;
  // Powers fill the slots without gaps in index order, and those beyond the last slot are not
  // shown.
  for (int Ability = 0; Ability < StatAbilityCount && Slot < AbilitySlotCount; ++Ability) {
    if (!Abilities.Contains(Ability)) continue;
    QLabel* Image = AbilityImages[static_cast<size_t>(Slot)];
    QLabel* Caption = AbilityCaptions[static_cast<size_t>(Slot)];
    SetControlBitmap(Image, Game.GetAbilityImage(Ability));
    Image->resize(28, 28);
    Caption->setText(ToQString(StatAbilityDetail(Ability).DisplayName));
    // The tag is the index plus one, so that 0 does not stand for a power; DispatchHint takes the
    // one off again.
    SetHintTag(Image, Ability + 1);
    SetHintTag(Caption, Ability + 1);
    Image->setVisible(!FWide);
    Caption->setVisible(!FWide);
    ++Slot;
  }

  // In the compact layout the play tip goes below the lowest of picture, powers and dial. Five
  // powers reach row 2, which ends at 380 + 28 = 408, so the text starts at 428 unless the dial
  // ends lower.
  int Top = ImgFigure->y() + ImgFigure->height() + 20;
  if (!FWide) {
    for (int I = 0; I < Slot; ++I) {
      QLabel* Image = AbilityImages[static_cast<size_t>(I)];
      Top = std::max(Top, Image->y() + Image->height());
    }
    Top = std::max(Top, DialBottom);
  }
  lblPlaytip->move(8, Top + 20);
  // Cleared before UpdateInfoLayout, because the visibility test below shows the label only if the
  // draw manager has put text into it.
  lblPlaytip->clear();
  UpdateInfoLayout();

  QString TipHint;
  if (!Figure->GetTip().empty())
    TipHint = QStringLiteral("Play Tip: ") + ToQString(Figure->GetTip());
  // trimmed() removes the leading line break when there is a second tip but no first.
  if (!Figure->GetTip2().empty())
    TipHint = (TipHint + QStringLiteral("\r\n") + ToQString(Figure->GetTip2())).trimmed();
  lblPlayTips->setToolTip(TipHint);
  lblInTheWorld->setToolTip(ToQString(Figure->GetFlavor()).trimmed());

  lblPlayTips->hide();
  lblInTheWorld->hide();
  lblHover->hide();
  if (FWide) {
    // The tooltips double as the test for content: a link without text stays hidden, and the hover
    // line needs at least one link.
    lblPlayTips->setVisible(!lblPlayTips->toolTip().isEmpty());
    lblInTheWorld->setVisible(!lblInTheWorld->toolTip().isEmpty());
    // isVisibleTo ignores whether the panel itself is on screen; isVisible would be false during a
    // forced draw of a hidden panel.
    lblHover->setVisible(lblPlayTips->isVisibleTo(pnContent) ||
                         lblInTheWorld->isVisibleTo(pnContent));
    lblPlaytip->hide();
  } else {
    lblPlaytip->setVisible(!lblPlaytip->text().isEmpty());
  }
  Finish();
}

// FDisplayed must be set, since points, rank, set and teams are read from it without a test.
void TformFigureStats::NameForReading(const IFigure& Figure) {
  // The pictures and the short number read as the words they stand for.
  IGame& Game = GetGame();
  ImgFigure->setAccessibleName(ToQString(FDisplayed->GetLongTitle()));
  lblNumber->setAccessibleName(QStringLiteral("Number ") + ToQString(Figure.GetNum()));
  lblPoints->setAccessibleName(QStringLiteral("Points ") +
                               QString::number(FDisplayed->GetPoints()));
  ImgStars->setAccessibleName(QStringLiteral("Rank ") +
                              ToQString(Game.GetRankName(FDisplayed->GetRank())));
  lblRange->setAccessibleName(QStringLiteral("Range ") + lblRange->text());
  // Zero targets are read aloud as 1.
  ImgArrow->setAccessibleName(QStringLiteral("Targets ") +
                              QString::number(std::max(1, FDisplayed->GetTargets())));
  const IExpansionPtr Expansion = FDisplayed->GetExpansion();
  ImgExpansion->setAccessibleName(
      Expansion ? QStringLiteral("Set ") + ToQString(Expansion->GetName()) : QString());
  QStringList Teams, TeamTexts;
  const TIndexSet Factions = FDisplayed->GetFactions();
  for (int Faction = 0; Faction < Game.GetFactionCount(); ++Faction)
    if (Factions.test(static_cast<size_t>(Faction))) {
      Teams << ToQString(Game.GetFactionName(Faction));
      TeamTexts << ToQString(Game.GetFactionText(Faction));
    }
  ImgFaction->setAccessibleName(QStringLiteral("Team ") + Teams.join(QStringLiteral(", ")));
  // Read aloud, the picture says what its rich hint shows, never the hint's marker.
  ImgFaction->setAccessibleDescription(TeamTexts.join(QStringLiteral(" ")).trimmed());
  // Teams without a text of their own are described by the name.
  if (ImgFaction->accessibleDescription().isEmpty())
    ImgFaction->setAccessibleDescription(ImgFaction->accessibleName());
}

void TformFigureStats::UpdateInfoLayout() {
  if (!FDrawManager) return;
  FDrawManager->UpdateInfoText(FShownRequested, FDisplayed);
}

void TformFigureStats::FitContent() {
  // Resizing the content can show or hide scroll bars, which resizes the viewport and leads back
  // here through eventFilter.
  if (FFitting) return;
  FFitting = true;
  // The content is as large as its farthest visible control and at least the visible area;
  // the play-tip text wraps to the width the rest gives it, so it never widens the content.
  QRect Used(0, 0, 1, 1);
  // The background spans the whole content; counting it would keep the content from ever
  // shrinking.
  for (QWidget* Child : pnContent->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    if (Child != imgBackground && Child != lblPlaytip && Child->isVisibleTo(pnContent))
      Used |= Child->geometry();
  // The size without scroll bars, so the result does not depend on whether a bar happens to be
  // showing now.
  const QSize Visible = Scroll->maximumViewportSize();
  int Width = std::max(Used.right() + 8, Visible.width());
  // Room for the vertical scroll bar when the content is taller than the visible area.
  int Bottom = Used.bottom();
  if (lblPlaytip->isVisibleTo(pnContent))
    Bottom = std::max(Bottom, lblPlaytip->geometry().bottom());
  // Only content no wider than the area gives up the bar's width; wider content scrolls sideways
  // anyway.
  if (Bottom + 8 > Visible.height() && Width == Visible.width())
    Width -= Scroll->verticalScrollBar()->sizeHint().width();
  if (pnContent->width() != Width) {
    pnContent->resize(Width, pnContent->height());
    // The tip wraps anew at the new width, so its bottom is measured again from Used, which also
    // lets the height shrink.
    UpdateInfoLayout();
    if (lblPlaytip->isVisibleTo(pnContent))
      Bottom = std::max(Used.bottom(), lblPlaytip->geometry().bottom());
  }
  const QSize Size(Width, std::max(Bottom + 8, Visible.height()));
  pnContent->resize(Size);
  imgBackground->setGeometry(0, 0, Size.width(), Size.height());
  imgBackground->lower();
  FFitting = false;
}

void TformFigureStats::SetWideLayout(bool NewWide) {
  if (NewWide == FWide || FSwitching) return;
  // Keeps resizeEvent and eventFilter from fitting the content while the controls are only partly
  // moved.
  FSwitching = true;
  FWide = NewWide;
  PlaceControls();
  for (int I = 0; I < AbilitySlotCount; ++I) {
    const bool Filled = !AbilityCaptions[static_cast<size_t>(I)]->text().isEmpty() && FDisplayed;
    AbilityImages[static_cast<size_t>(I)]->setVisible(!FWide && Filled);
    AbilityCaptions[static_cast<size_t>(I)]->setVisible(!FWide && Filled);
  }
  FDrawManager->SetWideLayout(FWide);
  FSwitching = false;
  FForceRefresh = true;
  // Brings FRequested in line with the figure drawn next, so that the following idle pass finds
  // nothing new to show for it.
  RequestFigure(FShownRequested);
  ShowFigure(FShownRequested, true);
}

// Draws nothing itself: the facing is shown by aeMainIdle once the click has rested. The forced
// refresh is needed because the requested number stays the same and no change would be noticed.
void TformFigureStats::OnFacingClicked(int NewFacing) {
  if (FFacingBusy) return;
  FFacingBusy = true;
  FFacing = NewFacing;
  RequestFigure(FFacingFigure);
  FForceRefresh = true;
  FFacingBusy = false;
}

void TformFigureStats::showEvent(QShowEvent* Event) {
  QWidget::showEvent(Event);
  // A floating panel has its own title bar; the caption replaces it when docked.
  lblCaption->setVisible(!isWindow());
  emit VisibilityChanged();
}

void TformFigureStats::hideEvent(QHideEvent* Event) {
  // Bounds are saved only for a floating panel that the program hides; spontaneous events come
  // from the window system, such as on minimizing.
  if (isWindow() && !Event->spontaneous()) SaveWindowBounds(this, Section);
  QWidget::hideEvent(Event);
  emit VisibilityChanged();
}

void TformFigureStats::resizeEvent(QResizeEvent* Event) {
  QWidget::resizeEvent(Event);
  // During a draw or a layout switch this can be skipped, since ShowFigure fits the content at its
  // end.
  if (FBusy || FSwitching) return;
  UpdateInfoLayout();
  FitContent();
}

bool TformFigureStats::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == Scroll->viewport()) {
    if (Event->type() == QEvent::Resize && !FBusy && !FSwitching && !FFitting) FitContent();
    // The viewport still has to handle its own events.
    return false;
  }
  if (Event->type() == QEvent::MouseMove) {
    if (Watched == ImgFigure)
      ShowFigureHint();
    else if (Watched == ImgFaction) {
      if (FProcessed) {
        const TIndexSet Factions = FProcessed->GetFactions();
        // Of several teams, only the one with the lowest index gets its hint here.
        for (int Faction = 0; Faction < GetGame().GetFactionCount(); ++Faction)
          if (Factions.test(static_cast<size_t>(Faction))) {
            ShowFactionHint(Faction);
            break;
          }
      }
    } else if (auto* Widget = qobject_cast<QWidget*>(Watched)) {
      DispatchHint(Widget);
    }
  }
  return QWidget::eventFilter(Watched, Event);
}

void TformFigureStats::DispatchHint(QWidget* Sender) {
  if (!Sender || !Sender->isVisible()) return;
  const std::int32_t Tag = HintTag(Sender);
  // After the death tag, tags from 1 up mean powers: tag 5 shows power 4. Other tags clear the
  // hint, so the one from the previous control does not linger.
  if (Tag == TagDeath)
    ShowDeathHint(static_cast<int>(QRandomGenerator::global()->bounded(DeathQuoteCount)));
  else if (Tag >= 1 && Tag <= StatAbilityCount)
    ShowAbilityHint(Tag - 1);
  else
    ClearRichHint();
}

void TformFigureStats::ShowAbilityHint(int Ability) {
  if (Ability < 0 || Ability >= StatAbilityCount) return;
  const TStatAbilityDetail& Detail = StatAbilityDetail(Ability);
  // Only carries the picture and is gone when the method returns, so SetRichHint has to be done
  // with the pointer by then.
  QLabel Picture;
  QPixmap Image;
  LoadBitmapResource(Detail.Image, Image);
  Picture.setPixmap(Image);
  SetRichHint(QStringLiteral("  ") + ToQString(Detail.DisplayName), ToQString(Detail.Text),
              &Picture, Detail.Background, HintBackgroundFor(Detail.Background));
}

void TformFigureStats::ShowFactionHint(int Faction) {
  IGame& Game = GetGame();
  if (Faction < 0 || Faction >= Game.GetFactionCount()) return;
  const std::string Name = Game.GetFactionName(Faction);
  QString Text = ToQString(Game.GetFactionText(Faction));
  // A team without text gets a "*", so the hint body is not empty.
  if (Text.isEmpty()) Text = QStringLiteral("*");
  QLabel Picture;
  QPixmap Image;
  LoadBitmapResource(MakeResourceName(Name) + "_bmp", Image);
  Picture.setPixmap(Image);
  SetRichHint(QStringLiteral("  ") + ToQString(Name), Text, &Picture, 0x000000, 0xFFFFFF);
}

void TformFigureStats::ShowDeathHint(int Quote) {
  QLabel Picture;
  QPixmap Image;
  LoadBitmapResource("skull_bmp", Image);
  Picture.setPixmap(Image);
  SetRichHint(QStringLiteral("Death"), DeathHintText(Quote), &Picture, 0x000000, 0xFFFFFF);
}

void TformFigureStats::ShowFigureHint() {
  if (!FProcessed || !FDisplayed) return;
  IGame& Game = GetGame();
  QString Text;
  if (!FDisplayed->GetSculptRef().empty())
    Text = QStringLiteral("(") + ToQString(FDisplayed->GetSculptRef()) + QStringLiteral(")");
  for (int I = 0; I < Game.GetAttributeCount(); ++I) {
    const IAttributePtr Attr = Game.GetAttribute(I);
    // Other kinds of attribute and those without a value are left out; each remaining one adds a
    // line that starts with its own break.
    if (Attr->GetKind() != akPlain && Attr->GetKind() != akMount) continue;
    const std::string& Value = FDisplayed->GetValue(*Attr);
    if (Value.empty()) continue;
    Text +=
        QStringLiteral("\r") + ToQString(Attr->GetName()) + QStringLiteral(": ") + ToQString(Value);
  }
  // Without a sculpt line the first attribute starts the text, not an empty line.
  if (Text.startsWith(QLatin1Char('\r'))) Text.remove(0, 1);
  SetRichHint(ToQString(FDisplayed->GetName()), Text, ImgFigure, 0x000000, 0xFFFFFF);
  // ImgFigure itself was handed over as the hint's picture; setting the marker again keeps its
  // tooltip tied to the rich hint.
  ImgFigure->setToolTip(QStringLiteral("_fig^"));
}
