#pragma once
// The whole program run in-process by the replay runner on a tape of tests/e2e/tapes,
// with the program's current directory `data` and the snaps landing in `dir`.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "app/Replay.h"
#include "support/DataFixtures.h"

namespace lw::test {

// Returns the runner's exit status.
inline int ReplayText(const std::filesystem::path& dir, const std::filesystem::path& data, const std::string& tape,
                      std::ostream& out, std::ostream& err) {
  WriteFile(dir / "run.tape", tape);
  const std::vector<std::string> args = {(dir / "run.tape").string(), "--dir", data.string()};
  return ReplayMain(args, out, err);
}

inline int ReplayTape(const std::filesystem::path& dir, const std::filesystem::path& data, const std::string& name,
                      std::ostream& out, std::ostream& err) {
  std::ifstream in(std::string(LINEWORK_SOURCE_DIR) + "/tests/e2e/tapes/" + name);
  return ReplayText(dir, data, SnapsIn(dir, std::string(std::istreambuf_iterator<char>(in), {})), out, err);
}

// The last line the runner wrote.
inline std::string LastLine(const std::string& text) {
  std::string all = text;
  if (all.ends_with('\n')) all.pop_back();
  return all.substr(all.rfind('\n') + 1);
}

}  // namespace lw::test
