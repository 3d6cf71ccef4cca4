/*
 * Shows the filters of a figure list as a scrolling column of groups and hands the player's
 * changes to the attached map. Input runs from a control's signal or the event filter to a setter
 * of FMap. The other way, LoadControls copies the map's state into the controls while FAttaching
 * is set, which makes their handlers return early. AttachMap ties the panel to a map and builds
 * the numeric rows for it; until then the handlers find no map and do nothing. Group order and
 * collapsed groups are kept in the configuration under the map's section.
 */
#include "ui/formFigureListFilterDef.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QToolButton>
#include <QToolTip>
#include <algorithm>

#include "core/CollectionUtils.h"
#include "core/UpdateBracket.h"
#include "core/config.h"
#include "game/GameDescriptor.h"
#include "game/GlobalSingletons.h"
#include "lists/FigureListDef.h"
#include "lists/FigureListMapClear.h"
#include "lists/FigureListMapDef.h"
#include "lists/SetCompletion.h"
#include "ui/platform/CheckListBox.h"
#include "ui/platform/CollapsibleGroup.h"
#include "ui/platform/ColorConvert.h"
#include "ui/platform/Pictures.h"
#include "ui/platform/TextConvert.h"

namespace {

// The pixel layout of the panel at its narrowest. FitWidth adds the same extra width to groups,
// lists and rows, so the widths here are lower bounds.
constexpr int GroupLeft = 6;
constexpr int GroupWidth = 157;
constexpr int ListLeft = 6;
constexpr int ListWidth = 145;
// Room right of the groups for the vertical scroll bar.
constexpr int RightMargin = 24;
constexpr int GroupGap = 4;
// Counted from the top of the name edit: the edit is 22 high, which leaves 26 - 22 = 4 pixels
// before the first group, the same as GroupGap.
constexpr int MaskToGroups = 26;

using TMapBracket = TUpdateBracket<TFigureListMap>;

// Hints keep the line breaks of their stored form; a tool tip breaks at "\n" alone.
QString HintText(const char* Text) {
  return QString::fromLatin1(Text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Holds a %1 placeholder, so it goes through arg() before it is shown. The columns list has a hint
// of its own, because a double click selects nothing there.
const char* const SelectionHint =
    "Right click for advanced selection options\r\n  \r\n  or\r\n\r\nDouble click to rapidly "
    "select just one %1 to filter for\r\n";

// A picture of the program by name; a faction's resource carries "_bmp" after its image name.
const QPixmap* Picture(const std::string& Name) {
  // The plain name is tried before the suffixed one. The result is null for an empty name or when
  // neither picture exists, so callers test it before drawing.
  if (Name.empty()) return nullptr;
  if (const QPixmap* Found = FindTransparentPixmap(Name)) return Found;
  return FindTransparentPixmap(Name + "_bmp");
}

// Scales down (never up) to fit a box, keeping the proportions.
QSize FitInto(const QSize& Size, int Width, int Height) {
  // A picture of 46 x 14 in a box of 23 x 14 becomes 23 x 7; one of 10 x 10 fits already and is
  // returned unchanged.
  if (Size.width() <= Width && Size.height() <= Height) return Size;
  return Size.scaled(Width, Height, Qt::KeepAspectRatio);
}

// In a row 17 high, a picture 14 high starts (17 - 14) / 2 = 1 pixel below the top. A picture
// higher than the row gets a negative offset and sticks out above and below.
int CenteredTop(const QRect& Rect, int Height) { return Rect.top() + (Rect.height() - Height) / 2; }

void DrawItemText(QPainter& Painter, const QRect& Rect, int Left, const QString& Text) {
  // right() is the last pixel inside the rectangle, so this width leaves that one column free at
  // the right edge.
  const QRect TextRect(Left, Rect.top(), Rect.right() - Left, Rect.height());
  if (TextRect.width() <= 0) return;
  Painter.drawText(TextRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   Painter.fontMetrics().elidedText(Text, Qt::ElideRight, TextRect.width()));
}

// The name mask's two-blank clear: a blank typed after a blank.
bool ClearsMask(const QString& Text, const QString& Typed) {
  // Looks at the text as it was before the key, since the event filter sees the press first. With
  // "elf " in the edit a blank clears it; with "elf" the blank is typed as usual. The end of the
  // text counts, not the cursor's place.
  return Typed == QStringLiteral(" ") && !Text.isEmpty() && Text.endsWith(QChar(' '));
}

// The operator button shows "<", "=" or ">"; read aloud it says what it compares.
void SetOperator(const TformFigureListFilter::TNumericFilterRow& Row, const QString& Caption) {
  Row.Operator->setText(Caption);
  const QString Meaning = Caption == QStringLiteral("<")   ? QStringLiteral("less than")
                          : Caption == QStringLiteral("=") ? QStringLiteral("equal to")
                                                           : QStringLiteral("more than");
  Row.Operator->setAccessibleName(Row.Label->text() + QStringLiteral(": ") + Meaning);
}

// Steps from "<" to "=" to ">" and back to "<"; an unknown caption also leads to "<". Three steps
// from any caption therefore pass through all three operators, which the loop in SetPointsLimit
// builds on.
QString NextOperator(const QString& Caption) {
  if (Caption == QStringLiteral("<")) return QStringLiteral("=");
  if (Caption == QStringLiteral("=")) return QStringLiteral(">");
  return QStringLiteral("<");
}

}  // namespace

// Builds what does not depend on a map. The numeric rows wait for AttachMap, because the map
// decides which attributes apply. NewGroup appends to FGroups, so the order of creation here is
// the default order of the groups for a player who has stored none.
TformFigureListFilter::TformFigureListFilter(QWidget* Parent)
    : QScrollArea(Parent),
      pnClient(new QWidget()),
      btClearFilters(new QPushButton(QStringLiteral("Clear Filters"), pnClient)),
      lbName(new QLabel(QStringLiteral("Name Mask"), pnClient)),
      edNameMask(new QLineEdit(pnClient)),
      puSelection(new QMenu(this)) {
  setObjectName(QStringLiteral("formFigureListFilter"));
  // LayoutGroups and FitWidth read this width, so it is set before either can run.
  FGroupWidth = GroupWidth;
  pnClient->setObjectName(QStringLiteral("pnClient"));
  btClearFilters->setObjectName(QStringLiteral("btClearFilters"));
  lbName->setObjectName(QStringLiteral("lbName"));
  edNameMask->setObjectName(QStringLiteral("edNameMask"));
  puSelection->setObjectName(QStringLiteral("puSelection"));
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // LayoutGroups and FitWidth size pnClient themselves; a resizable widget would be stretched by
  // the scroll area and lose that size.
  setWidgetResizable(false);
  pnClient->setAutoFillBackground(true);
  pnClient->setBackgroundRole(QPalette::Dark);

  const int Line = QFontMetrics(lbName->font()).height();
  btClearFilters->setGeometry(GroupLeft, 6, GroupWidth, 25);
  lbName->setGeometry(GroupLeft, 35, 153, Line);
  // The rest of the column hangs on the line height: at 16 pixels the edit sits at 35 + 16 + 2 =
  // 53, and LayoutGroups puts the first group at 53 + 26 = 79.
  edNameMask->setGeometry(GroupLeft, 35 + Line + 2, 153, 22);
  lbName->setBuddy(edNameMask);
  edNameMask->setToolTip(HintText(
      "Use this to filter by:\r\n  Figure name\r\n  Figure rank\r\n  Figure id\r\n\r\nUseful "
      "shortcuts are:\r\n  Hit <space><space> to clear this filter\r\n  Hit + to increment "
      "selected figure's count\r\n  Hit - to decrement selected figure's count"));
  edNameMask->installEventFilter(this);
  connect(edNameMask, &QLineEdit::textChanged, this, [this](const QString& Text) {
    if (!FAttaching && FMap) FMap->SetNameMask(FromQString(Text));
  });
  connect(btClearFilters, &QPushButton::clicked, this, &TformFigureListFilter::ClearFilters);

  // This comes before the other groups, so the general filters head the default order, and it
  // creates cbVirtual, which is shown or hidden further down.
  BuildNumerics();
  pnFactions = NewGroup("pnFactions", QStringLiteral("Factions"));
  cbFactions = NewList(pnFactions, "cbFactions", true, 14);
  pnAbilities = NewGroup("pnAbilities", QStringLiteral("Abilities"));
  // The abilities list has no check boxes, because an ability has three states: free, required or
  // excluded. DrawItem paints the state box from the map's two ability sets, so the list holds no
  // state that could differ from the map.
  cbAbilities = NewList(pnAbilities, "cbAbilities", false, 16);
  pnRank = NewGroup("pnRank", QStringLiteral("Rank"));
  cbRank = NewList(pnRank, "cbRank", true, 13);
  pnMounted = NewGroup("pnMounted", QStringLiteral("Base Type"));
  cbMounted = NewList(pnMounted, "cbMounted", true, 13);
  pnExpansions = NewGroup("pnExpansions", QStringLiteral("Expansion"));
  cbExpansion = NewList(pnExpansions, "cbExpansion", true, 14);
  pnColumns = NewGroup("pnColumns", QStringLiteral("Columns"));
  cbColumns = NewList(pnColumns, "cbColumns", true, 13);

  cbExpansion->setToolTip(HintText(SelectionHint).arg(QStringLiteral("expansion")));
  cbRank->setToolTip(HintText(SelectionHint).arg(QStringLiteral("rank")));
  cbMounted->setToolTip(HintText(SelectionHint).arg(QStringLiteral("rank")));
  cbColumns->setToolTip(
      HintText("Right click for advanced selection options\r\n\r\n  or\r\n\r\nHold down the "
               "control key and up or down to reorder columns"));
  cbAbilities->installEventFilter(this);
  cbColumns->installEventFilter(this);

  // The abilities by display name, letter case ignored; each item keeps its table index.
  std::vector<int> Abilities(StatAbilityCount);
  for (int A = 0; A < StatAbilityCount; ++A) Abilities[static_cast<std::size_t>(A)] = A;
  const auto Name = [](int A) { return ToQString(StatAbilityDetail(A).DisplayName); };
  // Being stable, the sort leaves names that differ by letter case alone in the order of the
  // table.
  std::stable_sort(Abilities.begin(), Abilities.end(),
                   [&](int X, int Y) { return Name(X).compare(Name(Y), Qt::CaseInsensitive) < 0; });
  // Read aloud, a required ability is checked, an excluded one half checked.
  cbAbilities->OnItemState = [this](int Index) {
    const int Ability = cbAbilities->Data(Index);
    if (FMap && FMap->GetIncludeAbilities().Contains(Ability))
      return TCheckListBox::TItemState{Qt::Checked, QStringLiteral("Required")};
    if (FMap && FMap->GetExcludeAbilities().Contains(Ability))
      return TCheckListBox::TItemState{Qt::PartiallyChecked, QStringLiteral("Excluded")};
    return TCheckListBox::TItemState{};
  };
  for (int A : Abilities) cbAbilities->AddItem(Name(A), A);

  // Two lists are not in this loop: the abilities have no checks to toggle, and the columns carry
  // an order that a set would lose, so they go through HandOverColumns.
  for (TCheckListBox* List : {cbFactions, cbRank, cbMounted, cbExpansion})
    connect(List, &TCheckListBox::CheckToggled, this, [this, List] { HandOverSet(List); });
  connect(cbColumns, &TCheckListBox::CheckToggled, this, [this] { HandOverColumns(); });

  QAction* Only = puSelection->addAction(QStringLiteral("Select this item &Only"));
  puSelection->setDefaultAction(Only);
  connect(Only, &QAction::triggered, this, &TformFigureListFilter::SelectOnly);
  connect(puSelection->addAction(QStringLiteral("Select All")), &QAction::triggered, this,
          &TformFigureListFilter::SelectAll);
  connect(puSelection->addAction(QStringLiteral("Select None")), &QAction::triggered, this,
          &TformFigureListFilter::SelectNone);
  connect(puSelection->addAction(QStringLiteral("Invert Selection")), &QAction::triggered, this,
          &TformFigureListFilter::InvertSelection);

  // Hiding the switch outright also makes isHidden() true, and by that BuildNumericRows closes the
  // gap it would leave.
  cbVirtual->setVisible(GetGame().HasVirtualFigures());
  // A control that takes the focus, by Tab or by a shortcut, scrolls into sight: the keyboard
  // never works on a control the player cannot see.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* Now) {
    // focusChanged reports every focus change in the application, so the test on pnClient drops
    // widgets elsewhere. Now is null when no widget of the application has the focus.
    if (Now && pnClient->isAncestorOf(Now)) ensureWidgetVisible(Now, 0, GroupGap);
  });
  // Heights come first, places second: LayoutGroups stacks the groups by their height(), which
  // FitGroup has to set before.
  for (TCollapsibleGroup* Group : FGroups) FitGroup(Group);
  LayoutGroups();
  // pnClient was created without a parent; from here the scroll area owns it and deletes it.
  setWidget(pnClient);
  resize(GroupLeft + GroupWidth + RightMargin, 400);
}

