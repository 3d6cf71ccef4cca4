/*
 * Builds the pane in which figures are marked as wanted or offered, on top of what TListPane
 * provides. The constructor makes the actions first, then the name box, header buttons and context
 * menu that use them, and last the list view, which is handed the menu. The four counting actions
 * meet in Count, which passes a direction and a scope to the list view. UpdateActions follows the
 * selection. StartTradeTutorial gathers the controls its lessons point at and sends them out by
 * signal; it does not run the tutorial itself.
 */
#include "ui/formTradeDef.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <vector>

#include "game/FigureDef.h"
#include "game/GlobalSingletons.h"
#include "lists/FigureListDef.h"
#include "ui/formFigureListFilterDef.h"
#include "ui/platform/TextConvert.h"

TformTrade::TformTrade(QWidget* Parent)
    : TListPane(QStringLiteral("formTrade"), QStringLiteral("  Trade"), Parent) {
  // The hints are the ones the program has always shown on these buttons.
  acTradeAll = NewAction(QStringLiteral("acTradeAll"), QStringLiteral("Trade all"),
                         QStringLiteral("I want more of this figure (-)"));
  acLess = NewAction(QStringLiteral("acLess"), QStringLiteral("I'll tr&ade"),
                     QStringLiteral("I want more of this figure (-)"));
  acWantAll = NewAction(QStringLiteral("acWantAll"), QStringLiteral("Want All"),
                        QStringLiteral("I'll trade this figure (+)"));
  acMore = NewAction(QStringLiteral("acMore"), QStringLiteral("I &want"),
                     QStringLiteral("I'll trade this figure (+)"));
  acShowStats =
      NewAction(QStringLiteral("miShowStats"), QStringLiteral("Show Figure Statistics"), QString());
  // The first argument is the direction, the second the scope: (false, true) steps every listed
  // figure down, (true, false) steps the selected one up.
  connect(acTradeAll, &QAction::triggered, this, [this] { Count(false, true); });
  connect(acLess, &QAction::triggered, this, [this] { Count(false, false); });
  connect(acWantAll, &QAction::triggered, this, [this] { Count(true, true); });
  connect(acMore, &QAction::triggered, this, [this] { Count(true, false); });
  connect(acShowStats, &QAction::triggered, this, &TListPane::FigureStatsShowRequested);

  // The list and its folder are passed as functions, so the game is asked for them at each call
  // and not once when the pane is built.
  cbTrade = AddNameBox({QStringLiteral("cbTrade"), QStringLiteral("Enter new trade name:"),
                        []() -> TFigList& { return GetGame().GetTrade(); },
                        [] { return GetGame().GetTradeFolder(); }, false,
                        [](const std::string& Name) { GetGame().OpenTrade(Name); },
                        QStringLiteral("trade list")});
  AddReportButton(QStringLiteral("Generate Inventory Report"));
  auto* TutorialAction = NewAction(QStringLiteral("acTutorial"), QStringLiteral("?"),
                                   QStringLiteral("Trades tutorial"));
  connect(TutorialAction, &QAction::triggered, this, &TformTrade::StartTradeTutorial);
  sbTutorial = AddHeaderButton(QStringLiteral("sbTutorial"), TutorialAction, false);
  // The button shows a bare "?", which tells a screen reader nothing, so the hint serves as its
  // accessible name.
  sbTutorial->setAccessibleName(TutorialAction->toolTip());
  FHeaderLayout->addStretch();
  btTradeAll = AddHeaderButton(QStringLiteral("btTradeAll"), acTradeAll, false);
  btWantAll = AddHeaderButton(QStringLiteral("btWantAll"), acWantAll, false);
  btTrade = AddHeaderButton(QStringLiteral("btTrade"), acLess, false);
  btWant = AddHeaderButton(QStringLiteral("btWant"), acMore, false);

  pmTrade = new QMenu(this);
  pmTrade->setObjectName(QStringLiteral("pmTrade"));
  // The menu shares its action objects with the header buttons, so enabling or disabling one in
  // UpdateActions shows in both places.
  pmTrade->addActions({acLess, acMore});
  pmTrade->addSeparator();
  pmTrade->addActions({acTradeAll, acWantAll});
  pmTrade->addSeparator();
  pmTrade->addActions({acSave, acNew});
  pmTrade->addSeparator();
  pmTrade->addAction(acShowStats);

  BuildListView(
      GetGame().GetTrade(), true, [this] { emit FigureStatsShowRequested(); }, QString(), pmTrade,
      "tradelistview");
}

