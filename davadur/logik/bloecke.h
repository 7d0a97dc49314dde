// Block scheduling of a long loop: the blocks 0 … n−1 of a computation run on
// several threads, the calling thread among them, and the caller takes the
// finished blocks one by one in block order, as they become ready. So a
// result that must come out in loop order (memo lines, progress positions)
// can be computed in parallel and still be replayed in order. Where no
// helper thread can run (WebAssembly without pthreads), the calling thread
// computes every block, in order: the same results.
#pragma once

#include "numerik/kompat.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>
#if SUITE_MIT_FAEDEN
#include <thread>
#endif

namespace davadur {

template <class Block> class Blockplan {
public:
  // rechne(i, block) computes block i; it may run on any of the threads. An
  // exception it raises is kept with the block and handed to the caller.
  using Rechnung = std::function<void(std::size_t, Block&)>;

  Blockplan(std::size_t anzahl, int faeden, Rechnung rechne)
      : faeden_(faeden), rechne_(std::move(rechne)) {
    bloecke_.resize(anzahl);
    for (auto& e : bloecke_) e = std::make_unique<Eintrag>();
  }

  // Hands the blocks in order to nimm(block, fehler) (fehler: the block's
  // exception, or empty); nimm returns false to stop. The helper threads stop
  // before laufe returns or an exception of nimm leaves it. Returns true when
  // every block was taken.
  template <class Nimm> bool laufe(Nimm nimm) {
#if SUITE_MIT_FAEDEN
    std::vector<std::jthread> helfer; // stopped and joined on every exit
    for (int i = 1; i < faeden_; ++i)
      helfer.emplace_back([this](const std::stop_token& halt) {
        while (!halt.stop_requested() && rechneEinen()) {
        }
      });
#else
    (void)faeden_; // no helper threads: the loop below computes every block
#endif
    std::size_t naechster = 0;
    for (;;) {
      // Work on a block while there are some, then take what is ready.
      const bool gerechnet = rechneEinen();
      for (;;) {
        if (naechster == bloecke_.size()) return true;
        Eintrag& e = *bloecke_[naechster];
        {
          std::unique_lock lock(mutex_);
          if (!e.fertig) {
            if (gerechnet) break;
            fertigGemeldet_.wait(lock, [&] { return e.fertig; });
          }
        }
        if (!nimm(e.block, e.fehler)) return false;
        e.block = Block{}; // its memory is no longer needed
        ++naechster;
      }
    }
  }

private:
  struct Eintrag {
    Block block{};
    std::exception_ptr fehler;
    bool fertig = false; // guarded by mutex_
  };

  // Claims and computes the next block; false when none is left.
  bool rechneEinen() {
    const std::size_t i = naechsterFrei_.fetch_add(1);
    if (i >= bloecke_.size()) return false;
    Eintrag& e = *bloecke_[i];
    try {
      rechne_(i, e.block);
    } catch (...) {
      e.fehler = std::current_exception();
    }
    {
      std::lock_guard lock(mutex_);
      e.fertig = true;
    }
    fertigGemeldet_.notify_all();
    return true;
  }

  const int faeden_;
  const Rechnung rechne_;
  std::vector<std::unique_ptr<Eintrag>> bloecke_;
  std::atomic<std::size_t> naechsterFrei_{0};
  std::mutex mutex_;
  std::condition_variable fertigGemeldet_;
};

} // namespace davadur