// The listener is dropped while the panel is still whole. The map itself is not owned here and is
// merely let go.
TformFigureListFilter::~TformFigureListFilter() { DetachMap(); }

// The object name is also the configuration key for the group's collapsed state and its entry in
// the stored group order. Renaming a group therefore drops what players have stored for it.
TCollapsibleGroup* TformFigureListFilter::NewGroup(const char* Name, const QString& Title) {
  auto* Group = new TCollapsibleGroup(QString::fromLatin1(Name), Title, pnClient);
  Group->setFixedWidth(GroupWidth);
  connect(Group, &TCollapsibleGroup::CollapseClicked, this, [this, Group] { ToggleGroup(Group); });
  connect(Group, &TCollapsibleGroup::MoveClicked, this,
          [this, Group](int Step) { MoveGroup(Group, Step); });
  FGroups.push_back(Group);
  return Group;
}

// ItemHeight is a wish that the font can raise: with text 17 high, a wish of 13 becomes 18, while
// with text 11 high it stays 13. Drawing goes back to DrawItem, which tells the lists apart by
// their pointer.
TCheckListBox* TformFigureListFilter::NewList(TCollapsibleGroup* Group, const char* Name,
                                              bool Checks, int ItemHeight) {
  auto* List = new TCheckListBox(Checks, Group);
  List->setObjectName(QString::fromLatin1(Name));
  List->setAccessibleName(Group->Title()->text());
  // Items are never lower than a line of text, so no text is cut at the bottom.
  List->SetItemHeight(std::max(ItemHeight, QFontMetrics(List->font()).height() + 1));
  List->move(ListLeft, Group->TitleHeight());
  List->setFixedWidth(ListWidth);
  List->OnDrawItem = [this, List](QPainter& Painter, int Index, const QRect& Rect, bool Selected) {
    DrawItem(List, Painter, Index, Rect, Selected);
  };
  // An item view receives mouse and tool tip events on its viewport, so the filter sits there.
  // Keys go to the list itself, which is why the abilities and columns lists get a second filter
  // in the constructor.
  List->viewport()->installEventFilter(this);
  return List;
}

