#include "shell/DataFolders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "menus/IconMenus.h"

namespace lw {

namespace fs = std::filesystem;

namespace {

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

// A folder as a stop report shows it: absolute, without "." steps or a trailing "/".
std::string Shown(const std::string& folder) {
  std::error_code ignored;
  std::string shown = fs::absolute(folder, ignored).lexically_normal().string();
  if (shown.size() > 1 && shown.back() == '/') shown.pop_back();
  return shown;
}

bool HoldsMenus(const std::string& folder) {
  return PosixFileSystem(folder).Exists(IconMenus::kMenuFileName);
}

// The folders the XDG rules name for files that need not outlive the session (the
// runtime folder) or may be thrown away (the cache), in that order.
std::vector<std::string> HandOffCandidates(const UserFolders& user) {
  std::vector<std::string> candidates;
  auto absolute = [](const std::string& path) { return !path.empty() && path.front() == '/'; };
  if (absolute(user.runtimeDir)) candidates.push_back(user.runtimeDir + "/linework");
  if (absolute(user.cacheHome)) {
    candidates.push_back(user.cacheHome + "/linework");
  } else if (absolute(user.home)) {
    candidates.push_back(user.home + "/.cache/linework");
  }
  return candidates;
}

// A folder for the hand-off file only when no one else can reach into it: a folder
// (not a link) of this user's with no access for the group or others. Another user's
// folder, or an open one, could hold a link at the file's name or take it away.
bool PrivateFolder(const std::string& folder) {
  MakeFolders(folder);
  struct stat info {};
  return ::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() &&
         (info.st_mode & 077) == 0 && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

}  // namespace

UserFolders UserFolders::FromEnvironment() {
  return {Environment("XDG_RUNTIME_DIR"), Environment("XDG_CACHE_HOME"), Environment("HOME")};
}

DataFolders FindDataFolders(const std::string& currentDirectory, const std::string& programDirectory,
                            const UserFolders& user) {
  if (HoldsMenus(currentDirectory)) {
    return {currentDirectory, currentDirectory, Shown(currentDirectory)};
  }
  std::vector<std::string> searched{currentDirectory};
  if (!programDirectory.empty()) {
    searched.push_back(programDirectory + "/../share/linework");  // installed: bin/ and share/ side by side
    searched.push_back(programDirectory + "/data");               // a build tree
  }
  DataFolders found;
  for (std::size_t i = 1; i < searched.size() && found.data.empty(); ++i) {
    if (HoldsMenus(searched[i])) found.data = searched[i];
  }
  if (found.data.empty()) {
    // Nothing to start with: the loader reports menus. missing, naming every place.
    found.data = searched.back();
    for (const std::string& folder : searched) {
      if (!found.lookedIn.empty()) found.lookedIn += ", ";
      found.lookedIn += Shown(folder);
    }
  } else {
    found.lookedIn = Shown(found.data);
  }
  // Without a folder of the user's own, the hand-off file goes where the old program
  // put it rather than stopping the start.
  found.handOff = currentDirectory;
  for (const std::string& folder : HandOffCandidates(user)) {
    if (PrivateFolder(folder)) {
      found.handOff = folder;
      break;
    }
  }
  return found;
}

std::string ProgramDirectory() {
  std::error_code error;
  fs::path program = fs::read_symlink("/proc/self/exe", error);
  if (error) return "";
  return program.parent_path().string();
}

RunFolders::RunFolders(const std::string& currentDirectory, const std::string& programDirectory,
                       const UserFolders& user)
    : folders_(FindDataFolders(currentDirectory, programDirectory, user)),
      current_(currentDirectory),
      data_(folders_.data),
      handOff_(folders_.handOff) {}

ProgramFiles RunFolders::Program() { return {data_, handOff_, folders_.lookedIn, Shown(folders_.handOff)}; }

}  // namespace lw
