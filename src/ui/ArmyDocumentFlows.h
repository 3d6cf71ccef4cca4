#pragma once
// The two printable documents of the current army, made from the window: the tournament
// scorecard (after the tournament-info dialog) and the crib sheet (after the question about the
// special ability key). Both are saved in the program folder and opened; true when written.
class QWidget;

bool MakeScorecard(QWidget* Parent);
bool MakeCribSheet();
