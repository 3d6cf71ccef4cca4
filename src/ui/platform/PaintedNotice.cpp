#include "ui/platform/PaintedNotice.h"

#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QEvent>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

#include "ui/platform/DrawGrid.h"

namespace {

constexpr char NoticeVariable[] = "TAVROLAN_PAINTED_NOTICE";

double Milliseconds(const timeval& Time) { return Time.tv_sec * 1e3 + Time.tv_usec / 1e3; }

// The wall time since this process started, from the start time the kernel keeps (counted in
// clock ticks since boot); negative when it cannot be read.
double MillisecondsSinceStart() {
  std::ifstream In("/proc/self/stat");
  std::string Text;
  std::getline(In, Text);
  // The command name in brackets may hold spaces: the fields are counted after it.
  const size_t Close = Text.rfind(')');
  if (Close == std::string::npos) return -1;
  std::istringstream Fields(Text.substr(Close + 2));
  std::string Field;
  // The state is the third field of the line, the start time the twenty-second.
  for (int I = 3; I < 22; ++I) Fields >> Field;
  unsigned long long StartTicks = 0;
  timespec Now{};
  if (!(Fields >> StartTicks) || clock_gettime(CLOCK_BOOTTIME, &Now) != 0) return -1;
  return Now.tv_sec * 1e3 + Now.tv_nsec / 1e6 - StartTicks * 1e3 / sysconf(_SC_CLK_TCK);
}

class TPaintedNotice : public QObject {
 public:
  TPaintedNotice(QApplication& App, bool Quit) : QObject(&App), FApp(App), FQuit(Quit) {}

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    if (FSeen || Event->type() != QEvent::Paint) return false;
    auto* Widget = qobject_cast<QWidget*>(Watched);
    auto* Grid = Widget ? qobject_cast<TDrawGrid*>(Widget->parentWidget()) : nullptr;
    if (!Grid || Widget != Grid->viewport() || Grid->RowCount() < 2) return false;
    // Told once the paint that is being delivered has finished.
    FSeen = true;
    QTimer::singleShot(0, this, [this] { Report(); });
    return false;
  }

 private:
  void Report() {
    FApp.removeEventFilter(this);
    rusage Usage{};
    getrusage(RUSAGE_SELF, &Usage);
    std::fprintf(stderr, "tavrolan: rows painted after %.0f ms, %.0f ms of CPU\n",
                 MillisecondsSinceStart(),
                 Milliseconds(Usage.ru_utime) + Milliseconds(Usage.ru_stime));
    std::fflush(stderr);
    if (FQuit) Quit();
  }

  // The rows may be painted while start-up still runs events of its own, before the event loop
  // that closing the last window ends has begun, or while a modal window (the update check)
  // is up: the close waits for both.
  void Quit() {
    if (QThread::currentThread()->loopLevel() == 0 || QApplication::activeModalWidget())
      QTimer::singleShot(10, this, [this] { Quit(); });
    else
      QApplication::closeAllWindows();
  }

  QApplication& FApp;
  bool FQuit;
  bool FSeen = false;
};

}  // namespace

void InstallPaintedNotice(QApplication& App) {
  const char* Value = std::getenv(NoticeVariable);
  if (!Value) return;
  App.installEventFilter(new TPaintedNotice(App, std::string(Value) == "quit"));
}
