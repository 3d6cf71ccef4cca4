#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QSplitter>
#include <QToolButton>
#include <algorithm>
#include <cstring>
#include <fstream>

#include "WindowFixture.h"
#include "core/Resources.h"
#include "core/TextHelpers.h"
#include "core/XmlDom.h"
#include "game/hcconsts.h"
#include "ui/DeathQuotes.h"
#include "ui/DrawManagerDef.h"
#include "ui/FigurePicture.h"
#include "ui/HintThread.h"
#include "ui/formFigureStatsDef.h"
#include "ui/platform/ArrowButton.h"
#include "ui/platform/JpegDecode.h"
#include "ui/platform/PictureCache.h"

namespace {

class FigureStatsTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    FPanel = new TformFigureStats();
    FPanel->SetClock([this] { return FClock; });
    FPanel->show();
  }
  void TearDown() override {
    delete FPanel;
    ClearRichHint();
    WindowTest::TearDown();
  }
  IFigurePtr Figure(const std::string& Num) { return FGame->GetMaster().GetFigure(Num); }
  // Requests the figure and lets it rest long enough to be drawn.
  void Show(const std::string& Num) {
    FPanel->RequestFigure(Figure(Num));
    FClock += TformFigureStats::RestMilliseconds;
    FPanel->aeMainIdle();
  }
  static std::vector<TStatsCell*> VisibleCells(QWidget* Content) {
    std::vector<TStatsCell*> Cells;
    for (TStatsCell* Cell : Content->findChildren<TStatsCell*>())
      if (Cell->isVisibleTo(Content)) Cells.push_back(Cell);
    return Cells;
  }

  qint64 FClock = 10000;
  TformFigureStats* FPanel = nullptr;
};

std::string ResourceBytes(const char* Name) {
  auto Bytes = FindPicture(Name);
  return Bytes ? std::string(*Bytes) : std::string();
}

}  // namespace

TEST_F(FigureStatsTest, RequestsAreDrawnOnlyAfterTheSelectionRestsFor200Milliseconds) {
  Show("C001");
  const int Before = FPanel->RedrawCount();

  // Holding the arrow key: every request restarts the wait, nothing is drawn in between.
  for (const char* Num : {"C002", "C003", "H001", "H002"}) {
    FPanel->RequestFigure(Figure(Num));
    FClock += 120;
    FPanel->aeMainIdle();
  }
  EXPECT_EQ(FPanel->RedrawCount(), Before);
  EXPECT_EQ(FPanel->DisplayedFigure()->GetNum(), "C001");
  FClock += 79;
  EXPECT_FALSE(FPanel->aeMainIdle());
  FClock += 1;
  EXPECT_TRUE(FPanel->aeMainIdle());
  EXPECT_EQ(FPanel->RedrawCount(), Before + 1);
  EXPECT_EQ(FPanel->DisplayedFigure()->GetNum(), "H002");

  // The figure already shown costs no redraw, asked for again or shown directly.
  Show("H002");
  FPanel->ShowFigure(Figure("H002"), false);
  EXPECT_EQ(FPanel->RedrawCount(), Before + 1);
  FPanel->ShowFigure(Figure("H002"), true);
  EXPECT_EQ(FPanel->RedrawCount(), Before + 2);
  // A hidden panel draws only when forced.
  FPanel->hide();
  FPanel->ShowFigure(Figure("I001"), false);
  EXPECT_EQ(FPanel->DisplayedFigure()->GetNum(), "H002");
}

