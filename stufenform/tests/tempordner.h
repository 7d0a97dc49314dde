// A folder of its own for one test's equation files, removed afterwards.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

class TempOrdner {
public:
  explicit TempOrdner(const std::string& praefix)
      : pfad_(std::filesystem::temp_directory_path() / (praefix + std::to_string(::getpid()))) {
    std::filesystem::create_directories(pfad_);
  }
  ~TempOrdner() {
    std::error_code ec;
    std::filesystem::remove_all(pfad_, ec);
  }
  TempOrdner(const TempOrdner&) = delete;
  TempOrdner& operator=(const TempOrdner&) = delete;

  // Writes the bytes to name in the folder; the file's full path.
  std::string schreibe(const std::string& name, const std::string& inhalt) const {
    const auto datei = pfad_ / name;
    std::ofstream(datei, std::ios::binary) << inhalt;
    return datei.string();
  }
  const std::filesystem::path& pfad() const { return pfad_; }

private:
  std::filesystem::path pfad_;
};
