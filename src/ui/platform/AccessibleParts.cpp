/*
 * Presents the painted parts of a widget to screen readers as child interfaces. A part holds only
 * its owner and its index and asks the owner for text, place and visibility each time, so it
 * follows changes. FParts remembers the parts already made.
 */
#include "ui/platform/AccessibleParts.h"

#include <QWidget>

TAccessiblePart::TAccessiblePart(const TAccessibleParts* Owner, int Index, QAccessible::Role Role)
    : FOwner(Owner), FIndex(Index), FRole(Role) {}

// The number of parts can shrink after this one was made; it then stays registered but answers as
// invalid.
bool TAccessiblePart::isValid() const { return FOwner->isValid() && FIndex < FOwner->PartCount(); }

QWindow* TAccessiblePart::window() const { return FOwner->window(); }

QAccessibleInterface* TAccessiblePart::parent() const {
  return const_cast<TAccessibleParts*>(FOwner);
}

QString TAccessiblePart::text(QAccessible::Text Kind) const {
  return isValid() ? FOwner->PartText(FIndex, Kind) : QString();
}

QRect TAccessiblePart::rect() const {
  if (!isValid()) return {};
  const QRect Local = FOwner->PartRect(FIndex);
  // A part at (10, 0) in a widget whose corner is at (100, 200) on the screen is reported at (110,
  // 200).
  return QRect(FOwner->Widget()->mapToGlobal(Local.topLeft()), Local.size());
}

QAccessible::State TAccessiblePart::state() const {
  QAccessible::State State;
  if (!isValid() || !FOwner->PartVisible(FIndex)) State.invisible = true;
  return State;
}

TAccessibleParts::~TAccessibleParts() {
  // Parts point back to this owner, so they must not outlive it.
  for (const auto& [Index, Id] : FParts) QAccessible::deleteAccessibleInterface(Id);
}

TAccessiblePart* TAccessibleParts::NewPart(int Index) const {
  return new TAccessiblePart(this, Index, QAccessible::StaticText);
}

QAccessibleInterface* TAccessibleParts::child(int Index) const {
  if (Index < 0 || Index >= PartCount()) return nullptr;
  // The same index gives the same interface each time, which indexOfChild needs because it
  // compares pointers.
  const auto Found = FParts.find(Index);
  if (Found != FParts.end()) return QAccessible::accessibleInterface(Found->second);
  TAccessiblePart* Part = NewPart(Index);
  FParts[Index] = QAccessible::registerAccessibleInterface(Part);
  return Part;
}

int TAccessibleParts::indexOfChild(const QAccessibleInterface* Child) const {
  for (const auto& [Index, Id] : FParts)
    if (QAccessible::accessibleInterface(Id) == Child) return Index < PartCount() ? Index : -1;
  return -1;
}

QAccessibleInterface* TAccessibleParts::childAt(int X, int Y) const {
  const QPoint Local = widget()->mapFromGlobal(QPoint(X, Y));
  for (int Part = 0; Part < PartCount(); ++Part)
    if (PartVisible(Part) && PartRect(Part).contains(Local)) return child(Part);
  return nullptr;
}
