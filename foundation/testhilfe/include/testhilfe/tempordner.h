// A fresh folder of the test's own under the platform's temporary folder,
// removed with everything in it (also after its permissions were taken away).
#pragma once

#include <string>
#include <string_view>

namespace testhilfe {

class TempOrdner {
public:
  // The folder's name is the prefix followed by six random characters.
  explicit TempOrdner(std::string_view praefix = "suite_test_");
  ~TempOrdner();
  TempOrdner(const TempOrdner&) = delete;
  TempOrdner& operator=(const TempOrdner&) = delete;

  // Without trailing "/".
  const std::string& pfad() const { return pfad_; }
  std::string operator/(std::string_view name) const { return pfad_ + "/" + std::string(name); }

  // Writes the bytes into the file `name` of the folder; its full path.
  std::string schreibe(std::string_view name, std::string_view bytes) const;

private:
  std::string pfad_;
};

} // namespace testhilfe