void TformFigureListFilter::BuildNumerics() {
  pnNumerics = NewGroup("pnNumerics", QStringLiteral("General Filters"));
  cbGroup = new QCheckBox(QStringLiteral("Group by Sculpture"), pnNumerics);
  cbVirtual = new QCheckBox(QStringLiteral("Show Virtual Figs"), pnNumerics);
  cbMyTrades = new QCheckBox(QStringLiteral("My Trades"), pnNumerics);
  cbGroup->setObjectName(QStringLiteral("cbGroup"));
  cbVirtual->setObjectName(QStringLiteral("cbVirtual"));
  cbMyTrades->setObjectName(QStringLiteral("cbMyTrades"));
  cbMissing = new QCheckBox(QStringLiteral("Missing Only"), pnNumerics);
  cbMissing->setObjectName(QStringLiteral("cbMissing"));
  cbMissing->setToolTip(QStringLiteral("Only the figures the inventory lacks"));
  cbGroup->setToolTip(
      QStringLiteral("Group all figures by the sculpt, and only show each sculpt once"));
  cbVirtual->setToolTip(
      QStringLiteral("Display virtual figures - virtual figures are the "
                     "variable cost start positions of actual figures"));
  // A line is at least 15 pixels high and grows with the height the style wants for a check box.
  const int Step = std::max(15, cbGroup->sizeHint().height());
  int Top = pnNumerics->TitleHeight();
  for (QCheckBox* Box : {cbGroup, cbVirtual, cbMyTrades}) {
    Box->setGeometry(6, Top, ListWidth, Step);
    Top += Step;
  }
  // The fourth line, right below the three placed by the loop. These places are provisional:
  // BuildNumericRows moves the switches again once a map has told which of them apply.
  cbMissing->setGeometry(6, Top, ListWidth, Step);
  connect(cbGroup, &QCheckBox::toggled, this, [this](bool On) {
    if (!FAttaching && FMap) FMap->SetGroupBySculpt(On);
  });
  connect(cbVirtual, &QCheckBox::toggled, this, [this](bool On) {
    if (!FAttaching && FMap) FMap->SetShowVirtual(On);
  });
  connect(cbMyTrades, &QCheckBox::toggled, this, [this](bool On) {
    if (!FAttaching && FMap) FMap->SetMyTrades(On);
  });
  connect(cbMissing, &QCheckBox::toggled, this, [this](bool On) {
    if (!FAttaching && FMap) FMap->SetMissingOnly(On);
  });
}

// Adds a row of check, name, operator and value for each numeric attribute that applies to the
// map's list. FMap must be set, and each switch must already be shown or hidden, since the first
// row starts below the last one that is shown.
void TformFigureListFilter::BuildNumericRows() {
  IGame& Game = GetGame();
  // A throwaway spin box tells the height the current style wants; a row is never lower than 22
  // pixels.
  const int Step = std::max(22, QSpinBox().sizeHint().height());
  // The switches the list does without leave no blank line: the others close up.
  int Top = pnNumerics->TitleHeight();
  // isHidden() tells of a switch that was hidden on purpose. isVisible() would be false for all of
  // them as long as the panel itself is not on the screen.
  for (QCheckBox* Box : {cbGroup, cbVirtual, cbMyTrades, cbMissing})
    if (!Box->isHidden()) {
      Box->move(Box->x(), Top);
      Top += Box->height();
    }
  for (int A = 0; A < Game.GetAttributeCount(); ++A) {
    const IAttributePtr Attr = Game.GetAttribute(A);
    if (!Attr->IsNumeric() || !FMap->AttributeApplies(A)) continue;
    const QString Xml = ToQString(Attr->GetXml());
    TNumericFilterRow Row;
    Row.Attribute = A;
    Row.Check = new QCheckBox(pnNumerics);
    Row.Label = new QLabel(ToQString(Attr->GetName()), pnNumerics);
    Row.Operator = new QToolButton(pnNumerics);
    Row.Value = new QSpinBox(pnNumerics);
    Row.Check->setObjectName(QStringLiteral("cb") + Xml);
    Row.Label->setObjectName(QStringLiteral("lb") + Xml);
    Row.Operator->setObjectName(QStringLiteral("bt") + Xml);
    Row.Value->setObjectName(QStringLiteral("ed") + Xml);
    for (QWidget* Control : {static_cast<QWidget*>(Row.Check), static_cast<QWidget*>(Row.Label),
                             static_cast<QWidget*>(Row.Operator), static_cast<QWidget*>(Row.Value)})
      Control->setProperty("attribute", A);
    Row.Label->setBuddy(Row.Check);
    Row.Value->setAccessibleName(Row.Label->text());
    Row.Check->setAccessibleName(QStringLiteral("Filter by ") + Row.Label->text());
    Row.Value->setRange(0, 2147483647);
    Row.Value->setButtonSymbols(QAbstractSpinBox::NoButtons);
    Row.Value->setAlignment(Qt::AlignRight);
    // Step is at least 22, so the value box comes out 22 high and a taller row centres it: at 26
    // it starts (26 - 22) / 2 = 2 pixels below the row's top, and the operator (26 - 17) / 2 = 4.
    const int SpinHeight = std::min(22, Step);
    Row.Check->setGeometry(6, Top, 14, Step);
    Row.Label->setGeometry(21, Top, 72, Step);
    Row.Operator->setGeometry(96, Top + (Step - 17) / 2, 16, 17);
    Row.Value->setGeometry(115, Top + (Step - SpinHeight) / 2, 35, SpinHeight);
    Row.Label->installEventFilter(this);
    FRows.push_back(Row);
    Top += Step;
  }
  // Each lambda keeps its own copy of the row. A reference into FRows would dangle once the vector
  // grows, while the copied pointers go on naming the same controls.
  for (const TNumericFilterRow& Row : FRows) {
    connect(Row.Check, &QCheckBox::toggled, this, [this, Row] { NumericCheckChanged(Row); });
    connect(Row.Operator, &QToolButton::clicked, this,
            [this, Row] { NumericOperatorClicked(Row); });
    connect(Row.Value, &QSpinBox::textChanged, this, [this, Row] { NumericValueChanged(Row); });
  }
}

// Binds the panel to a map: group order, columns, sets and rows first, then the filter values, and
// the layout last, when heights and widths are known. The map is kept by address, so it must live
// until DetachMap or the end of the panel. Keys gets the first character of a key pressed in the
// name mask and returns true when it has used the key up.
void TformFigureListFilter::AttachMap(TFigureListMap& TheMap, std::function<bool(QChar)> Keys) {
  FKeyHandler = std::move(Keys);
  FMap = &TheMap;
  TMapBracket Bracket(*FMap);
  // Filling the controls raises the same signals as the player's clicks. While this holds, the
  // handlers return, so no half loaded state reaches the map. The rollback restores the flag on
  // every way out, an exception included.
  const QScopedValueRollback Guard(FAttaching, true);
  ReadGroupOrder();
  FColumnLink =
      TListenerLink(FMap->GetColumnListeners(), [this](TObject*) { RefreshColumnList(); });
  RefreshColumnList();
  FillSetLists();
  // The switches that apply are known before the numeric rows take the lines below them.
  cbMyTrades->setVisible(FMap->IsTradeList());
  cbMissing->setVisible(MissingApplies());
  BuildNumericRows();
  LoadControls();
  for (TCollapsibleGroup* Group : FGroups) {
    FitGroup(Group);
    // The entry serves as a flag: a missing one or "0" leaves the group open, anything else, such
    // as a stored height of "120", collapses it.
    const std::string Stored =
        GetConfig()->ReadString(FMap->GetSection(), FromQString(Group->objectName()));
    if (!Stored.empty() && Stored != "0") Group->Collapse();
  }
  // The numeric rows are new: they take the panel's width too.
  FitWidth(true);
  LayoutGroups();
}

