// The small output interfaces through which the demo computations show their
// texts. Windows implement them with their controls; tests record them.
#pragma once

#include <string>

namespace num {

// A list of text lines (the memo of a window).
class Zeilenliste {
public:
  virtual ~Zeilenliste() = default;
  virtual void Clear() = 0;
  virtual void Add(const std::string& zeile) = 0;
};

// A progress indicator (the progress bar of a window).
class Fortschritt {
public:
  virtual ~Fortschritt() = default;
  virtual void SetMin(int v) = 0;
  virtual void SetMax(int v) = 0;
  virtual void SetPosition(int v) = 0;
};

// Lines and progress nobody looks at: a benchmark's run, or a scan whose
// reports are read afterwards.
class Verworfen final : public Zeilenliste, public Fortschritt {
public:
  void Clear() override {}
  void Add(const std::string&) override {}
  void SetMin(int) override {}
  void SetMax(int) override {}
  void SetPosition(int) override {}
};

} // namespace num
