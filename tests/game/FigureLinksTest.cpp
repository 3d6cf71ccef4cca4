// Figures in relation to other figures: copies, virtual figures, sculpts, arch
// enemies, and the settings-driven highlight colours.
#include <gtest/gtest.h>

#include <string>

#include "GameFixture.h"
#include "game/FigureDef_HC.h"

namespace {

using FigureLinks = GameTest;

// Sets nearly each copied field to a value unlike its default, so a field that Clone forgets shows
// up as a mismatch. The texts and lists fall into three groups: copied, left empty, and shared
// with the original.
TEST_F(FigureLinks, CloneCopiesTheFigureButNotItsPrivateTexts) {
  IFigurePtr F = Loaded(
      "<fig num=\"I060\" name=\"Orig\" sculpt=\"I001\" keywords=\"kw\" archlist=\"I061\" "
      "archfaction=\"3\" vexholmscode=\"vx\" range=\"5\" rangedtargets=\"1\" arc=\"90\" "
      "fixedabilities=\"flight\" faction=\"X-Men\" rank=\"Veteran\">"
      "<tip>T1</tip><tip2>T2</tip2><flavor><line>Fl</line></flavor>"
      "<stats speed=\"9\" charge=\"1\"/><stats speed=\"8\"/></fig>");
  IFigurePtr Other = Fig("<fig num=\"I099\"/>");
  // The virtual figure is added before cloning, so the original already has a list that the copy
  // can be compared with.
  F->AddVirtual("V1", Other);
  IFigurePtr C = F->Clone();
  ASSERT_TRUE(std::dynamic_pointer_cast<TFigureHC>(C));
  EXPECT_EQ(C->GetNum(), "I060");
  EXPECT_EQ(C->GetName(), "Orig");
  EXPECT_EQ(C->GetRank(), 2);
  EXPECT_EQ(C->GetFactions(), F->GetFactions());
  EXPECT_EQ(C->GetFactionText(), "X-Men");
  EXPECT_EQ(C->GetClickCount(), 2);
  EXPECT_EQ(C->GetClickAbilities(0), F->GetClickAbilities(0));
  EXPECT_EQ(C->GetFixedAbilities(), F->GetFixedAbilities());
  EXPECT_EQ(C->GetShownAbilities(), F->GetShownAbilities());
  EXPECT_TRUE(C->GetAllAbilities().Empty());  // until recalculated
  EXPECT_EQ(C->GetRange(), 5);
  EXPECT_EQ(C->GetTargets(), 1);
  EXPECT_EQ(C->GetVexholmsCode(), "vx");
  EXPECT_EQ(C->GetExpansion(), F->GetExpansion());
  EXPECT_EQ(C->GetMount(), F->GetMount());
  EXPECT_EQ(C->GetTip(), "T1");
  EXPECT_EQ(C->GetFlavor(), "Fl");
  // The original has T2 and kw, but the copy gets neither. The sculpt I001 is not registered in
  // this test, so no text borrowed from a sculpt can hide the gap.
  EXPECT_EQ(C->GetTip2(), "");
  EXPECT_EQ(C->GetKeywords(), "");
  EXPECT_EQ(C->GetSculptRef(), "I001");
  // Each figure has its own sculpt list, while the list of virtual figures just below is shared: a
  // virtual figure added through one of the two is seen by the other.
  EXPECT_NE(C->GetSculptFigures(), F->GetSculptFigures());
  EXPECT_EQ(C->GetVirtuals(), F->GetVirtuals());  // the same list object
  // Arch lists and arch factions are read through TFigureHC, hence the cast; archfaction="3" sets
  // bit 3.
  auto HC = std::dynamic_pointer_cast<TFigureHC>(C);
  EXPECT_EQ(HC->GetArchList(), std::dynamic_pointer_cast<TFigureHC>(F)->GetArchList());
  EXPECT_TRUE(HC->GetArchFactions().test(3));

  // A copy's values are its own.
  C->SetName("Copy");
  C->SetPoints(25);
  EXPECT_EQ(F->GetName(), "Orig");
  EXPECT_EQ(C->GetPoints(), 25);

  // Without a sculpt reference the copy names the original as its sculpt.
  IFigurePtr Plain = Fig("<fig num=\"I062\"/>");
  EXPECT_EQ(Plain->Clone()->GetSculptRef(), "I062");
}

// The figures of a sculpt are kept sorted whether they come before or after the list is first
// read, and the list read is the one that takes later figures.
TEST_F(FigureLinks, SculptFiguresStaySortedBeforeAndAfterTheListIsRead) {
  IFigurePtr Head = Fig("<fig num=\"I010\"/>");
  // Added out of order and in mixed case. Sorting ignores case: by byte value i011 would come
  // after I012, not between I010 and I012.
  for (const char* Num : {"I012", "i011", "I010"}) Head->AddSculptFigure(Num);
  const IStringListPtr List = Head->GetSculptFigures();
  EXPECT_EQ(List->GetCommaText(), "I010,i011,I012");
  // I0105 starts with I010 and so follows it, and its fourth character 0 puts it before i011. The
  // insertion must go into the list already handed out, not into a new one.
  Head->AddSculptFigure("I0105");
  EXPECT_EQ(Head->GetSculptFigures(), List);
  EXPECT_EQ(List->GetCommaText(), "I010,I0105,i011,I012");
  // A copy starts with no sculpt figures of its own, although the original has four by now.
  EXPECT_EQ(Head->Clone()->GetSculptFigures()->Count(), 0);
}

// The game-neutral figure cannot make a copy of itself.
class TNeutralFigure : public TFigure {
 public:
  using TFigure::TFigure;
  // Fixed answers that are enough to make the class usable. Clone is not overridden, so the test
  // reaches the one in TFigure.
  int GetRarity() const override { return 0; }
  std::string GetVexholmsCode() const override { return {}; }
  bool GivesCommandRoll() const override { return false; }
  std::string GetRangeText(bool) const override { return {}; }
  TDialCell GetDialCell(const IRow&, int) const override { return {}; }
};

TEST_F(FigureLinks, NeutralCloneWithoutTargetFails) {
  // Built and loaded by hand, because CreateFigure gives a TFigureHC, which can copy itself.
  auto N = std::make_shared<TNeutralFigure>(*FGame);
  N->Load(*XmlParse("<fig num=\"Z1\" name=\"Neutral\"/>"));
  try {
    N->Clone();
    // FAIL records the failure and returns from the test; by default it throws nothing, so the
    // catch below does not swallow it.
    FAIL() << "no error";
  } catch (const std::exception& E) {
    EXPECT_STREQ(E.what(),
                 "Invalid attempt to create base figure class for copying - figuredef must be "
                 "subclassed for this program variant");
  }
  // With a target made by the caller, the neutral class has no object to create and only fills in
  // the one given.
  auto Target = std::make_shared<TNeutralFigure>(*FGame);
  N->Clone(Target);
  EXPECT_EQ(Target->GetName(), "Neutral");
}

// Follows the steps that make a virtual figure: clone, give it a number, set its base, cut its
// dial, then enter it in the base's list.
TEST_F(FigureLinks, VirtualFigureKnowsItsBase) {
  IFigurePtr Base = Loaded("<fig num=\"I070\" name=\"Big\"><stats speed=\"1\"/></fig>");
  IFigurePtr V = Base->Clone();
  // Renumbering comes after cloning. Clone has already stored I070 as the sculpt reference, so the
  // new number V070 does not change it.
  V->SetNum("V070");
  V->SetBase(Base);
  V->StartAtClick(1);
  Base->AddVirtual("V070", V);
  EXPECT_EQ(V->GetBase(), Base);
  EXPECT_EQ(V->GetSculptRef(), "I070");
  ASSERT_TRUE(Base->GetVirtuals());
  EXPECT_EQ(Base->GetVirtuals()->Count(), 1);
  EXPECT_EQ(IntfAs<IFigure>(Base->GetVirtuals()->GetIntf(0)), V);
  // The virtual figure does not keep its base alive.
  std::weak_ptr<IFigure> WeakBase = Base;
  // The registry and the local variable hold the owning references to the base, so both must go
  // before it can expire. The base owns V through its list, and an owning reference back would
  // make a cycle that keeps both alive.
  AllFigures()->Clear();
  Base.reset();
  EXPECT_TRUE(WeakBase.expired());
  // Once the base is gone, GetBase answers with the figure itself rather than null, the same
  // answer a figure without a base gives.
  EXPECT_EQ(V->GetBase(), V);
}

TEST_F(FigureLinks, SculptFallbacksAndSearchText) {
  IFigurePtr Sculpt = Loaded(
      "<fig num=\"H001\" name=\"Stone Fist\" rank=\"Rookie\" keywords=\"rock\">"
      "<tip>Hit hard.</tip><flavor><line>Old.</line></flavor></fig>");
  // This figure has no texts of its own and takes them from H001. H003 has its own tip and
  // keywords, and H004 points to a number that is not registered.
  IFigurePtr User =
      Loaded("<fig num=\"H002\" name=\"Stone Fist\" rank=\"Veteran\" sculpt=\"H001\"/>");
  IFigurePtr Owner = Loaded(
      "<fig num=\"H003\" name=\"Other\" sculpt=\"H001\" keywords=\"own \"><tip>Mine.</tip></fig>");
  IFigurePtr Lost = Loaded("<fig num=\"H004\" name=\"Lost\" sculpt=\"H999\"/>");
  // The sculpt name is set by hand, since loading does not fill it in. It has to be set before the
  // first GetSearchText, whose result is kept.
  for (const IFigurePtr& F : {Sculpt, User, Owner, Lost}) F->SetSculptName("Stone Fist");

  EXPECT_EQ(User->GetTip(), "Hit hard.");
  EXPECT_EQ(User->GetFlavor(), "Old.");
  EXPECT_EQ(User->GetTip2(), "");
  EXPECT_EQ(Owner->GetTip(), "Mine.");
  EXPECT_EQ(Lost->GetTip(), "");

  // The search text is keywords, rank, name and number in lower case. The sculpt name follows only
  // where it differs from the figure's name: H003 is called Other, so stone fist is added, while
  // H002 has the same name and does not repeat it.
  EXPECT_EQ(Sculpt->GetSearchText(), "rock rookie stone fist h001");
  EXPECT_EQ(User->GetSearchText(), "rock veteran stone fist h002");
  // The keywords are borrowed from the sculpt and come back with a trailing space, which the
  // sculpt's own value in the XML does not have.
  EXPECT_EQ(User->GetKeywords(), "rock ");
  EXPECT_EQ(Owner->GetSearchText(), "own limited edition other h003 stone fist");
  EXPECT_EQ(Lost->GetSearchText(), "limited edition lost h004 stone fist");
  User->SetName("Renamed");
  EXPECT_EQ(User->GetSearchText(), "rock veteran stone fist h002");  // cached
}

// L1 and L2 name each other and L3 names itself. A text lookup that just followed the reference
// would not end; here it has to stop and give an empty text.
TEST_F(FigureLinks, SculptReferencesInALoopEndWithoutAnswer) {
  IFigurePtr A = Loaded("<fig num=\"L1\" sculpt=\"L2\"/>");
  IFigurePtr B = Loaded("<fig num=\"L2\" sculpt=\"L1\"/>");
  EXPECT_EQ(A->GetTip(), "");
  EXPECT_EQ(B->GetFlavor(), "");
  IFigurePtr Self = Loaded("<fig num=\"L3\" sculpt=\"L3\"/>");
  EXPECT_EQ(Self->GetTip2(), "");
}

TEST_F(FigureLinks, ArchEnemies) {
  // These two are only created, not registered: IsArchEnemyOf gets the other figure itself and
  // needs no lookup by number.
  IFigurePtr XMan = Fig("<fig num=\"I080\" faction=\"X-Men\"/>");
  IFigurePtr Brother = Fig("<fig num=\"I081\" faction=\"Brotherhood\"/>");
  struct TCase {
    std::string Attributes;
    bool VersusXMan, VersusBrother;
  };
  // The cases show 24 as the table index of X-Men and 3 as that of Brotherhood. A list may hold
  // several indexes, but 024 is not taken for 24. The archenemy text matches neither figure, as it
  // names nobody by index or number.
  const std::vector<TCase> Cases = {
      {"archfaction=\"24\"", true, false},
      {"archfaction=\"3,24\"", true, true},
      {"archfaction=\"X-Men,Brotherhood\"", false, false},  // names are not indexes
      {"archfaction=\"25,-1,024\"", false, false},
      {"archlist=\"I081\"", false, true},
      {"archlist=\"i080\"", false, false},  // numbers compare exactly
      {"archenemy=\"Magnet Lord\"", false, false},
      {"", false, false},
  };
  for (const TCase& C : Cases) {
    IFigurePtr F = Fig("<fig num=\"I082\" " + C.Attributes + "/>");
    EXPECT_EQ(F->IsArchEnemyOf(*XMan), C.VersusXMan) << C.Attributes;
    EXPECT_EQ(F->IsArchEnemyOf(*Brother), C.VersusBrother) << C.Attributes;
  }
}

TEST_F(FigureLinks, HighlightColoursFollowTheSettings) {
  IFigurePtr Vet = Fig("<fig num=\"I090\" rank=\"Veteran\" faction=\"Avengers,X-Men\"/>");
  auto Config = GetConfig();
  // By rank (the default mode): the descriptor colour on white.
  EXPECT_EQ(Vet->GetForeground(), 0x0000BFu);
  EXPECT_EQ(Vet->GetBackground(), 0xFFFFFFu);
  // The stored text is a hexadecimal number after a dollar sign. The same figure shows the new
  // colour at once, so a colour is looked up on each call and not kept in the figure.
  Config->WriteString("preferences", "cbbackground-Veteran", "$00FF00");
  EXPECT_EQ(Vet->GetBackground(), 0x00FF00u);
  // By faction: the last faction of the set decides.
  Config->SetHighlightMode(0);
  Config->WriteInteger("preferences", "cbforeground-Avengers", 0x111111);
  Config->WriteInteger("preferences", "cbforeground-X-Men", 0x222222);
  EXPECT_EQ(Vet->GetForeground(), 0x222222u);
  // No background was stored for a faction, so it is white again; the green stored for Veteran
  // counts only in the mode by rank.
  EXPECT_EQ(Vet->GetBackground(), 0xFFFFFFu);
  // A mode that is neither of the two gives black on white, although colours for the rank and for
  // both factions are stored by now.
  Config->SetHighlightMode(7);
  EXPECT_EQ(Vet->GetForeground(), 0u);
  EXPECT_EQ(Vet->GetBackground(), 0xFFFFFFu);
}

}  // namespace