// The listener goes first, then the map. Afterwards the controls keep showing their last state,
// while the handlers find a null FMap and leave it at that.
void TformFigureListFilter::DetachMap() {
  FColumnLink.Reset();
  FMap = nullptr;
}

// Each item's data is its index in the game's tables. HandOverSet and LoadControls use that index
// as the bit number in the map's sets, so the order shown is free: factions go by name, the other
// three lists keep the order of their tables.
void TformFigureListFilter::FillSetLists() {
  IGame& Game = GetGame();
  std::vector<int> Factions;
  for (int F = 0; F < Game.GetFactionCount(); ++F)
    if (Game.IsFactionListed(F)) Factions.push_back(F);
  std::stable_sort(Factions.begin(), Factions.end(), [&](int X, int Y) {
    return ToQString(Game.GetFactionName(X))
               .compare(ToQString(Game.GetFactionName(Y)), Qt::CaseInsensitive) < 0;
  });
  cbFactions->clear();
  for (int F : Factions) cbFactions->AddItem(ToQString(Game.GetFactionName(F)), F);
  cbRank->clear();
  for (int R = 0; R < Game.GetRankCount(); ++R) cbRank->AddItem(ToQString(Game.GetRankName(R)), R);
  cbMounted->clear();
  for (int M = 0; M < Game.GetMountCount(); ++M)
    cbMounted->AddItem(ToQString(Game.GetMount(M)->GetName()), M);
  cbExpansion->clear();
  for (int E = 0; E < Game.GetExpansionCount(); ++E)
    cbExpansion->AddItem(ToQString(Game.GetExpansion(E)->GetName()), E);
}

// Shows the map's filters in the controls; the caller holds Attaching, so nothing goes back.
void TformFigureListFilter::LoadControls() {
  // Setting even the same text would move the cursor to the end and drop the undo history, so an
  // equal mask is left alone.
  if (edNameMask->text() != ToQString(FMap->GetNameMask()))
    edNameMask->setText(ToQString(FMap->GetNameMask()));
  cbVirtual->setChecked(FMap->GetShowVirtual());
  cbGroup->setChecked(FMap->GetGroupBySculpt());
  cbMyTrades->setChecked(FMap->GetMyTrades());
  cbMissing->setChecked(FMap->GetMissingOnly());
  const auto Check = [](TCheckListBox* List, const TIndexSet& Set) {
    for (int I = 0; I < List->count(); ++I) {
      const int Index = List->Data(I);
      // An index outside 0 to 255 has no bit in the set and shows as unchecked; HandOverSet keeps
      // to the same bounds on the way back.
      List->SetChecked(I, Index >= 0 && Index < 256 && Set.test(static_cast<std::size_t>(Index)));
    }
    List->viewport()->update();
  };
  Check(cbFactions, FMap->GetFactionSet());
  Check(cbRank, FMap->GetRankSet());
  Check(cbMounted, FMap->GetMountSet());
  Check(cbExpansion, FMap->GetExpansionSet());
  for (const TNumericFilterRow& Row : FRows) ShowRow(Row);
  // A repaint is enough here, since DrawItem asks the map for each ability's state.
  cbAbilities->viewport()->update();
}

void TformFigureListFilter::ShowRow(const TNumericFilterRow& Row) {
  Row.Check->setChecked(FMap->GetNumFilterEnabled(Row.Attribute));
  SetOperator(Row, QString(QChar(FMap->GetNumFilterComparator(Row.Attribute))));
  // The value box starts at 0, so a filter value of -1 shows as 0. The map keeps its own value,
  // because the caller holds FAttaching.
  Row.Value->setValue(std::max(0, static_cast<int>(FMap->GetNumFilterValue(Row.Attribute))));
}

// Puts FGroups into the order stored for this map's section. A stored "pnRank,pnOther,pnRank"
// places pnRank first and once; the name no group has is passed over, and the remaining groups
// follow as they were.
void TformFigureListFilter::ReadGroupOrder() {
  IStringListPtr Stored = NewStringList();
  Stored->SetCommaText(GetConfig()->ReadString(FMap->GetSection(), "panel_orderid"));
  std::vector<TCollapsibleGroup*> Ordered;
  for (int I = 0; I < Stored->Count(); ++I)
    for (TCollapsibleGroup* Group : FGroups)
      if (FromQString(Group->objectName()) == Stored->GetString(I) &&
          std::find(Ordered.begin(), Ordered.end(), Group) == Ordered.end())
        Ordered.push_back(Group);
  // Groups the stored order misses follow in their own order; unknown names are dropped.
  for (TCollapsibleGroup* Group : FGroups)
    if (std::find(Ordered.begin(), Ordered.end(), Group) == Ordered.end()) Ordered.push_back(Group);
  FGroups = Ordered;
}

void TformFigureListFilter::WriteGroupOrder() {
  if (!FMap) return;
  IStringListPtr Order = NewStringList();
  for (TCollapsibleGroup* Group : FGroups) Order->Add(FromQString(Group->objectName()));
  GetConfig()->WriteString(FMap->GetSection(), "panel_orderid", Order->GetCommaText());
}

std::vector<QString> TformFigureListFilter::GroupOrder() const {
  std::vector<QString> Names;
  for (TCollapsibleGroup* Group : FGroups) Names.push_back(Group->objectName());
  return Names;
}

// Looks a group up by its object name, such as "pnRank", not by its title; null when there is
// none.
TCollapsibleGroup* TformFigureListFilter::Group(const QString& Name) const {
  for (TCollapsibleGroup* G : FGroups)
    if (G->objectName() == Name) return G;
  return nullptr;
}

// A group is as high as its contents: the list fits all its items, the general filters all
// their rows.
void TformFigureListFilter::FitGroup(TCollapsibleGroup* Group) {
  int Height = 0;
  if (Group == pnNumerics) {
    // The last row's check box is as high as the row, so its bottom is the row's bottom. bottom()
    // is the last pixel inside: 199 gives 199 + 1 + 4 = 204, a height with a margin of 4.
    const int RowsBottom =
        FRows.empty() ? cbMyTrades->geometry().bottom() : FRows.back().Check->geometry().bottom();
    Height = RowsBottom + 1 + 4;
  } else if (auto* List = Group->findChild<TCheckListBox*>()) {
    List->setFixedHeight(List->FittingHeight());
    Height = List->y() + List->FittingHeight() + 6;
  }
  Group->SetFullHeight(Height);
}

// Stacks the groups by their current heights, so it has to run again after a group changed its
// height or its place. From 79 on, groups of 100 and 18 put the second at 79 + 100 + 4 = 183 and
// the third at 183 + 18 + 4 = 205.
void TformFigureListFilter::LayoutGroups() {
  int Top = edNameMask->y() + MaskToGroups;
  for (TCollapsibleGroup* Group : FGroups) {
    Group->move(GroupLeft, Top);
    Top += Group->height() + GroupGap;
  }
  pnClient->resize(GroupLeft + FGroupWidth + 6, Top + 2);
}

