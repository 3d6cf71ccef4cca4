#include "ui/platform/SidePanel.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// A splitter's handle of its own: the side panel sets its width itself, so that a collapsed
// panel stays as narrow as its button whatever the player dragged before.
class TSideGrip : public QWidget {
 public:
  explicit TSideGrip(QWidget* Parent) : QWidget(Parent) {
    setObjectName(QStringLiteral("Grip"));
    setFixedWidth(TSidePanel::GripWidth);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    setCursor(Qt::SplitHCursor);
  }
  std::function<void()> OnStart;
  std::function<void(int Distance)> OnDrag;
  std::function<void()> OnDone;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter Painter(this);
    QStyleOption Option;
    Option.initFrom(this);
    Option.state |= QStyle::State_Horizontal;
    style()->drawControl(QStyle::CE_Splitter, &Option, &Painter, this);
  }
  void mousePressEvent(QMouseEvent* Event) override {
    if (Event->button() != Qt::LeftButton) return;
    FStart = Event->globalPosition().toPoint().x();
    FDragging = true;
    if (OnStart) OnStart();
  }
  void mouseMoveEvent(QMouseEvent* Event) override {
    if (FDragging && OnDrag) OnDrag(Event->globalPosition().toPoint().x() - FStart);
  }
  void mouseReleaseEvent(QMouseEvent*) override {
    if (FDragging && OnDone) OnDone();
    FDragging = false;
  }

 private:
  int FStart = 0;
  bool FDragging = false;
};

}  // namespace

TSidePanel::TSidePanel(TSide Side, const QString& Name, QWidget* Parent)
    : QWidget(Parent),
      FToggleButton(new QToolButton(this)),
      FGrip(new TSideGrip(this)),
      FDock(new QFrame(this)),
      FSide(Side),
      FSubject(Name) {
  auto* Grip = static_cast<TSideGrip*>(FGrip);
  Grip->setToolTip(QStringLiteral("Drag to make the ") + Name + QStringLiteral(" wider"));
  Grip->OnStart = [this] { FDragStart = width(); };
  Grip->OnDrag = [this](int Distance) { Drag(Distance); };
  Grip->OnDone = [this] {
    if (OnResized) OnResized(width());
  };
  FToggleButton->setFixedWidth(ButtonWidth);
  FToggleButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
  FToggleButton->setCursor(Qt::PointingHandCursor);
  FToggleButton->setToolTip(QStringLiteral("Click to show ") + Name);
  // Reached with Tab like any button; its arrow glyph means nothing read aloud, so it is
  // named by what a press does.
  FToggleButton->setFocusPolicy(Qt::TabFocus);
  connect(FToggleButton, &QToolButton::clicked, this, [this] {
    if (OnToggle) OnToggle();
  });

  FDock->setFrameStyle(QFrame::Panel | QFrame::Raised);
  FDock->setLineWidth(2);
  auto* DockLayout = new QVBoxLayout(FDock);
  DockLayout->setContentsMargins(2, 2, 2, 2);
  DockLayout->setSpacing(0);

  auto* Layout = new QHBoxLayout(this);
  Layout->setContentsMargins(0, 0, 0, 0);
  Layout->setSpacing(0);
  // The button sits at the edge that faces the list.
  if (Side == TSide::Left) {
    Layout->addWidget(FDock);
    Layout->addWidget(FGrip);
    Layout->addWidget(FToggleButton);
  } else {
    Layout->addWidget(FToggleButton);
    Layout->addWidget(FGrip);
    Layout->addWidget(FDock);
  }
  Collapse();
}

void TSidePanel::DockForm(QWidget* Form) {
  Form->setParent(FDock);
  FDock->layout()->addWidget(Form);
  FOpenWidth = Form->width() + GripWidth + ButtonWidth;
  FNarrowest = FOpenWidth;
  Form->show();
}

void TSidePanel::Drag(int Distance) {
  // The left panel grows to the right, the right one to the left; the list beside it keeps a
  // useful width.
  const int Widest = std::max(FNarrowest, parentWidget() ? parentWidget()->width() / 2 : 0);
  const int Width =
      std::clamp(FDragStart + (FSide == TSide::Left ? Distance : -Distance), FNarrowest, Widest);
  FOpenWidth = Width;
  setFixedWidth(Width);
}

void TSidePanel::Expand(int Width) {
  FDock->show();
  FGrip->show();
  FToggleButton->setAccessibleName(QStringLiteral("Hide ") + FSubject);
  // The hint (read aloud as the button's description) says what a click does now.
  FToggleButton->setToolTip(QStringLiteral("Click to hide ") + FSubject);
  setFixedWidth(std::max(Width, ButtonWidth));
}

void TSidePanel::Collapse() {
  FDock->hide();
  FGrip->hide();
  FToggleButton->setAccessibleName(QStringLiteral("Show ") + FSubject);
  FToggleButton->setToolTip(QStringLiteral("Click to show ") + FSubject);
  setFixedWidth(ButtonWidth);
}
