// Computations of the Lupe's tabs on a worker thread, so the window stays
// responsive: the worker reports its position through an atomic the tab's
// timer shows, a stop request ends it at its next step, and its end is
// delivered to the tab's thread as a queued call.
//
// The tab owns the thread and joins it before it is destroyed (stopping the
// computation first), so the queued call never reaches a destroyed tab: Qt
// drops the calls posted to an object when it is deleted.
#pragma once

#include "numerik/ausgabe.h"

#include <atomic>
#include <functional>
#include <thread>

class QObject;

namespace lupe {

// Thrown from SetPosition once a stop was requested.
struct Abgebrochen {};

// One computation's progress and stop request, shared by the tab and its
// worker. A tab's job derives from it and adds its input and result.
struct Hintergrundauftrag : num::Fortschritt {
  std::atomic<int> position{0};
  std::atomic<int> maximum{100};
  std::atomic<bool> abbrechen{false};

  void SetMin(int) override {}
  void SetMax(int v) override { maximum = v; }
  // Called by the computation between its steps: the place to stop it.
  void SetPosition(int v) override {
    if (abbrechen) throw Abgebrochen{};
    position = v;
  }
};

// Runs `rechne` (which catches what it throws) on a new thread, then `fertig` on the thread of `empfaenger`
// (dropped by Qt when `empfaenger` is gone by then). The thread frees its
// exact arithmetic's caches before it ends. The caller joins the thread
// returned.
std::thread ImHintergrund(QObject* empfaenger, std::function<void()> rechne, std::function<void()> fertig);

} // namespace lupe
