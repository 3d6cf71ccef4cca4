#pragma once
// What the window tests share: the application object and synthetic input.
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <functional>

// Sends a key press and release to a widget, as typing it would.
inline void TypeKey(QWidget* Target, int Key, const QString& Text = QString(),
                    Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
  QKeyEvent Press(QEvent::KeyPress, Key, Modifiers, Text);
  QApplication::sendEvent(Target, &Press);
  QKeyEvent Release(QEvent::KeyRelease, Key, Modifiers, Text);
  QApplication::sendEvent(Target, &Release);
}

inline void TypeText(QWidget* Target, const QString& Text) {
  for (QChar C : Text) TypeKey(Target, 0, QString(C));
}

inline void SendMouse(QWidget* Target, QEvent::Type Type, const QPoint& Pos,
                      Qt::MouseButton Button = Qt::LeftButton) {
  const Qt::MouseButtons Held =
      Type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Button);
  QMouseEvent Event(Type, QPointF(Pos), Target->mapToGlobal(QPointF(Pos)), Button, Held,
                    Qt::NoModifier);
  QApplication::sendEvent(Target, &Event);
}

inline void Click(QWidget* Target, const QPoint& Pos, Qt::MouseButton Button = Qt::LeftButton) {
  SendMouse(Target, QEvent::MouseButtonPress, Pos, Button);
  SendMouse(Target, QEvent::MouseButtonRelease, Pos, Button);
}

// Runs Action on the modal window once it is up (for code that waits in exec()).
inline void WhenModal(std::function<void(QWidget*)> Action) {
  auto* Poll = new QTimer();
  Poll->setInterval(5);
  QObject::connect(Poll, &QTimer::timeout, [Poll, Action] {
    if (QWidget* Modal = QApplication::activeModalWidget()) {
      Poll->stop();
      Poll->deleteLater();
      Action(Modal);
    }
  });
  Poll->start();
}

// Lets queued events and zero timers run.
inline void ProcessPending(int Rounds = 3) {
  for (int I = 0; I < Rounds; ++I) QApplication::processEvents();
}

// Runs events until Done answers true or about two seconds have passed; returns Done().
inline bool WaitUntil(const std::function<bool()>& Done) {
  for (int I = 0; I < 400 && !Done(); ++I) {
    QApplication::processEvents();
    QThread::msleep(5);
  }
  return Done();
}
