#include "ui/platform/AfterFirstPaint.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <utility>

namespace {

// A window's contents are painted as its platform window is exposed, within the handling of
// that event; the step is queued behind it.
class TFirstExposeWatch : public QObject {
 public:
  TFirstExposeWatch(QWidget& Window, std::function<void()> Step)
      : QObject(Window.windowHandle()), FWindow(&Window), FStep(std::move(Step)) {}

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    if (Event->type() == QEvent::Expose && static_cast<QWindow*>(Watched)->isExposed()) {
      Watched->removeEventFilter(this);
      QTimer::singleShot(0, FWindow, [Step = std::move(FStep)] { Step(); });
      deleteLater();
    }
    return false;
  }

 private:
  QPointer<QWidget> FWindow;
  std::function<void()> FStep;
};

}  // namespace

void RunAfterFirstPaint(QWidget& Window, std::function<void()> Step) {
  QWindow* Handle = Window.windowHandle();
  if (!Handle || Handle->isExposed()) {
    QTimer::singleShot(0, &Window, std::move(Step));
    return;
  }
  Handle->installEventFilter(new TFirstExposeWatch(Window, std::move(Step)));
}
