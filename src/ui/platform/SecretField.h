#pragma once
// Taking a password out of its field so that no copy of it lingers: the field is left
// empty with no undo history, and the block that held its text is wiped.
#include "core/SecretText.h"

class QLineEdit;
class QString;

// The field's text as UTF-8, in a text that wipes itself; the field is emptied.
TSecretText TakeSecretText(QLineEdit* Field);
// Empties the field the same way, its text wiped.
void ClearSecretField(QLineEdit* Field);

// UTF-16 text appended to Out as UTF-8 (an unpaired surrogate as U+FFFD), with no copy
// of its own on the way.
void AppendUtf8(const QString& Text, TSecretText& Out);
