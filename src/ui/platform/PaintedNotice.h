#pragma once
// A probe for measuring the start-up from outside the program. With TAVROLAN_PAINTED_NOTICE set
// in the environment, the program writes one line to standard error as soon as a list grid has
// painted its first data rows:
//   tavrolan: rows painted after 412 ms, 398 ms of CPU
// (the wall time since the process started, to the clock's tick, and the CPU time of all its
// threads). With the value "quit" it then closes its windows as the player would. Without the
// variable nothing is installed and nothing is written.
class QApplication;

void InstallPaintedNotice(QApplication& App);
