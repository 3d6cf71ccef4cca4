/*
 * The share is the value that is kept, and pixel sizes are worked out from it anew on each resize,
 * so rounding does not build up.
 */
#include "ui/platform/ProportionalSplitter.h"

#include <QList>
#include <algorithm>
#include <cmath>

TProportionalSplitter::TProportionalSplitter(Qt::Orientation Orientation, QWidget* Parent)
    : QSplitter(Orientation, Parent) {
  connect(this, &QSplitter::splitterMoved, this, [this] {
    const QList<int> Sizes = sizes();
    if (Sizes.size() < 2 || Sizes[0] + Sizes[1] <= 0) return;
    FFirstShare = static_cast<double>(Sizes[0]) / (Sizes[0] + Sizes[1]);
    emit ShareMoved(FFirstShare);
  });
}

void TProportionalSplitter::SetShare(double Share) {
  // Put this way round, the test also refuses NaN.
  if (!(Share > 0.0 && Share < 1.0)) return;
  FFirstShare = Share;
  ApplyShare();
}

void TProportionalSplitter::resizeEvent(QResizeEvent* Event) {
  QSplitter::resizeEvent(Event);
  ApplyShare();
}

void TProportionalSplitter::ApplyShare() {
  if (count() < 2) return;
  const int Room = (orientation() == Qt::Vertical ? height() : width()) - handleWidth();
  if (Room <= 0) return;
  // With a width of 405, a handle of 5 and a share of 0.3, the widgets get 120 and 280.
  const int First = std::clamp(static_cast<int>(std::lround(Room * FFirstShare)), 0, Room);
  setSizes({First, Room - First});
}