void TformFigureListFilter::resizeEvent(QResizeEvent* Event) {
  QScrollArea::resizeEvent(Event);
  FitWidth(false);
}

// Widened by the player, the panel gives the room to its groups, lists and rows, so that long
// names show whole; it is never narrower than it was drawn for.
void TformFigureListFilter::FitWidth(bool Always) {
  // A panel 237 wide gives 237 - 6 - 24 = 207, so Wider is 50. At 187, the width set by the
  // constructor, the result is 157 and Wider is 0; anything narrower stays at 157.
  const int Width = std::max(GroupWidth, width() - GroupLeft - RightMargin);
  if (Width == FGroupWidth && !Always) return;
  FGroupWidth = Width;
  const int Wider = Width - GroupWidth;
  btClearFilters->resize(Width, btClearFilters->height());
  lbName->resize(153 + Wider, lbName->height());
  edNameMask->resize(153 + Wider, edNameMask->height());
  for (TCollapsibleGroup* Group : FGroups) {
    Group->setFixedWidth(Width);
    if (auto* List = Group->findChild<TCheckListBox*>()) List->setFixedWidth(ListWidth + Wider);
  }
  for (QCheckBox* Box : {cbGroup, cbVirtual, cbMyTrades})
    Box->resize(ListWidth + Wider, Box->height());
  // The name takes the extra room while operator and value move right with the edge: 50 more
  // pixels make the label 122 wide and put the operator at 146 and the value at 165.
  for (const TNumericFilterRow& Row : FRows) {
    Row.Label->resize(72 + Wider, Row.Label->height());
    Row.Operator->move(96 + Wider, Row.Operator->y());
    Row.Value->move(115 + Wider, Row.Value->y());
  }
  // Just the width changes here; the height is LayoutGroups' business.
  pnClient->resize(GroupLeft + Width + 6, pnClient->height());
}

void TformFigureListFilter::WriteGroupState(TCollapsibleGroup* Group) {
  if (!FMap) return;
  GetConfig()->WriteString(FMap->GetSection(), FromQString(Group->objectName()),
                           std::to_string(Group->ExpandedHeight()));
}

void TformFigureListFilter::ToggleGroup(TCollapsibleGroup* Group) {
  if (Group->IsCollapsed()) {
    Group->Expand();
    // Expanding shows every child again; these two stay where they do not belong.
    cbMyTrades->setVisible(FMap && FMap->IsTradeList());
    cbMissing->setVisible(MissingApplies());
    cbVirtual->setVisible(GetGame().HasVirtualFigures());
  } else {
    Group->Collapse();
  }
  // Both calls need the toggle done: LayoutGroups reads the group's new height, and
  // WriteGroupState stores the state just reached.
  LayoutGroups();
  WriteGroupState(Group);
}

// Swaps the group with the one Step places away; a negative Step moves it up. A target outside the
// list moves nothing: of the seven groups the last has index 6, and a Step of 1 leads to 7. The
// order is then written and laid out unchanged.
void TformFigureListFilter::MoveGroup(TCollapsibleGroup* Group, int Step) {
  const auto It = std::find(FGroups.begin(), FGroups.end(), Group);
  if (It == FGroups.end()) return;
  const int Index = static_cast<int>(It - FGroups.begin());
  const int Target = Index + Step;
  if (Target >= 0 && Target < static_cast<int>(FGroups.size()))
    std::swap(FGroups[static_cast<std::size_t>(Index)], FGroups[static_cast<std::size_t>(Target)]);
  WriteGroupOrder();
  LayoutGroups();
}

// Builds the whole set anew from the checks instead of changing one bit, so the menu commands can
// alter many checks and call this once at the end.
void TformFigureListFilter::HandOverSet(TCheckListBox* List) {
  if (FAttaching || !FMap) return;
  TIndexSet Set;
  for (int I = 0; I < List->count(); ++I) {
    const int Index = List->Data(I);
    if (List->IsChecked(I) && Index >= 0 && Index < 256) Set.set(static_cast<std::size_t>(Index));
  }
  if (List == cbFactions)
    FMap->SetFactionSet(Set);
  else if (List == cbRank)
    FMap->SetRankSet(Set);
  else if (List == cbMounted)
    FMap->SetMountSet(Set);
  else if (List == cbExpansion)
    FMap->SetExpansionSet(Set);
}

// The checked columns in list order; with none checked the map keeps its Number column.
void TformFigureListFilter::HandOverColumns() {
  if (FAttaching || !FMap) return;
  IIntListPtr Columns = NewIntList();
  for (int I = 0; I < cbColumns->count(); ++I)
    if (cbColumns->IsChecked(I)) Columns->Add(cbColumns->Data(I));
  if (Columns->Count() == 0) {
    // In a game without such an attribute the list stays empty and goes to the map like that.
    if (IAttributePtr Num = GetGame().FindAttributeByKind(akNum)) Columns->Add(Num->GetIndex());
  }
  FMap->SetColumns(*Columns);
}

void TformFigureListFilter::RefreshColumnList() {
  if (!FMap) return;
  // While the player checks and unchecks columns the list keeps its order, so that the entry
  // under the pointer stays there: it is filled again only when its checked entries, read
  // from the top, are no longer the map's columns in order (a column dragged in the grid).
  int Checked = 0;
  // An empty list counts as different, so the first call fills it.
  bool Same = cbColumns->count() > 0;
  // Take the map's columns as 3, 5. Entries 3 checked, 4 unchecked, 5 checked match, and Checked
  // ends at 2. With the columns as 5, 3 the first checked entry already differs, and the loop
  // stops.
  for (int I = 0; Same && I < cbColumns->count(); ++I) {
    if (!cbColumns->IsChecked(I)) continue;
    Same = Checked < FMap->ColumnCount() && cbColumns->Data(I) == FMap->ColumnAt(Checked);
    ++Checked;
  }
  // The count catches a map with more columns than checked entries: entry 3 alone against columns
  // 3, 5 matches so far, but ends with Checked at 1 of 2.
  if (Same && Checked == FMap->ColumnCount()) return;
  // Refilling gives the entries new rows, so the current one is remembered by its text, with its
  // row as a fallback.
  const int Position = cbColumns->currentRow();
  const QString Text = Position >= 0 ? cbColumns->Text(Position) : QString();
  IGame& Game = GetGame();
  cbColumns->clear();
  // The map's columns come first, checked and in their order; the other attributes that apply
  // follow unchecked in table order. Shown keeps an attribute from being listed twice.
  std::vector<bool> Shown(static_cast<std::size_t>(Game.GetAttributeCount()), false);
  for (int I = 0; I < FMap->ColumnCount(); ++I) {
    const int A = FMap->ColumnAt(I);
    cbColumns->AddItem(ToQString(Game.GetAttribute(A)->GetName()), A, true);
    if (A >= 0 && A < Game.GetAttributeCount()) Shown[static_cast<std::size_t>(A)] = true;
  }
  for (int A = 0; A < Game.GetAttributeCount(); ++A)
    if (!Shown[static_cast<std::size_t>(A)] && FMap->AttributeApplies(A))
      cbColumns->AddItem(ToQString(Game.GetAttribute(A)->GetName()), A, false);
  int Select = -1;
  for (int I = 0; I < cbColumns->count() && !Text.isEmpty(); ++I)
    if (cbColumns->Text(I) == Text) {
      Select = I;
      break;
    }
  // When the remembered entry is gone, the same row is taken, but none past the end: row 9 in a
  // list that now has 8 entries becomes 7.
  if (Select < 0 && Position >= 0) Select = std::min(Position, cbColumns->count() - 1);
  if (Select >= 0) cbColumns->setCurrentRow(Select);
  FitGroup(pnColumns);
  LayoutGroups();
}

