#pragma once
// Parts of a self-drawn widget that are no widgets of their own (a status bar's panels, a dial's
// cells) as children a screen reader can read. The widget's interface owns its parts, makes
// each the first time it is asked for it, and answers for them; nothing is made or read while
// no screen reader asks.
#include <QAccessible>
#include <QAccessibleWidget>
#include <map>

class TAccessibleParts;

class TAccessiblePart : public QAccessibleInterface {
 public:
  TAccessiblePart(const TAccessibleParts* Owner, int Index, QAccessible::Role Role);

  int Index() const { return FIndex; }

  bool isValid() const override;
  QObject* object() const override { return nullptr; }
  QWindow* window() const override;
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text Kind) const override;
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override;
  QAccessible::Role role() const override { return FRole; }
  QAccessible::State state() const override;

 protected:
  const TAccessibleParts* FOwner;

 private:
  int FIndex;
  QAccessible::Role FRole;
};

class TAccessibleParts : public QAccessibleWidget {
 public:
  TAccessibleParts(QWidget* Widget, QAccessible::Role Role) : QAccessibleWidget(Widget, Role) {}
  ~TAccessibleParts() override;

  QWidget* Widget() const { return widget(); }

  // Parts are the interface's children, numbered from 0.
  virtual int PartCount() const = 0;
  virtual QString PartText(int Index, QAccessible::Text Kind) const = 0;
  // In the widget's coordinates.
  virtual QRect PartRect(int Index) const = 0;
  virtual bool PartVisible(int Index) const { return Index >= 0 && Index < PartCount(); }

  int childCount() const override { return PartCount(); }
  QAccessibleInterface* child(int Index) const override;
  int indexOfChild(const QAccessibleInterface* Child) const override;
  QAccessibleInterface* childAt(int X, int Y) const override;

 protected:
  // Makes the interface of part Index; the default is a plain part of role Role.
  virtual TAccessiblePart* NewPart(int Index) const;

 private:
  mutable std::map<int, QAccessible::Id> FParts;
};
