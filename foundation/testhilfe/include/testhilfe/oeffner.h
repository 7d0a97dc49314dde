// A stand-in for the desktop's opener "xdg-open" under the production
// starter: a script in a folder of its own that is all of PATH while the
// object lives, so no viewer of the machine is found. It writes the file it
// was given and ends with the chosen status, or sleeps past the opener's wait
// (basis::OeffnerFrist, shortened for the object's life).
#pragma once

#include "basis/shell.h"
#include "testhilfe/tempordner.h"

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace testhilfe {

class OeffnerAttrappe {
public:
  static constexpr int kSchlaeft = -1;
  static constexpr std::chrono::milliseconds kFrist{300};

  // status 0..255: the script's exit status; kSchlaeft: it runs 3 s.
  explicit OeffnerAttrappe(int status) : vorherFrist_(basis::OeffnerFrist()) {
    if (const char* p = std::getenv("PATH")) vorherPfad_ = p;
    const std::string ende = status == kSchlaeft ? "exec /bin/sleep 3\n" : "exit " + std::to_string(status) + "\n";
    // The result is waited for, so the file is complete when it counts.
    const std::string skript = ordner_.schreibe(
        "xdg-open", "#!/bin/sh\nprintf '%s' \"$1\" > '" + ordner_ / "aufruf" + "'\n" + ende);
    ::chmod(skript.c_str(), 0700);
    ::setenv("PATH", ordner_.pfad().c_str(), 1);
    basis::SetzeOeffnerFrist(kFrist);
  }
  ~OeffnerAttrappe() {
    if (vorherPfad_) ::setenv("PATH", vorherPfad_->c_str(), 1);
    else ::unsetenv("PATH");
    basis::SetzeOeffnerFrist(vorherFrist_);
  }
  OeffnerAttrappe(const OeffnerAttrappe&) = delete;
  OeffnerAttrappe& operator=(const OeffnerAttrappe&) = delete;

  // The file the script was given ("" while it has not written it).
  std::string Datei() const {
    std::ifstream f(ordner_ / "aufruf", std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
  }

private:
  TempOrdner ordner_{"oeffner "};
  std::optional<std::string> vorherPfad_;
  std::chrono::milliseconds vorherFrist_;
};

} // namespace testhilfe
