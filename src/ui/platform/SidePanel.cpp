#include "ui/platform/SidePanel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

TSidePanel::TSidePanel(TSide Side, const QString& Name, QWidget* Parent)
    : QWidget(Parent),
      FToggleButton(new QToolButton(this)),
      FDock(new QFrame(this)),
      FSubject(Name) {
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
    Layout->addWidget(FToggleButton);
  } else {
    Layout->addWidget(FToggleButton);
    Layout->addWidget(FDock);
  }
  Collapse();
}

void TSidePanel::DockForm(QWidget* Form) {
  Form->setParent(FDock);
  FDock->layout()->addWidget(Form);
  FOpenWidth = Form->width() + ButtonWidth;
  Form->show();
}

void TSidePanel::Expand(int Width) {
  FDock->show();
  FToggleButton->setAccessibleName(QStringLiteral("Hide ") + FSubject);
  setFixedWidth(std::max(Width, ButtonWidth));
}

void TSidePanel::Collapse() {
  FDock->hide();
  FToggleButton->setAccessibleName(QStringLiteral("Show ") + FSubject);
  setFixedWidth(ButtonWidth);
}
