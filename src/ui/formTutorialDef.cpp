/*
 * Steps through a list of lessons in a small non-modal window and makes the controls of the
 * current lesson blink where they stand. StartTutorial copies the lessons and enters the first one
 * through btNextClick; from then on FIndex runs from 0 up to the number of lessons, and that last
 * value means the closing page. ShowLesson fills the window for FIndex and lights the controls,
 * and the timer then turns them off and on. FSaved holds the former look of the controls lit at
 * the moment, so Unhighlight has to run before another lesson is shown or the window goes.
 */
#include "ui/formTutorialDef.h"

#include <QAbstractButton>
#include <QAction>
#include <QCloseEvent>
#include <QCursor>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/platform/PictureCache.h"

TformTutorial::TformTutorial(QWidget* Parent) : QDialog(Parent) {
  setObjectName(QStringLiteral("formTutorial"));
  setWindowTitle(QStringLiteral("Tutorial"));
  // Above the main window, whose controls the player is meant to find while it is open.
  setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint);
  setModal(false);
  resize(460, 300);

  auto* WhitePanel = new QFrame(this);
  WhitePanel->setObjectName(QStringLiteral("pnWhite"));
  WhitePanel->setFrameShape(QFrame::Box);
  WhitePanel->setAutoFillBackground(true);
  QPalette White = WhitePanel->palette();
  // Ground and text colours are set together: with only the ground white, the light text of a dark
  // theme would be unreadable on it.
  White.setColor(QPalette::Window, Qt::white);
  White.setColor(QPalette::Base, Qt::white);
  White.setColor(QPalette::WindowText, Qt::black);
  White.setColor(QPalette::Text, Qt::black);
  WhitePanel->setPalette(White);

  Image1 = new QLabel(WhitePanel);
  Image1->setObjectName(QStringLiteral("Image1"));
  SetControlBitmap(Image1, "MAINICON");
  lblTutorial = new QLabel(WhitePanel);
  lblTutorial->setObjectName(QStringLiteral("lblTutorial"));
  lblTutorial->setWordWrap(true);
  lblTutorial->setTextFormat(Qt::PlainText);
  QFont TitleFont(QStringLiteral("Arial"));
  TitleFont.setPixelSize(16);
  TitleFont.setBold(true);
  lblTutorial->setFont(TitleFont);
  meTutorial = new QTextEdit(WhitePanel);
  meTutorial->setObjectName(QStringLiteral("meTutorial"));
  meTutorial->setAccessibleName(QStringLiteral("Lesson"));
  meTutorial->setReadOnly(true);
  meTutorial->setFrameShape(QFrame::NoFrame);
  meTutorial->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  meTutorial->setPalette(White);

  auto* Text = new QVBoxLayout;
  Text->addWidget(lblTutorial);
  Text->addWidget(meTutorial, 1);
  auto* WhiteLayout = new QHBoxLayout(WhitePanel);
  WhiteLayout->setContentsMargins(10, 10, 4, 4);
  WhiteLayout->setSpacing(10);
  WhiteLayout->addWidget(Image1, 0, Qt::AlignTop);
  WhiteLayout->addLayout(Text, 1);

  btMoveMouse = new QPushButton(QStringLiteral("Where is it?"), this);
  btMoveMouse->setObjectName(QStringLiteral("btMoveMouse"));
  btPrevious = new QPushButton(QStringLiteral("<< Previous"), this);
  btPrevious->setObjectName(QStringLiteral("btPrevious"));
  btNext = new QPushButton(QStringLiteral("Next >>"), this);
  btNext->setObjectName(QStringLiteral("btNext"));
  btNext->setDefault(true);
  auto* Buttons = new QHBoxLayout;
  Buttons->addWidget(btMoveMouse);
  Buttons->addStretch(1);
  Buttons->addWidget(btPrevious);
  Buttons->addWidget(btNext);
  auto* Layout = new QVBoxLayout(this);
  Layout->addWidget(WhitePanel, 1);
  Layout->addLayout(Buttons);

  // Created stopped. A tick turns the highlight either off or on, so a full blink takes two ticks,
  // 1000 ms.
  tiFlasher = new QTimer(this);
  tiFlasher->setObjectName(QStringLiteral("tiFlasher"));
  tiFlasher->setInterval(500);

  connect(btNext, &QPushButton::clicked, this, &TformTutorial::btNextClick);
  connect(btPrevious, &QPushButton::clicked, this, &TformTutorial::btPreviousClick);
  connect(btMoveMouse, &QPushButton::clicked, this, &TformTutorial::btMoveMouseClick);
  connect(tiFlasher, &QTimer::timeout, this, &TformTutorial::tiFlasherTimer);
}

// May be called while a tutorial is already open: controls still lit from the old lessons get
// their look back first.
void TformTutorial::StartTutorial(const std::vector<TTutorialLesson>& Lessons,
                                  QAction* ViewAction) {
  tiFlasher->stop();
  Unhighlight();
  FLessons.clear();
  for (const TTutorialLesson& Lesson : Lessons)
    FLessons.push_back({Lesson.Title, Lesson.Text, Lesson.Control1, Lesson.Control2});
  // One before the first lesson, so that the increment in btNextClick gives 0. With an empty list
  // that 0 is already the closing page.
  FIndex = -1;
  btNextClick();
  tiFlasher->start();
  FAction = ViewAction;
  if (const QScreen* Screen = screen() ? screen() : QGuiApplication::primaryScreen()) {
    QRect Frame = frameGeometry();
    Frame.moveCenter(Screen->availableGeometry().center());
    move(Frame.topLeft());
  }
  show();
  raise();
}