TEST_F(FigureStatsTest, TheDialShowsHeaderClicksAndTheKnockedOutLine) {
  Show("X001");  // eight clicks
  const IFigurePtr Giant = Figure("X001");
  const int Rows = FGame->GetRowCount();
  const std::vector<TStatsCell*> Cells = VisibleCells(FPanel->pnContent);
  ASSERT_EQ(static_cast<int>(Cells.size()), (Giant->GetClickCount() + 2) * Rows);
  int Deaths = 0, Values = 0;
  for (TStatsCell* Cell : Cells) {
    if (HintTag(Cell) == TagDeath) ++Deaths;
    if (!Cell->Text().isEmpty()) ++Values;
  }
  EXPECT_EQ(Deaths, Rows);
  EXPECT_EQ(Values, Giant->GetClickCount() * Rows);
  auto* Label = FPanel->pnContent->findChild<QLabel*>(QStringLiteral("lblClick9"));  // click 8
  ASSERT_NE(Label, nullptr);
  EXPECT_TRUE(Label->isVisibleTo(FPanel->pnContent));
  EXPECT_FALSE(FPanel->pnContent->findChild<QLabel*>(QStringLiteral("lblClick10"))
                   ->isVisibleTo(FPanel->pnContent));

  // A power colours its cell and tags it with the power; one click of one row shows one value.
  Show("H001");  // toughness on its only click
  bool Toughness = false;
  for (TStatsCell* Cell : VisibleCells(FPanel->pnContent))
    Toughness |= HintTag(Cell) == saOrangeDefense + 1 && Cell->Text() == QStringLiteral("17");
  EXPECT_TRUE(Toughness);
}

TEST_F(FigureStatsTest, CellTextShrinksUntilItFits) {
  EXPECT_EQ(TStatsCell::FitFontSize(QStringLiteral("8"), 28), 12);
  // One and two digits are drawn alike.
  EXPECT_EQ(TStatsCell::FitFontSize(QStringLiteral("17"), 28), 12);
  EXPECT_EQ(TStatsCell::FitFontSize(QStringLiteral("88"), 28), 12);
  const int Wide = TStatsCell::FitFontSize(QStringLiteral("188"), 28);
  EXPECT_LT(Wide, 12);
  EXPECT_GE(Wide, 5);
  EXPECT_EQ(TStatsCell::FitFontSize(QStringLiteral("12345678901234"), 28), 4);
}

// Values stand on one baseline and one- and two-digit values are as tall, at every screen
// density: once a two-digit value was drawn smaller and higher than a one-digit one.
TEST_F(FigureStatsTest, DialValuesShareOneSizeAndOneBaseline) {
  const auto Ink = [](const QString& Text) {
    TStatsCell Cell(nullptr, nullptr);
    TDialCell Dial;
    Dial.Picture = "blank_bmp";
    Dial.Text = Text.toStdString();
    Dial.FontColor = 0x0000FF;  // red
    Cell.Paint(Dial);
    const QImage Image = Cell.grab().toImage();
    int Top = Image.height(), Bottom = -1;
    for (int Y = 0; Y < Image.height(); ++Y)
      for (int X = 0; X < Image.width(); ++X) {
        const QColor C = Image.pixelColor(X, Y);
        if (C.red() > 180 && C.green() < 90 && C.blue() < 90) {
          Top = std::min(Top, Y);
          Bottom = std::max(Bottom, Y);
        }
      }
    return std::pair<int, int>(Top, Bottom);
  };
  const auto One = Ink(QStringLiteral("8"));
  const auto Two = Ink(QStringLiteral("17"));
  const auto Three = Ink(QStringLiteral("188"));
  ASSERT_GE(One.second, 0);
  EXPECT_NEAR(Two.first, One.first, 1);
  EXPECT_NEAR(Two.second, One.second, 1);
  EXPECT_NEAR(Three.second, One.second, 1);  // smaller, but on the same line
  EXPECT_GE(Three.first, One.first);
}

