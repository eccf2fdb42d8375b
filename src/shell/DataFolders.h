#pragma once
// Where a start finds the program's own files. The current directory comes first, so a
// folder with its own menus. keeps working with everything in it, hand-off file
// included. Otherwise the data files come from the installed data folder
// (share/linework beside the program's bin/) or, for a program in a build tree, the
// build's data/; the hand-off file then goes to the user's runtime or cache folder, so
// that nothing but drawings is left among the drawings.

#include <string>

#include "files/FileSystem.h"
#include "files/ProgramFiles.h"

namespace lw {

// What the start needs from the process's environment.
struct UserFolders {
  std::string runtimeDir;  // XDG_RUNTIME_DIR
  std::string cacheHome;   // XDG_CACHE_HOME
  std::string home;        // HOME
  static UserFolders FromEnvironment();
};

struct DataFolders {
  std::string data;      // menus., Dialogs, the icons, opening.scn
  std::string handOff;   // point
  std::string lookedIn;  // where menus. was looked for, for a stop report
};

// `currentDirectory` holds the drawings; `programDirectory` is the folder of the
// running program. The folder for the hand-off file is made when it is missing (each
// missing folder with access for the user alone), and one that others can reach is
// passed over for the next place.
DataFolders FindDataFolders(const std::string& currentDirectory, const std::string& programDirectory,
                            const UserFolders& user);

// The absolute folder of the running program ("" when it cannot be told).
std::string ProgramDirectory();

// The disks of one run: the current directory, and the program's own files wherever
// FindDataFolders found them.
class RunFolders {
 public:
  RunFolders(const std::string& currentDirectory, const std::string& programDirectory,
             const UserFolders& user = UserFolders::FromEnvironment());
  RunFolders(const RunFolders&) = delete;
  RunFolders& operator=(const RunFolders&) = delete;

  FileSystem& Current() { return current_; }
  ProgramFiles Program();

 private:
  DataFolders folders_;
  PosixFileSystem current_;
  PosixFileSystem data_;
  PosixFileSystem handOff_;
};

}  // namespace lw
