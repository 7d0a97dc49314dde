// Helpers of the base-unit tests: a temporary folder that removes itself.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace basis::test {

class TempOrdner {
public:
  TempOrdner() {
    std::string muster = (std::filesystem::temp_directory_path() / "basis_test_XXXXXX").string();
    if (::mkdtemp(muster.data()) == nullptr) std::abort();
    pfad_ = muster;
  }
  ~TempOrdner() {
    std::error_code f;
    std::filesystem::permissions(pfad_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, f);
    std::filesystem::remove_all(pfad_, f);
  }
  TempOrdner(const TempOrdner&) = delete;
  TempOrdner& operator=(const TempOrdner&) = delete;

  // Without trailing "/".
  const std::string& pfad() const { return pfad_; }
  std::string operator/(std::string_view name) const { return pfad_ + "/" + std::string(name); }

  // Writes the bytes into the file `name` of the folder; its full path.
  std::string schreibe(std::string_view name, std::string_view bytes) const {
    const std::string p = *this / name;
    std::ofstream(p, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return p;
  }

private:
  std::string pfad_;
};

} // namespace basis::test