TEST_F(FigureStatsTest, PanelShowsTheFigureItsTeamPointsRangeAndPowers) {
  Show("H001");
  EXPECT_EQ(FPanel->windowTitle().left(15), QStringLiteral("Statistics for "));
  EXPECT_EQ(FPanel->lblNumber->text(), QStringLiteral("001"));
  EXPECT_EQ(FPanel->lblPoints->text(), QStringLiteral("100 Pts"));
  EXPECT_TRUE(FPanel->ImgFaction->isVisibleTo(FPanel));
  EXPECT_TRUE(FPanel->ImgArrow->isVisibleTo(FPanel));
  EXPECT_EQ(FPanel->AbilityCaptions[0]->text(),
            QString::fromStdString(StatAbilityDetail(saOrangeDefense).DisplayName));
  EXPECT_TRUE(FPanel->AbilityImages[0]->isVisibleTo(FPanel));
  EXPECT_EQ(HintTag(FPanel->AbilityImages[0]), saOrangeDefense + 1);
  EXPECT_FALSE(FPanel->AbilityImages[1]->isVisibleTo(FPanel));
  for (QToolButton* Facing : {FPanel->sbfront, FPanel->sbLeft, FPanel->sbRight, FPanel->sbBack})
    EXPECT_FALSE(Facing->isVisibleTo(FPanel));
  // The set symbol keeps clear of the collector number in both layouts.
  for (bool Wide : {false, true}) {
    FPanel->SetWideLayout(Wide);
    ASSERT_TRUE(FPanel->ImgExpansion->isVisibleTo(FPanel));
    EXPECT_GE(FPanel->lblNumber->x() - FPanel->ImgExpansion->geometry().right(), 4) << Wide;
  }
  FPanel->SetWideLayout(false);

  // Default team: no team picture; no range: no targets picture.
  Show("X001");
  EXPECT_FALSE(FPanel->ImgFaction->isVisibleTo(FPanel));
  Show("C001");
  EXPECT_FALSE(FPanel->ImgArrow->isVisibleTo(FPanel));

  // Nothing to show leaves the panel empty under its own caption.
  FPanel->RequestFigure(nullptr);
  FClock += 500;
  FPanel->aeMainIdle();
  EXPECT_EQ(FPanel->windowTitle(), QStringLiteral("Figure Statistics"));
  EXPECT_FALSE(FPanel->ImgFigure->isVisibleTo(FPanel));
  EXPECT_TRUE(VisibleCells(FPanel->pnContent).empty());
}

TEST_F(FigureStatsTest, TheWideLayoutMovesTheControlsAndHidesThePowerSlots) {
  Show("H001");
  FPanel->SetWideLayout(true);
  EXPECT_EQ(FPanel->ImgFigure->pos(), QPoint(8, 8));
  EXPECT_EQ(FPanel->ImgFaction->pos(), QPoint(165, 8));
  EXPECT_FALSE(FPanel->AbilityImages[0]->isVisibleTo(FPanel));
  EXPECT_EQ(FPanel->DisplayedFigure()->GetNum(), "H001");
  // Clicks run across: the header cell of the first row sits left of click 0's.
  std::vector<TStatsCell*> Cells = VisibleCells(FPanel->pnContent);
  ASSERT_FALSE(Cells.empty());
  for (TStatsCell* Cell : Cells) EXPECT_LT(Cell->y(), 29 * FGame->GetRowCount() + 29);

  FPanel->SetWideLayout(false);
  EXPECT_EQ(FPanel->ImgFigure->pos(), QPoint(24, 72));
  EXPECT_TRUE(FPanel->AbilityImages[0]->isVisibleTo(FPanel));
}

// Every power's hint title reads on its body: Leadership's grey once stood on light grey.
TEST_F(FigureStatsTest, EveryPowerHintTitleReadsOnItsBody) {
  for (int Ability = 0; Ability < StatAbilityCount; ++Ability) {
    FPanel->ShowAbilityHint(Ability);
    const TRichHint& Hint = CurrentRichHint();
    const QColor Body = QColor::fromRgb(Hint.Background & 0xFF, (Hint.Background >> 8) & 0xFF,
                                        (Hint.Background >> 16) & 0xFF);
    EXPECT_GE(ColorContrast(HintTitleColor(Hint), Body), 4.5)
        << StatAbilityDetail(Ability).DisplayName;
  }
  int Leadership = 0;
  while (StatAbilityDetail(Leadership).DisplayName != std::string("Leadership")) ++Leadership;
  FPanel->ShowAbilityHint(Leadership);
  EXPECT_EQ(CurrentRichHint().TitleColor, 0x808080u);  // the frame keeps the power's colour
  EXPECT_LT(HintTitleColor(CurrentRichHint()).lightness(), QColor(0x80, 0x80, 0x80).lightness());
  // A title that reads already keeps its colour.
  TRichHint Plain;
  Plain.TitleColor = 0x000000;
  Plain.Background = 0xFFFFFF;
  EXPECT_EQ(HintTitleColor(Plain), QColor(Qt::black));
  EXPECT_NEAR(ColorContrast(Qt::black, Qt::white), 21.0, 0.01);
}

