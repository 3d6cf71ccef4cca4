#include "ui/platform/SidePanel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

TSidePanel::TSidePanel(TSide Side, const QString& Name, QWidget* Parent)
    : QWidget(Parent), ToggleButton(new QToolButton(this)), Dock(new QFrame(this)), FSubject(Name) {
  ToggleButton->setFixedWidth(ButtonWidth);
  ToggleButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
  ToggleButton->setCursor(Qt::PointingHandCursor);
  ToggleButton->setToolTip(QStringLiteral("Click to show ") + Name);
  // Reached with Tab like any button; its arrow glyph means nothing read aloud, so it is
  // named by what a press does.
  ToggleButton->setFocusPolicy(Qt::TabFocus);
  connect(ToggleButton, &QToolButton::clicked, this, [this] {
    if (OnToggle) OnToggle();
  });

  Dock->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Dock->setLineWidth(2);
  auto* DockLayout = new QVBoxLayout(Dock);
  DockLayout->setContentsMargins(2, 2, 2, 2);
  DockLayout->setSpacing(0);

  auto* Layout = new QHBoxLayout(this);
  Layout->setContentsMargins(0, 0, 0, 0);
  Layout->setSpacing(0);
  // The button sits at the edge that faces the list.
  if (Side == TSide::sdLeft) {
    Layout->addWidget(Dock);
    Layout->addWidget(ToggleButton);
  } else {
    Layout->addWidget(ToggleButton);
    Layout->addWidget(Dock);
  }
  Collapse();
}

void TSidePanel::DockForm(QWidget* Form) {
  Form->setParent(Dock);
  Dock->layout()->addWidget(Form);
  OpenWidth = Form->width() + ButtonWidth;
  Form->show();
}

void TSidePanel::Expand(int Width) {
  Dock->show();
  ToggleButton->setAccessibleName(QStringLiteral("Hide ") + FSubject);
  setFixedWidth(std::max(Width, ButtonWidth));
}

void TSidePanel::Collapse() {
  Dock->hide();
  ToggleButton->setAccessibleName(QStringLiteral("Show ") + FSubject);
  setFixedWidth(ButtonWidth);
}