// A figure has one signed number, above zero for wants and below for offers, so wanting is a step
// up and offering a step down, and the two cancel out. The list view must already be built.
void TformTrade::Count(bool Want, bool AllListed) {
  const TCountStep Step = Want ? TCountStep::More : TCountStep::Less;
  // Trade all and Want all are one step of the list's history; a single figure is described
  // by what it did.
  if (AllListed)
    FListView->StepListedCounts(Step, Want ? "Want All" : "Trade All");
  else
    FListView->StepSelectedCount(Step);
}

void TformTrade::UpdateActions() {
  // Without a list view or a selected figure, the two single-figure actions are off. Trade All and
  // Want All work on the listed figures and need no selection, so they are not set here.
  const bool Selected = FListView && FListView->GetSelectedFigure() != nullptr;
  TListPane::UpdateActions();
  acLess->setEnabled(Selected);
  acMore->setEnabled(Selected);
}

// The filter panel's controls are looked up by object name. Renaming one there still compiles but
// leaves its pointer null here, and the lesson then goes out without its control.
void TformTrade::StartTradeTutorial() {
  QWidget* Filter = FListView->GetFilterPanel();
  QWidget* ClearButton =
      Filter ? Filter->findChild<QPushButton*>(QStringLiteral("btClearFilters")) : nullptr;
  QWidget* MyTrades = Filter ? Filter->findChild<QWidget*>(QStringLiteral("cbMyTrades")) : nullptr;
  QWidget* CountLabel = nullptr;
  QWidget* CountOperator = nullptr;
  if (Filter) {
    if (IAttributePtr CountAttr = GetGame().FindAttributeByKind(akCount)) {
      // The Count filter's controls carry the attribute's XML name behind a prefix: a name of
      // "count" would lead to "lbcount" and "btcount".
      const QString Xml = ToQString(CountAttr->GetXml());
      CountLabel = Filter->findChild<QWidget*>(QStringLiteral("lb") + Xml);
      CountOperator = Filter->findChild<QWidget*>(QStringLiteral("bt") + Xml);
    }
  }
  // The order matters: Trade All marks every listed figure, so the lessons that narrow the list to
  // spares come before it. The two pointers ending each lesson are the controls it is about, null
  // where there is none.
  const std::vector<TTutorialLesson> Lessons = {
      {QStringLiteral("Welcome to the Trade Manager"),
       QStringLiteral("The trade manager keeps track of the figures you want and the figures "
                      "you are willing to trade away. Every figure can get a want value and a "
                      "trade value; bring this list to a trade night and you know at a glance "
                      "what to ask for and what to offer."),
       nullptr, nullptr},
      {QStringLiteral("Creating your trade list"),
       QStringLiteral("Click the New button, type a name for your trade list and press Enter. "
                      "The list is created empty and saved at once."),
       sbNew, nullptr},
      {QStringLiteral("Populating your trade list (setting up)"),
       QStringLiteral("Open the filter panel with the thin button at the left of the list, then "
                      "click Clear Filters, so that every figure of the game is listed."),
       ClearButton, nullptr},
      {QStringLiteral("Populating your trade list (filtering to tradeables)"),
       QStringLiteral("Turn on the numeric filter of the Count column, choose \">\" and enter "
                      "a threshold, for example 1. Now only the figures you own more of than "
                      "that are listed: your spares."),
       CountLabel, CountOperator},
      {QStringLiteral("Populating your trade list (adding lotsa trades)"),
       QStringLiteral("Click \"Trade All\" to mark every listed figure as one you will trade."),
       btTradeAll, nullptr},
      {QStringLiteral("Populating your trade list (adding just one trade)"),
       QStringLiteral("To offer a single figure, select it in the list and click \"I'll trade\". "
                      "Each click offers one more."),
       btTrade, nullptr},
      {QStringLiteral("Populating your want list"),
       QStringLiteral("Wants work the same way with \"Want All\" and \"I want\". A want and a "
                      "trade of the same figure cancel each other out."),
       btWantAll, btWant},
      {QStringLiteral("Filtering to your wish list"),
       QStringLiteral("Check \"My Trades\" in the filter panel to list only the figures that "
                      "have a want or a trade value."),
       MyTrades, nullptr},
  };
  // Lessons is a local passed by reference, so a receiver that needs it after its slot returns has
  // to copy it.
  emit TutorialRequested(Lessons);
}