TEST_F(FigureStatsTest, HintsOfPowersTeamsAndTheKnockedOutCell) {
  FPanel->ShowAbilityHint(saOrangeDefense);
  const TRichHint& Power = CurrentRichHint();
  EXPECT_EQ(Power.Title,
            QStringLiteral("  ") +
                QString::fromStdString(StatAbilityDetail(saOrangeDefense).DisplayName));
  EXPECT_FALSE(Power.Picture.isNull());
  EXPECT_EQ(Power.TitleColor, StatAbilityDetail(saOrangeDefense).Background);

  int Mystics = 0;
  while (FGame->GetFactionName(Mystics) != "Mystics") ++Mystics;
  FPanel->ShowFactionHint(Mystics);
  EXPECT_EQ(CurrentRichHint().Title, QStringLiteral("  Mystics"));
  EXPECT_EQ(CurrentRichHint().Background, 0xFFFFFFu);

  FPanel->ShowDeathHint(0);
  EXPECT_EQ(CurrentRichHint().Title, QStringLiteral("Death"));
  EXPECT_EQ(CurrentRichHint().Text,
            QStringLiteral("\"Cowards die many times before their deaths; the valiant never "
                           "taste of death but once.\"\r\r     -William Shakespeare, Julius "
                           "Caesar"));
  EXPECT_FALSE(CurrentRichHint().Picture.isNull());
  // A marked hint shows what was prepared, in capitals too; any other text is plain.
  EXPECT_EQ(ResolveHint(QStringLiteral("_SAT^")).Title, QStringLiteral("Death"));
  const TRichHint Plain = ResolveHint(QStringLiteral("_abc plain"));
  EXPECT_EQ(Plain.Text, QStringLiteral("_abc plain"));
  EXPECT_TRUE(Plain.Title.isEmpty());
  EXPECT_TRUE(CurrentRichHint().Title.isEmpty());
}

TEST(DeathHint, ThirtySevenShortAttributedQuotations) {
  for (const TQuote& Quote : DeathQuotes()) {
    EXPECT_GT(std::strlen(Quote.Quotation), 10u);
    EXPECT_LT(std::strlen(Quote.Quotation), 100u) << Quote.Quotation;
    EXPECT_GT(std::strlen(Quote.Attribution), 5u) << Quote.Quotation;
  }
}

TEST(DeathHint, TitleOnlyBodiesMakeAThirtyPixelHint) {
  QPixmap Skull;
  ASSERT_TRUE(LoadBitmapResource("skull_bmp", Skull));
  const QFont Font = QApplication::font();
  for (const QString& Body : {QStringLiteral("*"), QString()}) {
    for (bool WithPicture : {true, false}) {
      TRichHint Hint;
      Hint.Title = QStringLiteral("Death");
      Hint.Text = Body;
      if (WithPicture) Hint.Picture = Skull;
      EXPECT_EQ(TCoolHint::CalcHintSize(Hint, Font).height(), 30) << WithPicture;
    }
  }
  // A quotation makes room for its wrapped lines below the title, and a line for its break.
  TRichHint Death;
  Death.Title = QStringLiteral("Death");
  Death.Picture = Skull;
  Death.Text = DeathHintText(0);
  const QSize Size = TCoolHint::CalcHintSize(Death, Font);
  const QFontMetrics Metrics(Font);
  EXPECT_LE(Size.width(), TCoolHint::MaxWidth + 10);
  EXPECT_GE(Size.height(), 30 + 4 * Metrics.height());

  TCoolHint Window;
  Window.ShowHint(Death, QPoint(10, 10));
  EXPECT_EQ(Window.size(), Size);
  EXPECT_FALSE(Window.grab().isNull());
}

