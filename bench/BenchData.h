#pragma once
// A copy of the built data files for one benchmark program: the program writes its
// hand-off file beside them, and the build's copy must stay untouched.

#include <filesystem>
#include <string>

namespace lw::bench {

inline std::string DataCopy(const std::string& name) {
  auto copy = std::filesystem::temp_directory_path() / ("lw_" + name);
  std::filesystem::remove_all(copy);
  std::filesystem::copy(LINEWORK_DATA_DIR, copy);
  return copy.string();
}

}  // namespace lw::bench
