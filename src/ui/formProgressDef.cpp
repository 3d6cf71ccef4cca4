#include "ui/formProgressDef.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

namespace {
TformProgress* Shared = nullptr;
}  // namespace

TformProgress::TformProgress(QWidget* Parent)
    : QDialog(Parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      pbMain(new QProgressBar(this)),
      btCancel(new QPushButton(QStringLiteral("Cancel"), this)) {
  setObjectName(QStringLiteral("formProgress"));
  // The operation lets events run while it works on the lists; only Cancel may be clicked then,
  // so no other window can change what the operation is walking through.
  setWindowModality(Qt::ApplicationModal);
  pbMain->setObjectName(QStringLiteral("pbMain"));
  btCancel->setObjectName(QStringLiteral("btCancel"));
  setFixedSize(305, 73);
  pbMain->setGeometry(8, 8, 290, 25);
  pbMain->setRange(0, 100);
  pbMain->setValue(0);
  btCancel->setGeometry(222, 40, 75, 25);
  btCancel->setAutoDefault(false);
  connect(btCancel, &QPushButton::clicked, this, [this] { FCancelRequested = true; });
  if (const QScreen* Screen = screen()) {
    const QRect Area = Screen->availableGeometry();
    move(Area.center() - QPoint(width() / 2, height() / 2));
  }
}

bool TformProgress::Update(int Position, int Maximum, const QString& Caption) {
  if (Position == -1) {
    FCancelRequested = false;
    hide();
    return false;
  }
  if (windowTitle() != Caption) setWindowTitle(Caption);
  if (Maximum > 0) pbMain->setMaximum(Maximum);
  // The bar ignores values outside its range, so clamp to show "full" and "empty".
  pbMain->setValue(std::clamp(Position, pbMain->minimum(), pbMain->maximum()));
  QCoreApplication::processEvents();
  if (!isVisible()) {
    FCancelRequested = false;
    show();
  }
  return FCancelRequested;
}

void TformProgress::reject() {
  // Escape asks to cancel like the button; the operation closes the window when it stops.
  FCancelRequested = true;
}

bool ShowProgress(int Position, int Maximum, const QString& Caption) {
  if (!Shared) Shared = new TformProgress();
  return Shared->Update(Position, Maximum, Caption);
}

bool ProgressCancelled() {
  QCoreApplication::processEvents();
  return Shared && Shared->Cancelled();
}

TformProgress* ProgressWindow() { return Shared; }

void FreeProgressWindow() {
  delete Shared;
  Shared = nullptr;
}