TEST(Pictures, JpegsDecodeAndDamagedOnesGiveNothing) {
  const std::string Jpeg = ResourceBytes("MKBG1_JPG");
  ASSERT_FALSE(Jpeg.empty());
  const QImage Image = DecodeJpeg(Jpeg);
  EXPECT_EQ(Image.size(), QSize(508, 357));
  // The backdrop is light all over.
  EXPECT_GT(qGray(Image.pixel(250, 170)), 200);

  std::string Corrupt = Jpeg;
  for (size_t I = 20; I < Corrupt.size(); I += 7) Corrupt[I] = static_cast<char>(0xFF);
  const std::string Cases[] = {Jpeg.substr(0, Jpeg.size() / 2),
                               Corrupt,
                               Jpeg.substr(0, 3),
                               std::string(),
                               std::string(2000, 'x'),
                               ResourceBytes("skull_bmp")};
  for (const std::string& Damaged : Cases) EXPECT_TRUE(DecodeJpeg(Damaged).isNull());
}

namespace {

// A grey 8 x 8 progressive JPEG, written by hand: a DC scan, then for each AC coefficient
// a first scan at the given point transform and one refinement scan per bit below it. Every
// scan is valid, so only their number can make a decoder refuse the picture.
std::string ProgressiveJpeg(int PointTransform) {
  std::string J = "\xFF\xD8";
  const auto Segment = [&J](unsigned char Marker, const std::string& Body) {
    const std::size_t Length = Body.size() + 2;
    J += '\xFF';
    J += static_cast<char>(Marker);
    J += static_cast<char>(Length >> 8);
    J += static_cast<char>(Length & 0xFF);
    J += Body;
  };
  Segment(0xDB, std::string(1, '\0') + std::string(64, '\1'));            // quantisation: all ones
  Segment(0xC2, std::string("\x08\x00\x08\x00\x08\x01\x01\x11\x00", 9));  // 8 x 8 grey
  // DC and AC tables of one one-bit code each: a zero difference and the end of band.
  const std::string Table = std::string("\x01") + std::string(15, '\0') + std::string(1, '\0');
  Segment(0xC4, std::string(1, '\x00') + Table);
  Segment(0xC4, std::string(1, '\x10') + Table);
  const auto Scan = [&](int First, int Last, int High, int Low) {
    Segment(0xDA, std::string("\x01\x01\x00", 3) + static_cast<char>(First) +
                      static_cast<char>(Last) + static_cast<char>(High << 4 | Low));
    J += '\x7F';  // the one code "0", padded with ones
  };
  Scan(0, 0, 0, 0);
  for (int K = 1; K < 64; ++K) {
    Scan(K, K, 0, PointTransform);
    for (int Bit = PointTransform; Bit > 0; --Bit) Scan(K, K, Bit, Bit - 1);
  }
  J += "\xFF\xD9";
  return J;
}

}  // namespace

TEST(Pictures, AJpegOfThousandsOfScansIsRefused) {
  // 64 scans: a picture like any other.
  const QImage Plain = DecodeJpeg(ProgressiveJpeg(0));
  ASSERT_EQ(Plain.size(), QSize(8, 8));
  EXPECT_EQ(qGray(Plain.pixel(4, 4)), 128);
  // 883 scans: more than any encoder writes, each a walk over the whole picture.
  EXPECT_TRUE(DecodeJpeg(ProgressiveJpeg(13)).isNull());
}

TEST(Pictures, MissingNamesGiveThePlaceholdersNeverNull) {
  QPixmap Picture;
  EXPECT_FALSE(LoadJpegResource("no_such_picture_jpg", Picture));
  EXPECT_EQ(Picture.deviceIndependentSize().toSize(), QSize(5, 5));
  EXPECT_FALSE(LoadBitmapResource(std::string(), Picture));
  EXPECT_EQ(Picture.deviceIndependentSize().toSize(), QSize(5, 5));
  EXPECT_TRUE(LoadBitmapResource("skull_bmp", Picture));
  EXPECT_FALSE(Picture.isNull());

  QLabel Control;
  EXPECT_TRUE(SetControlBitmap(&Control, ""));
  EXPECT_TRUE(Control.isHidden());
  EXPECT_TRUE(SetImageJpeg(&Control, "MKBG1_JPG"));
  EXPECT_EQ(Control.size(), QSize(508, 357));
}

