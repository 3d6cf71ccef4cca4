/*
 * Opens the preferences dialog, works its controls from a callback while it is modal, and compares
 * the settings before and after. Colours are kept per item and highlight mode, where mode 0 is by
 * faction and mode 1 by rank. The dialog writes mode and colours to the settings as they are
 * chosen, so Cancel has to put the old ones back, while Ok keeps them and has the panes repaint.
 */
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "WindowFixture.h"
#include "ui/formPreferencesDef.h"
#include "ui/platform/ColorButton.h"
#include "ui/platform/ColorConvert.h"

namespace {

class PreferencesTest : public WindowTest {
 protected:
  static std::uint32_t Fore(int Item, int Mode) { return GetConfig()->GetForeground(Item, Mode); }
  static std::uint32_t Back(int Item, int Mode) { return GetConfig()->GetBackground(Item, Mode); }
};

// Red is in the lowest byte and blue in the highest, so 0x808000 is equal blue and green without
// red.
constexpr std::uint32_t Red = 0x0000FF;
constexpr std::uint32_t Teal = 0x808000;

}  // namespace

TEST_F(PreferencesTest, CancelLeavesModeAndColoursAsTheyWere) {
  GetConfig()->SetHighlightMode(0);
  GetConfig()->WriteInteger("preferences", "cbforeground-" + FGame->GetFactionName(1),
                            static_cast<int>(Teal));
  // Taken before the dialog opens, to compare with after Cancel.
  const std::uint32_t RankFore = Fore(1, 1);
  TformPreferences Dialog;
  EXPECT_EQ(Dialog.PageControl1->currentWidget(), Dialog.tsUpdates);
  WhenModal([&](QWidget*) {
    EXPECT_TRUE(Dialog.rbFaction->isChecked());
    EXPECT_EQ(Dialog.lbFactionRank->count(), FGame->GetFactionCount());
    Dialog.rbRank->click();
    EXPECT_EQ(GetConfig()->GetHighlightMode(), 1);
    EXPECT_EQ(Dialog.lbFactionRank->item(0)->text(), QString::fromStdString(FGame->GetRankName(0)));
    // Row 1 in rank mode makes the colour chosen next go to Fore(1, 1).
    Dialog.lbFactionRank->setCurrentRow(1);
    Dialog.cbForeground->ChooseColor(ToQColor(Red));
    EXPECT_EQ(Fore(1, 1), Red) << "a chosen colour is in the settings at once";
    Dialog.PageControl1->setCurrentWidget(Dialog.tsRowHighlighting);
    Dialog.btCancel->click();
  });
  EXPECT_FALSE(Dialog.ExecutePreferences());
  EXPECT_EQ(GetConfig()->GetHighlightMode(), 0);
  EXPECT_EQ(Fore(1, 1), RankFore);
  EXPECT_EQ(Fore(1, 0), Teal);
  // The next opening shows the page last shown.
  WhenModal([&](QWidget*) {
    EXPECT_EQ(Dialog.PageControl1->currentWidget(), Dialog.tsRowHighlighting);
    Dialog.reject();
  });
  EXPECT_FALSE(Dialog.ExecutePreferences());
}

TEST_F(PreferencesTest, DefaultResetsOnlyTheShownModeAndOkRepaintsThePanes) {
  CreateWindows();
  GetConfig()->WriteInteger("preferences", "cbbackground-" + FGame->GetFactionName(0),
                            static_cast<int>(Teal));
  GetConfig()->WriteInteger("preferences", "cbbackground-" + FGame->GetRankName(0),
                            static_cast<int>(Red));
  GetConfig()->SetHighlightMode(1);
  const bool Updates = GetConfig()->GetCheckForUpdates();
  int Repaints = 0;
  std::string ID;
  // Counts how often the master pane's rows are told to change; Ok must cause exactly one such
  // call.
  formMaster->GetListView()->GetMap().GetRowListeners()->AddListener(ID,
                                                                     [&](TObject*) { ++Repaints; });

  TformPreferences& Dialog = *formBrenmar->formPreferences;
  ASSERT_TRUE(formBrenmar->miPreferences->isEnabled());
  WhenModal([&](QWidget*) {
    EXPECT_TRUE(Dialog.rbRank->isChecked());
    EXPECT_EQ(Dialog.cbBackground->Color(), ToQColor(Red));
    Dialog.btDefaultToRowBands->click();
    EXPECT_EQ(Dialog.cbBackground->Color(), ToQColor(FGame->GetRankBackground(0)));
    Dialog.cbUpdates->click();
    Dialog.btOk->click();
  });
  formBrenmar->miPreferences->trigger();
  EXPECT_EQ(Back(0, 1), FGame->GetRankBackground(0));
  // The faction colour of the same item keeps its stored value, since only rank mode was shown
  // when the defaults were set.
  EXPECT_EQ(Back(0, 0), Teal);
  EXPECT_EQ(GetConfig()->GetCheckForUpdates(), !Updates);
  EXPECT_EQ(Repaints, 1);
}
