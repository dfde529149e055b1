// Benchmark harness, linked into a program beside its own code: ends the program as soon as
// its first window has been shown and painted, the way its close box would. Registered with
// the QApplication's constructor, so that the program itself has no switch for it.
#include <QCoreApplication>
#include <QEvent>
#include <QWindow>

namespace {

class QuitWhenShown : public QObject {
 protected:
  // The application's filter sees the expose event before the window paints on it; the
  // queued close runs after that paint.
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* window = qobject_cast<QWindow*>(watched);
    if (event->type() == QEvent::Expose && window != nullptr && window->isExposed()) {
      QCoreApplication::instance()->removeEventFilter(this);
      QMetaObject::invokeMethod(
          window, [window] { window->close(); }, Qt::QueuedConnection);
    }
    return false;
  }
};

void Install() { QCoreApplication::instance()->installEventFilter(new QuitWhenShown); }

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(Install)