TEST_F(FigureStatsTest, PicturePrecedencePlayerFileOwnSculptPlaceholder) {
  const std::filesystem::path Folder = GamePicturesFolder();
  std::filesystem::create_directories(Folder);
  {
    std::ofstream Out(Folder / "H001.jpg", std::ios::binary);
    const std::string Bytes = ResourceBytes("MKBG1_JPG");
    Out.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
  }
  {
    std::ofstream Out(Folder / "H002.jpg", std::ios::binary);
    Out << "not a picture";
  }
  // A figure of a database that is not ours: no picture of its own, no sculpt.
  auto Root = XmlParse(R"(<heroclix><fig num="Z999" name="Stranger" rank="Rookie" points="5" )"
                       R"(faction="None"><stats speed="1" attack="1" defense="1" damage="1"/>)"
                       R"(</fig></heroclix>)");
  IFigurePtr Unknown = FGame->CreateFigure(*Root->Children().front());
  const std::pair<IFigurePtr, TPictureSource> Cases[] = {{Figure("H001"), psPlayerFile},
                                                         {Figure("C001"), psOwn},
                                                         {Figure("C002"), psSculpt},
                                                         {Unknown, psPlaceholder},
                                                         {Figure("H002"), psPlaceholder}};
  for (const auto& [Fig, Source] : Cases) {
    QPixmap Picture;
    EXPECT_EQ(LoadFigurePicture(*Fig, Folder, Picture), Source) << Fig->GetNum();
    EXPECT_FALSE(Picture.isNull());
    if (Source == psPlayerFile) {
      EXPECT_EQ(Picture.size(), QSize(508, 357));
    } else {
      // Also the stand-in for a figure without a picture fills the figure's place.
      EXPECT_EQ(Picture.deviceIndependentSize().toSize(), QSize(153, 153)) << Fig->GetNum();
    }
  }
  // A number that would name a file elsewhere names none.
  EXPECT_TRUE(PlayerPicturePath(Folder, "../H001").empty());

  // The player's picture is decoded once, not on every display, until its file changes.
  QPixmap First, Again;
  LoadFigurePicture(*Figure("H001"), Folder, First);
  LoadFigurePicture(*Figure("H001"), Folder, Again);
  EXPECT_EQ(First.cacheKey(), Again.cacheKey());
  {
    std::ofstream Out(Folder / "H001.jpg", std::ios::binary | std::ios::trunc);
    const std::string Bytes = ProgressiveJpeg(0);
    Out.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
  }
  EXPECT_EQ(LoadFigurePicture(*Figure("H001"), Folder, Again), psPlayerFile);
  EXPECT_EQ(Again.size(), QSize(8, 8));

  // The panel fits the player's large picture into the figure's place.
  Show("H001");
  EXPECT_LE(FPanel->ImgFigure->width(), 153);
  EXPECT_TRUE(FPanel->ImgFigure->isVisibleTo(FPanel));
}

// A generated database numbers its large sets with four digits and has no pictures: the panel
// shows the whole collector number and a stand-in of a figure picture's size.
TEST_F(FigureStatsTest, AGeneratedFigureShowsItsWholeNumberAndAFullSizedStandIn) {
  auto Root = XmlParse(R"(<heroclix><fig num="A0042" name="Made Up" rank="Rookie" points="5" )"
                       R"(faction="None"><stats speed="1" attack="1" defense="1" damage="1"/>)"
                       R"(</fig></heroclix>)");
  IFigurePtr Generated = FGame->CreateFigure(*Root->Children().front());
  FPanel->ShowFigure(Generated, true);
  EXPECT_EQ(FPanel->lblNumber->text(), QStringLiteral("0042"));
  EXPECT_EQ(FPanel->ImgFigure->size(), QSize(153, 153));
  Show("C001");
  EXPECT_EQ(FPanel->lblNumber->text(), QStringLiteral("001"));
}

