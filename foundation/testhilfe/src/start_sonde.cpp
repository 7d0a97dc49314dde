// Preloaded into a Qt program (LD_PRELOAD) by bench_start and the tests of a
// program's start: when the program's first window has been painted and
// flushed, writes the CLOCK_MONOTONIC time in nanoseconds to standard output
// and ends the process at once.
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

class Sonde : public QObject {
public:
  bool eventFilter(QObject*, QEvent* e) override {
    // Painting and flushing the window run in one go; the timer fires when
    // control is back in the event loop, after the frame is out.
    if (e->type() == QEvent::Paint && !gesehen_) {
      gesehen_ = true;
      QTimer::singleShot(0, [] {
        timespec t{};
        ::clock_gettime(CLOCK_MONOTONIC, &t);
        std::printf("%lld\n", static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec);
        std::fflush(stdout);
        std::_Exit(0);
      });
    }
    return false;
  }

private:
  bool gesehen_ = false;
};

void installiere() { QCoreApplication::instance()->installEventFilter(new Sonde); }

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installiere)