// DrawItem reads the configured colours at each painting, so after a change of colours these two
// lists need a repaint and no refill.
void TformFigureListFilter::RefreshHighlighting() {
  cbFactions->viewport()->update();
  cbRank->viewport()->update();
}

void TformFigureListFilter::ClearFilters() {
  if (!FMap) return;
  TMapBracket Bracket(*FMap);
  if (FPoints.Remembered) {
    // A directly connected slot runs inside this emit. If it calls SetPointsLimit with
    // RestorePoints, Remembered is already false at the test below, and the row is not restored a
    // second time.
    emit PointsLimitReleaseWanted();
    // Without an army pane to hand it back, the panel puts the row back itself.
    if (FPoints.Remembered) SetPointsLimit(RestorePoints);
  }
  ClearMapFilters(*FMap);
  // Set after the restore on purpose: SetPointsLimit works through the row's own handlers, and
  // they return while FAttaching holds.
  const QScopedValueRollback Guard(FAttaching, true);
  LoadControls();
}

// Compares addresses: the map must show the game's master list itself, not another list with the
// same contents.
bool TformFigureListFilter::MissingApplies() const {
  return FMap && &FMap->GetList() == &GetGame().GetMaster();
}

// Earlier filters are cleared first, so they cannot narrow the result. The outer bracket spans
// both steps. ClearFilters releases its own FAttaching guard when it returns, so the second
// LoadControls needs another.
void TformFigureListFilter::ShowMissingOf(int Expansion) {
  if (!FMap) return;
  TMapBracket Bracket(*FMap);
  ClearFilters();
  ShowMissingOfSet(*FMap, Expansion);
  const QScopedValueRollback Guard(FAttaching, true);
  LoadControls();
}

// --- abilities ---

void TformFigureListFilter::CycleAbility(int Ability) {
  // One step in the cycle free, required, excluded, free. The sets are local copies, handed back
  // after each change. From required to excluded the include set goes back first, so the map never
  // holds the ability in both through this step. The caller has made sure that FMap is set.
  TAbilitySet Include = FMap->GetIncludeAbilities();
  TAbilitySet Exclude = FMap->GetExcludeAbilities();
  if (Include.Contains(Ability)) {
    Include.Exclude(Ability);
    FMap->SetIncludeAbilities(Include);
    Exclude.Include(Ability);
    FMap->SetExcludeAbilities(Exclude);
  } else if (Exclude.Contains(Ability)) {
    Exclude.Exclude(Ability);
    FMap->SetExcludeAbilities(Exclude);
  } else {
    Include.Include(Ability);
    FMap->SetIncludeAbilities(Include);
  }
}

void TformFigureListFilter::ApplyAbilityCommand(TAbilityCommand Command) {
  if (!FMap) return;
  {
    // The inner block ends this bracket before the repaint below, so the list is redrawn after the
    // map's update is closed.
    TMapBracket Bracket(*FMap);
    const int Current = cbAbilities->currentRow();
    const int Selected = Current >= 0 ? cbAbilities->Data(Current) : -1;
    switch (Command) {
      case TAbilityCommand::Cycle:
        // A double click on a free ability arrives as release, double click, release. The first
        // release makes it required, the double click selects it alone and sets the flag, and the
        // last release just clears the flag instead of turning the ability to excluded.
        if (FSkipNextClick)
          FSkipNextClick = false;
        else if (Selected >= 0)
          CycleAbility(Selected);
        break;
      case TAbilityCommand::Clear:
        FMap->SetIncludeAbilities(TAbilitySet());
        FMap->SetExcludeAbilities(TAbilitySet());
        break;
      case TAbilityCommand::IncludeAll:
        FMap->SetIncludeAbilities(TAbilitySet::FromBits(TAbilitySet::UsedMask));
        FMap->SetExcludeAbilities(TAbilitySet());
        break;
      case TAbilityCommand::RotateAll:
        // Each ability moves on by one step of its own cycle: required ones become excluded,
        // excluded ones free and free ones required. This is what "Invert Selection" does for a
        // list with three states.
        for (int A = 0; A < StatAbilityCount; ++A) CycleAbility(A);
        break;
      case TAbilityCommand::OnlySelected:
        // The release that follows a double-click must not cycle the ability on.
        FSkipNextClick = true;
        if (Selected >= 0) {
          TAbilitySet Only;
          Only.Include(Selected);
          FMap->SetIncludeAbilities(Only);
          FMap->SetExcludeAbilities(TAbilitySet());
        }
        break;
    }
  }
  cbAbilities->viewport()->update();
}

// --- selection menu ---

TCheckListBox* TformFigureListFilter::FocusedList() const {
  // The menu's commands work on the list that has the focus, and either the list or its viewport
  // counts. With the focus elsewhere the result is null, and the commands do nothing.
  QWidget* Focus = QApplication::focusWidget();
  for (TCheckListBox* List : {cbFactions, cbAbilities, cbRank, cbMounted, cbExpansion, cbColumns})
    if (Focus == List || Focus == List->viewport()) return List;
  return nullptr;
}

void TformFigureListFilter::SelectOnly() {
  TCheckListBox* List = FocusedList();
  if (!List) return;
  if (List == cbAbilities) {
    ApplyAbilityCommand(TAbilityCommand::OnlySelected);
    // The flag is meant for the release after a double click. No such release follows a menu
    // command, so left set it would swallow the next click on an ability.
    FSkipNextClick = false;
    return;
  }
  const int Current = List->currentRow();
  if (Current < 0) return;
  for (int I = 0; I < List->count(); ++I) List->SetChecked(I, I == Current);
  List->viewport()->update();
  if (List == cbColumns)
    HandOverColumns();
  else
    HandOverSet(List);
}

// The shared body of the three commands for a whole list. The abilities take a command, having no
// checks; in the other lists NewCheck turns each old check into the new one, and the result is
// handed over once.
void TformFigureListFilter::SetEveryCheck(TAbilityCommand ForAbilities,
                                          const std::function<bool(bool)>& NewCheck) {
  TCheckListBox* List = FocusedList();
  if (List == cbAbilities) return ApplyAbilityCommand(ForAbilities);
  if (!List) return;
  for (int I = 0; I < List->count(); ++I) List->SetChecked(I, NewCheck(List->IsChecked(I)));
  List->viewport()->update();
  List == cbColumns ? HandOverColumns() : HandOverSet(List);
}

void TformFigureListFilter::SelectAll() {
  SetEveryCheck(TAbilityCommand::IncludeAll, [](bool) { return true; });
}

void TformFigureListFilter::SelectNone() {
  SetEveryCheck(TAbilityCommand::Clear, [](bool) { return false; });
}

void TformFigureListFilter::InvertSelection() {
  SetEveryCheck(TAbilityCommand::RotateAll, [](bool Checked) { return !Checked; });
}

// --- numeric rows ---