TEST_F(WindowTest, FirstRunDocksTheRealPanelAtTheBottomAndListsFillTheRest) {
  CreateWindows();
  formBrenmar->RestoreLayout();
  formBrenmar->show();
  ProcessPending();
  TformFigureStats* Stats = formBrenmar->formFigureStats;
  ASSERT_NE(Stats, nullptr);
  EXPECT_EQ(Stats->parentWidget(), formBrenmar->pnBottom);
  EXPECT_TRUE(Stats->isVisible());
  EXPECT_TRUE(Stats->IsWideLayout());
  EXPECT_TRUE(formBrenmar->acHorzDockStats->isEnabled());
  const QList<int> Sizes = formBrenmar->spBottom->sizes();
  ASSERT_EQ(Sizes.size(), 2);
  EXPECT_EQ(Sizes[1], 233);
  // The list area has the rest of the window, far more than its least height.
  EXPECT_GE(Sizes[0], formBrenmar->spBottom->height() - 233 - formBrenmar->spBottom->handleWidth());
  EXPECT_GT(Sizes[0], 200);

  // The current figure of a pane reaches the panel once the selection rests.
  const IFigurePtr Figure = FGame->GetMaster().GetFigure("H001");
  formMaster->GetListView()->SelectFigure(Figure);
  EXPECT_TRUE(WaitUntil(
      [&] { return Stats->DisplayedFigure() && Stats->DisplayedFigure()->GetNum() == "H001"; }));

  formBrenmar->acVertDockStats->trigger();
  EXPECT_EQ(Stats->parentWidget(), formBrenmar->pnRightMain);
  EXPECT_FALSE(Stats->IsWideLayout());
  formBrenmar->acFloatStats->trigger();
  EXPECT_TRUE(Stats->isWindow());
  EXPECT_FALSE(Stats->IsWideLayout());
}

TEST_F(FigureStatsTest, EveryPictureThePanelAsksForIsCarried) {
  std::vector<std::string> Names = {"MKBG1_JPG",  "INA_BMP",      "INA_JPG",    "skull_bmp",
                                    "blank_bmp",  "aqua_bmp",     "flight_bmp", "Arrow1_bmp",
                                    "Arrow2_bmp", "Arrow3_bmp",   "90base_bmp", "180base_bmp",
                                    "MAINICON",   NoFigurePicture};
  for (int I = 0; I < FGame->GetRowCount(); ++I) Names.push_back(FGame->GetRow(I)->GetHeaderPic());
  for (int I = 0; I < FGame->GetExpansionCount(); ++I)
    if (!FGame->GetExpansion(I)->GetLargeImage().empty())
      Names.push_back(FGame->GetExpansion(I)->GetLargeImage());
  for (int I = 0; I < StatAbilityCount; ++I) {
    Names.push_back(FGame->GetAbilityImage(I));
    Names.push_back(StatAbilityDetail(I).ColorPicture);
  }
  // Team pictures are drawings, sharp at twice the size as well.
  std::vector<std::string> Drawn = {"MKBG1_JPG", "MAINICON", NoFigurePicture};
  for (int I = 0; I < FGame->GetFactionCount(); ++I) {
    Names.push_back(MakeResourceName(FGame->GetFactionName(I)) + "_bmp");
    Drawn.push_back(Names.back());
  }
  for (const std::string& Name : Names) {
    if (Name.empty()) continue;  // a power with no picture of its own (arch enemy)
    EXPECT_TRUE(HasPictureResource(Name)) << Name;
    // Drawn pictures come at twice the size too.
    if (std::find(Drawn.begin(), Drawn.end(), Name) != Drawn.end()) {
      EXPECT_TRUE(HasPictureResource(Name + "@2x")) << Name;
    }
  }
  EXPECT_FALSE(ProgramIcon().isNull());
}

