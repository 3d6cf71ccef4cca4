#pragma once
// The figure statistics panel's dial read by a screen reader as a table: a row per click, a
// column per dial row, each cell its value and the power it shows; the power's rules are the
// cell's description, as the rich hint shows them.
#include <QAccessible>

// The accessibility factory for the dial's widget (TDialGrid); null for any other object.
QAccessibleInterface* DialGridAccessible(const QString& ClassName, QObject* Object);