// False for -1 and for the closing page, where FIndex equals the number of lessons. Indexing
// FLessons depends on this check.
bool TformTutorial::ValidLesson() const {
  return FIndex >= 0 && FIndex < static_cast<int>(FLessons.size());
}

void TformTutorial::ShowLesson() {
  if (!ValidLesson()) {
    lblTutorial->setText(QStringLiteral("Tutorial Complete"));
    meTutorial->setPlainText(QStringLiteral("You've finished this tutorial!"));
    btNext->setText(QStringLiteral("Close"));
  } else {
    const TLesson& Lesson = FLessons[static_cast<std::size_t>(FIndex)];
    lblTutorial->setText(Lesson.Title);
    meTutorial->setPlainText(Lesson.Text);
    btNext->setText(QStringLiteral("Next >>"));
    Highlight();
  }
  // On the closing page after three lessons FIndex is 3, so Previous stays enabled and leads back
  // to the last lesson.
  btPrevious->setEnabled(FIndex > 0);
  btMoveMouse->setVisible(ValidLesson() &&
                          (FLessons[static_cast<std::size_t>(FIndex)].Control ||
                           FLessons[static_cast<std::size_t>(FIndex)].SecondControl));
}

void TformTutorial::btNextClick() {
  tiFlasher->stop();
  Unhighlight();
  // With three lessons FIndex goes 0, 1, 2 and then 3 for the closing page; the next press finds 3
  // >= 3 and closes. The cast keeps the comparison signed: against an unsigned size the starting
  // -1 would count as huge and close the window at once.
  if (FIndex >= static_cast<int>(FLessons.size())) {
    close();
    return;
  }
  ++FIndex;
  ShowLesson();
  tiFlasher->start();
}

void TformTutorial::btPreviousClick() {
  if (FIndex <= 0) return;
  // Without this the old lesson's controls would stay lit together with those of the new one.
  Unhighlight();
  --FIndex;
  ShowLesson();
}

void TformTutorial::btMoveMouseClick() {
  if (!ValidLesson()) return;
  // Triggered before the position is read, because bringing the control into view can move it.
  if (FAction) FAction->trigger();
  const TLesson& Lesson = FLessons[static_cast<std::size_t>(FIndex)];
  QWidget* Control = Lesson.Control ? Lesson.Control.data() : Lesson.SecondControl.data();
  if (!Control) return;
  // geometry() is relative to the parent, so the parent maps the point to the screen; a control
  // without a parent has screen coordinates already.
  const QPoint Centre = Control->geometry().center();
  QCursor::setPos(Control->parentWidget() ? Control->parentWidget()->mapToGlobal(Centre) : Centre);
}

void TformTutorial::tiFlasherTimer() {
  // FPhase is not reset when the lesson changes, so a tick may ask to light controls that
  // ShowLesson has just lit; HighlightControl leaves those alone.
  FPhase = 1 - FPhase;
  if (FPhase == 0)
    Highlight();
  else
    Unhighlight();
}

void TformTutorial::closeEvent(QCloseEvent* Event) {
  tiFlasher->stop();
  Unhighlight();
  QDialog::closeEvent(Event);
}

void TformTutorial::hideEvent(QHideEvent* Event) {
  // However the window goes (Close, the close box, Escape), no control is left blinking.
  tiFlasher->stop();
  Unhighlight();
  QDialog::hideEvent(Event);
}

void TformTutorial::Highlight() {
  if (!ValidLesson()) return;
  const TLesson& Lesson = FLessons[static_cast<std::size_t>(FIndex)];
  HighlightControl(Lesson.Control);
  HighlightControl(Lesson.SecondControl);
}

void TformTutorial::HighlightControl(QWidget* Control) {
  if (!Control) return;
  auto* Button = qobject_cast<QAbstractButton*>(Control);
  auto* Label = qobject_cast<QLabel*>(Control);
  if (!Button && !Label) return;
  // Saving a lit control a second time would record the red look as its original, and Unhighlight
  // would then leave it red.
  for (const TSaved& Saved : FSaved)
    if (Saved.Control == Control) return;
  // Must be taken before the changes below: setFont and setPalette set these attributes
  // themselves, which would hide whether the control had a font or colours of its own.
  TSaved Saved{Control,
               Control->font(),
               Control->testAttribute(Qt::WA_SetFont),
               Control->palette(),
               Control->testAttribute(Qt::WA_SetPalette),
               false};
  QFont Font = Control->font();
  Font.setBold(true);
  Font.setItalic(true);
  Font.setUnderline(true);
  Control->setFont(Font);
  QPalette Red = Control->palette();
  Red.setColor(QPalette::WindowText, Qt::red);
  Red.setColor(QPalette::ButtonText, Qt::red);
  Control->setPalette(Red);
  // A glyph button shows no font: it changes its flat look instead.
  if (auto* Tool = qobject_cast<QToolButton*>(Control)) {
    Saved.AutoRaise = Tool->autoRaise();
    Tool->setAutoRaise(!Saved.AutoRaise);
  }
  FSaved.push_back(Saved);
}

void TformTutorial::Unhighlight() {
  for (const TSaved& Saved : FSaved) {
    QWidget* Control = Saved.Control;
    // The control was deleted while it was lit, so there is nothing to restore.
    if (!Control) continue;
    // A control that had no font or colours of its own takes its parent's again.
    Control->setFont(Saved.OwnFont ? Saved.Font : QFont());
    Control->setPalette(Saved.OwnPalette ? Saved.Palette : QPalette());
    if (auto* Tool = qobject_cast<QToolButton*>(Control)) Tool->setAutoRaise(Saved.AutoRaise);
  }
  FSaved.clear();
}