TEST_F(FigureStatsTest, HoveringAPowerOrAKnockedOutCellShowsItsRichHint) {
  InstallRichHints(*qApp);
  Show("H001");
  auto Hover = [](QWidget* Target) {
    SendMouse(Target, QEvent::MouseMove, QPoint(5, 5), Qt::NoButton);
    QHelpEvent Help(QEvent::ToolTip, QPoint(5, 5), Target->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(Target, &Help);
    return RichHintWindow();
  };
  TCoolHint* Window = Hover(FPanel->AbilityImages[0]);
  ASSERT_NE(Window, nullptr);
  EXPECT_TRUE(Window->isVisible());
  EXPECT_EQ(Window->Hint().Title, QStringLiteral("  Toughness"));

  TStatsCell* Death = nullptr;
  for (TStatsCell* Cell : VisibleCells(FPanel->pnContent))
    if (HintTag(Cell) == TagDeath) Death = Cell;
  ASSERT_NE(Death, nullptr);
  Window = Hover(Death);
  EXPECT_EQ(Window->Hint().Title, QStringLiteral("Death"));
  EXPECT_TRUE(Window->Hint().Text.contains(QStringLiteral("\"\r\r     -")));

  // A plain hint shows its own text; leaving the control hides the window.
  Window = Hover(FPanel->ImgExpansion);
  EXPECT_TRUE(Window->Hint().Title.isEmpty());
  EXPECT_EQ(Window->Hint().Text, FPanel->ImgExpansion->toolTip());
  QEvent Leave(QEvent::Leave);
  QApplication::sendEvent(FPanel->ImgExpansion, &Leave);
  EXPECT_FALSE(Window->isVisible());
}

// The panel shows the selected figure of the list the player works in, whatever makes the
// other lists rebuild and re-select their rows: start-up, Preferences > Ok, hiding and showing
// the panel, the stats mode button.
TEST_F(WindowTest, ThePanelFollowsTheSelectedFigureOfTheFocusedList) {
  FGame->GetInventory().AddCount("C001", 1);
  FGame->GetInventory().AddCount("I002", 1);
  CreateWindows();
  formBrenmar->RestoreLayout();
  formBrenmar->show();
  formBrenmar->activateWindow();
  ProcessPending();
  TformFigureStats* Stats = formBrenmar->formFigureStats;
  qint64 Clock = 10000;
  Stats->SetClock([&Clock] { return Clock; });
  const auto Displayed = [&] {
    Clock += 1000;
    Stats->aeMainIdle();
    return Stats->DisplayedFigure() ? Stats->DisplayedFigure()->GetNum() : std::string("none");
  };
  const auto Selected = [](TListPane* Pane) {
    const IFigurePtr Figure = Pane->GetListView()->GetSelectedFigure();
    return Figure ? Figure->GetNum() : std::string("none");
  };
  // At start-up the master pane leads the view; its selected row is on the panel.
  EXPECT_EQ(Displayed(), Selected(formMaster));

  const auto Steps = [&](const std::string& Expected) {
    for (int Twice = 0; Twice < 2; ++Twice) {
      WhenModal([](QWidget* Dialog) { static_cast<QDialog*>(Dialog)->accept(); });
      formBrenmar->miPreferences->trigger();
      EXPECT_EQ(Displayed(), Expected) << "after Preferences > Ok";
    }
    formBrenmar->abDetails->click();
    formBrenmar->abDetails->click();
    EXPECT_EQ(Displayed(), Expected) << "after Hide and Show Fig Details";
    formBrenmar->abStats->click();
    EXPECT_EQ(Displayed(), Expected) << "after the stats mode button";
  };
  formMaster->GetListView()->SelectFigure(FGame->GetMaster().GetFigure("H002"));
  EXPECT_EQ(Displayed(), "H002");
  Steps("H002");

  // The player moves to the inventory and picks a figure there.
  QWidget& Grid = formInventory->GetListView()->GetGrid();
  Grid.setFocus();
  ProcessPending();
  // Without a window manager the offscreen window may not take the focus; the main window
  // hears of it as it would of a click.
  if (QApplication::focusWidget() != &Grid) emit qApp->focusChanged(nullptr, &Grid);
  EXPECT_EQ(Displayed(), Selected(formInventory));
  formInventory->GetListView()->SelectFigure(FGame->GetMaster().GetFigure("I002"));
  EXPECT_EQ(Displayed(), "I002");
  Steps("I002");
}