void TformFigureListFilter::NumericCheckChanged(const TNumericFilterRow& Row) {
  if (FAttaching || !FMap) return;
  TMapBracket Bracket(*FMap);
  // The state is read from the box, not flipped, so a second call hands over the same value again.
  FMap->SetNumFilterEnabled(Row.Attribute, Row.Check->isChecked());
}

void TformFigureListFilter::NumericOperatorClicked(const TNumericFilterRow& Row) {
  if (FAttaching || !FMap) return;
  TMapBracket Bracket(*FMap);
  // The button's caption is the operator's state. It moves on first, then its character goes to
  // the map: a click on "<" shows "=" and sends '='. NextOperator returns one character, so at(0)
  // has something to read.
  SetOperator(Row, NextOperator(Row.Operator->text()));
  FMap->SetNumFilterComparator(Row.Attribute, Row.Operator->text().at(0).toLatin1());
}

void TformFigureListFilter::NumericValueChanged(const TNumericFilterRow& Row) {
  if (FAttaching || !FMap) return;
  TMapBracket Bracket(*FMap);
  bool IsNumber = false;
  // Text that is no whole number within the range of int, an emptied box among it, counts as 0.
  const int Value = Row.Value->text().toInt(&IsNumber);
  FMap->SetNumFilterValue(Row.Attribute, IsNumber ? Value : 0);
}

// Points into FRows, so the result holds until that vector changes. Null when the game has no
// points attribute or the list has no row for it.
const TformFigureListFilter::TNumericFilterRow* TformFigureListFilter::PointsRow() const {
  const IAttributePtr Attr = GetGame().FindAttributeByKind(akPoints);
  if (!Attr) return nullptr;
  for (const TNumericFilterRow& Row : FRows)
    if (Row.Attribute == Attr->GetIndex()) return &Row;
  return nullptr;
}

// Value is a limit or one of two markers: RememberPoints saves the row's value, operator and
// check, RestorePoints puts them back. A limit of 120 turns the row into "< 120", checked; a
// negative limit counts as 0. A limit saves nothing by itself, so RememberPoints has to come first
// if the player's own setting is to return.
void TformFigureListFilter::SetPointsLimit(int Value) {
  const TNumericFilterRow* Row = PointsRow();
  if (!Row || !FMap) return;
  if (Value == RememberPoints) {
    FPoints = {Row->Value->value(), Row->Operator->text(), Row->Check->isChecked(), true};
    return;
  }
  if (Value == RestorePoints && !FPoints.Remembered) return;
  // The row's own handlers hand each change over; the map filters once at the end.
  TMapBracket Bracket(*FMap);
  const QString Wanted = Value == RestorePoints ? FPoints.Operator : QStringLiteral("<");
  Row->Value->setValue(Value == RestorePoints ? FPoints.Value : std::max(0, Value));
  // click() runs NumericOperatorClicked, which changes caption and map together. From "=" to "<"
  // takes two clicks, the longest way round. The bound of 3 ends the loop even if the handler
  // returns early and the caption stays as it is.
  for (int I = 0; I < 3 && Row->Operator->text() != Wanted; ++I) Row->Operator->click();
  Row->Check->setChecked(Value == RestorePoints ? FPoints.Enabled : true);
  // A restore uses the saved row up; the next one stops at the test near the top until the row is
  // remembered again.
  if (Value == RestorePoints) FPoints.Remembered = false;
}

// --- events ---

bool TformFigureListFilter::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == edNameMask && Event->type() == QEvent::KeyPress) {
    auto* Key = static_cast<QKeyEvent*>(Event);
    if (ClearsMask(edNameMask->text(), Key->text())) {
      edNameMask->clear();
      return true;
    }
    // Returning true keeps a character the handler has used, such as "+", out of the mask. Keys
    // without text, such as the arrows, skip the handler and go on to the edit.
    if (!Key->text().isEmpty() && FKeyHandler && FKeyHandler(Key->text().at(0))) return true;
    return false;
  }
  if (Watched == cbAbilities && Event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Space) {
    // Works on the current row, like a click. Returning true keeps the list's own handling of the
    // blank from running as well.
    ApplyAbilityCommand(TAbilityCommand::Cycle);
    return true;
  }
  if (Watched == cbColumns && Event->type() == QEvent::KeyPress)
    return ColumnKey(static_cast<QKeyEvent*>(Event));
  if (Event->type() == QEvent::MouseButtonRelease) {
    for (const TNumericFilterRow& Row : FRows)
      if (Watched == Row.Label) {
        Row.Check->setFocus();
        NumericCheckChanged(Row);
        return false;
      }
  }
  for (TCheckListBox* List : {cbFactions, cbAbilities, cbRank, cbMounted, cbExpansion, cbColumns})
    if (Watched == List->viewport()) {
      // The factions and abilities show their rich hints, which carry the whole name.
      if (Event->type() == QEvent::ToolTip && List != cbFactions && List != cbAbilities &&
          ShowNameTip(List, static_cast<QHelpEvent*>(Event)))
        return true;
      // The mouse event is watched, not used up: it goes on to the list, which still does its own
      // part with it.
      ListMouse(List, Event);
      break;
    }
  return QScrollArea::eventFilter(Watched, Event);
}

void TformFigureListFilter::ListMouse(TCheckListBox* List, QEvent* Event) {
  const QEvent::Type Type = Event->type();
  if (Type == QEvent::MouseMove) {
    HoverOver(List, List->ItemAtPos(static_cast<QMouseEvent*>(Event)->position().toPoint()));
    return;
  }
  if (Type != QEvent::MouseButtonPress && Type != QEvent::MouseButtonRelease &&
      Type != QEvent::MouseButtonDblClick)
    return;
  auto* Mouse = static_cast<QMouseEvent*>(Event);
  const QPoint Pos = Mouse->position().toPoint();
  if (Mouse->button() == Qt::RightButton) {
    if (Type == QEvent::MouseButtonPress) {
      const int Index = List->ItemAtPos(Pos);
      // "Select this item Only" works on the current row, so the press makes the item under the
      // pointer current. A press beside the items keeps the former row.
      if (Index >= 0) List->setCurrentRow(Index);
    } else if (Type == QEvent::MouseButtonRelease) {
      // The focus has to be here before the menu opens, since FocusedList finds the list for the
      // chosen command by it.
      List->setFocus(Qt::MouseFocusReason);
      puSelection->popup(List->viewport()->mapToGlobal(Pos));
    }
    return;
  }
  if (Mouse->button() != Qt::LeftButton) return;
  if (Type == QEvent::MouseButtonDblClick) {
    const int Index = List->ItemAtPos(Pos);
    if (Index >= 0) List->setCurrentRow(Index);
    if (List == cbAbilities) {
      ApplyAbilityCommand(TAbilityCommand::OnlySelected);
    } else if (List != cbColumns && Index >= 0) {
      // Whatever the first click of the pair did to a check is overwritten here.
      for (int I = 0; I < List->count(); ++I) List->SetChecked(I, I == Index);
      List->viewport()->update();
      HandOverSet(List);
    }
  } else if (Type == QEvent::MouseButtonRelease && List == cbAbilities) {
    // The press has made the clicked ability current by now, so the command finds it through
    // currentRow().
    ApplyAbilityCommand(TAbilityCommand::Cycle);
  }
}

