/*
 * Creates the folder in the constructor, or aborts the process, and deletes it in the destructor.
 */
#include "testhilfe/tempordner.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace testhilfe {

TempOrdner::TempOrdner(std::string_view praefix) {
  std::string muster =
      (std::filesystem::temp_directory_path() / (std::string(praefix) + "XXXXXX")).string();
  // mkdtemp replaces the X characters in place, so muster then holds the real name.
  if (::mkdtemp(muster.data()) == nullptr) std::abort();
  pfad_ = muster;
}

TempOrdner::~TempOrdner() {
  std::error_code f;
  // The error code keeps the destructor from throwing.
  std::filesystem::permissions(pfad_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, f);
  std::filesystem::remove_all(pfad_, f);
}

std::string TempOrdner::schreibe(std::string_view name, std::string_view bytes) const {
  const std::string p = *this / name;
  // The temporary stream closes at the end of this statement, before the path is returned.
  std::ofstream(p, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return p;
}

} // namespace testhilfe