// Returns true for Ctrl+Up and Ctrl+Down even when no move is possible, so the list does not act
// on them itself: on row 0, Up gives To = -1 and the key is simply used up. Other keys return
// false and reach the list.
bool TformFigureListFilter::ColumnKey(QKeyEvent* Event) {
  if (!(Event->modifiers() & Qt::ControlModifier) ||
      (Event->key() != Qt::Key_Up && Event->key() != Qt::Key_Down))
    return false;
  const int From = cbColumns->currentRow();
  const int To = From + (Event->key() == Qt::Key_Up ? -1 : 1);
  if (From < 0 || To < 0 || To >= cbColumns->count() || !FMap) return true;
  // The list itself shows the move; the map's announcement waits until the columns are in.
  TUpdateBracket<IListenerManager> Hold(*FMap->GetColumnListeners());
  cbColumns->MoveItem(From, To);
  // Reads the checks after the move, so the map gets the new order. With entries checked,
  // RefreshColumnList then finds list and map in step and keeps the list as it is.
  HandOverColumns();
  return true;
}

void TformFigureListFilter::HoverOver(TCheckListBox* List, int Index) {
  if (List != cbAbilities && List != cbFactions) return;
  // Each of the two lists remembers its own last item, so mouse moves within one item do not ask
  // for the same hint again.
  int& Last = List == cbAbilities ? FHoverAbility : FHoverFaction;
  if (Index == Last) return;
  // The old hint is cancelled before a new one is asked for, and also when the pointer leaves the
  // items and Index is negative.
  emit HintCancelled();
  Last = Index;
  if (Index < 0) return;
  const int Item = List->Data(Index);
  const bool Abilities = List == cbAbilities;
  const QMetaMethod Signal =
      Abilities ? QMetaMethod::fromSignal(&TformFigureListFilter::AbilityHintWanted)
                : QMetaMethod::fromSignal(&TformFigureListFilter::FactionHintWanted);
  // A rich hint needs someone to prepare it, so the signal's connections decide between the marker
  // and the plain text below.
  if (isSignalConnected(Signal)) {
    // The marker makes the rich hint window show what the statistics panel prepared.
    List->viewport()->setToolTip(Abilities ? QStringLiteral("_sat^") : QStringLiteral("_fac^"));
    if (Abilities)
      emit AbilityHintWanted(Item);
    else
      emit FactionHintWanted(Item);
    return;
  }
  // Without a statistics panel to prepare a rich hint, the description shows as a plain one.
  const std::string Text =
      Abilities ? StatAbilityDetail(Item).Text : GetGame().GetFactionText(Item);
  List->viewport()->setToolTip(ToQString(Text));
}

// --- drawing ---

int TformFigureListFilter::TextIndent(const TCheckListBox* List) const {
  // Room for the item's picture (the abilities list: its state box and its icon).
  if (List == cbFactions || List == cbMounted) return 16;
  // The indents follow the pictures in DrawItem: a rank picture starts at 1 and is at most 23
  // wide, so its text begins at 25. ShowNameTip measures with the same numbers, so a change here
  // has to fit both.
  if (List == cbRank) return 25;
  if (List == cbAbilities) return 38;
  if (List == cbExpansion) return 19;
  return 2;
}

bool TformFigureListFilter::ShowNameTip(TCheckListBox* List, const QHelpEvent* Event) {
  const int Index = List->ItemAtPos(Event->pos());
  if (Index < 0) return false;
  const QRect Item = List->visualItemRect(List->item(Index));
  // The text's left edge as drawn: the item's own edge, the check box if the list has one, then
  // the room for the picture.
  const int Left =
      Item.left() + (List->HasChecks() ? TCheckListBox::CheckWidth : 0) + TextIndent(List);
  const QString Text = List->Text(Index);
  // Only a name the list cuts short needs telling; the list's own hint shows otherwise.
  if (List->fontMetrics().horizontalAdvance(Text) <= Item.right() - Left) return false;
  QToolTip::showText(Event->globalPos(), Text, List->viewport());
  // True makes eventFilter stop the event, so the list's general hint does not replace the name.
  return true;
}

// Paints one item in layers: background, picture, text. Lists without configured colours stay
// black on white. A missing picture is skipped while the text keeps its indent, so the names still
// line up.
void TformFigureListFilter::DrawItem(TCheckListBox* List, QPainter& Painter, int Index,
                                     const QRect& Rect, bool Selected) {
  IGame& Game = GetGame();
  const int Item = List->Data(Index);
  const QString Text = List->Text(Index);
  Painter.setFont(List->font());
  QColor Back = Qt::white;
  QColor Fore = Qt::black;
  const int TextLeft = Rect.left() + TextIndent(List);
  const QPixmap* Pic = nullptr;
  if (List == cbFactions) {
    // The second argument picks the kind of colours: 0 for factions, 1 for ranks.
    Back = ToQColor(GetConfig()->GetBackground(Item, 0));
    Fore = ToQColor(GetConfig()->GetForeground(Item, 0));
  } else if (List == cbRank) {
    Back = ToQColor(GetConfig()->GetBackground(Item, 1));
    Fore = Selected ? QColor(Qt::black) : ToQColor(GetConfig()->GetForeground(Item, 1));
  } else if (List == cbAbilities) {
    Fore = ToQColor(Game.GetAbilityColor(Item));
  }
  Painter.fillRect(Rect, Back);
  if (List == cbFactions) {
    if ((Pic = Picture(Game.GetFactionImage(Item, true))))
      Painter.drawPixmap(QRect(Rect.left() + 1, CenteredTop(Rect, 14), 14, 14), *Pic);
  } else if (List == cbRank) {
    if ((Pic = Picture(Game.GetRankImage(Item, true)))) {
      // A rank picture keeps its proportions within 23 x 14, whereas faction and mount pictures
      // are drawn into a fixed square of 14 x 14.
      const QSize Size = FitInto(Pic->size(), 23, 14);
      Painter.drawPixmap(QRect(QPoint(Rect.left() + 1, CenteredTop(Rect, Size.height())), Size),
                         *Pic);
    }
  } else if (List == cbAbilities) {
    // Without a map each ability shows the empty box.
    const char* State = FMap && FMap->GetIncludeAbilities().Contains(Item)   ? "check_include"
                        : FMap && FMap->GetExcludeAbilities().Contains(Item) ? "check_exclude"
                                                                             : "check_empty";
    // The box's grey frame is the colour a transparent picture would leave out: drawn whole,
    // the free state shows as an empty box rather than as nothing.
    if ((Pic = FindPixmap(State)))
      Painter.drawPixmap(QPoint(Rect.left() + 2, CenteredTop(Rect, Pic->height())), *Pic);
    // The icon starts at 18, right of the state box at 2, and has 20 pixels before the text at 38.
    if ((Pic = Picture(Game.GetAbilityIcon(Item))))
      Painter.drawPixmap(QPoint(Rect.left() + 18, CenteredTop(Rect, Pic->height())), *Pic);
  } else if (List == cbExpansion) {
    const IExpansionPtr Expansion = Game.GetExpansion(Item);
    if (Expansion && (Pic = FindTransparentPixmap(Expansion->GetSmallImage())))
      Painter.drawPixmap(QPoint(Rect.left() + 1, CenteredTop(Rect, Pic->height())), *Pic);
  } else if (List == cbMounted) {
    const IMountPtr Mount = Game.GetMount(Item);
    if (Mount && (Pic = FindTransparentPixmap(Mount->GetImage())))
      Painter.drawPixmap(QRect(Rect.left() + 1, CenteredTop(Rect, 14), 14, 14), *Pic);
  }
  Painter.setPen(Fore);
  DrawItemText(Painter, Rect, TextLeft, Text);
}
