#pragma once
// Where the editor starts: the folder of drawings it works in and, when it was handed
// one, the drawing it opens right after the opening screen. `linework PATH` and the
// replay runner's --dir take a folder or a drawing; a start from the desktop without
// a file works in a drawings folder of its own under the user's documents folder.

#include <optional>
#include <string>
#include <variant>


namespace lw {

// What a start from the desktop needs from the process's environment.
struct HomeFolders {
  std::string home;        // HOME
  std::string configHome;  // XDG_CONFIG_HOME, where user-dirs.dirs names the documents folder
  static HomeFolders FromEnvironment();
};

struct StartPlace {
  std::string folder;   // the program's current directory
  std::string drawing;  // the name of the drawing in it to open first; "" for none
};

// PATH names a folder, or a drawing: a file, or a missing name ending in .drw in a
// folder that exists (OPEN will say it is missing). Nothing for anything else.
std::optional<StartPlace> StartPlaceFor(const std::string& path);

// The documents folder as the XDG user-dirs file names it (configHome/user-dirs.dirs),
// else ~/Documents; "" without a home folder.
std::string DocumentsFolder(const HomeFolders& user);

// The drawings folder of a start from the desktop: "Linework" in the documents folder,
// made (with the documents folder, if need be) when missing. Without a home folder the
// current directory. A one-line problem when it cannot be made.
std::variant<StartPlace, std::string> DesktopStartPlace(const HomeFolders& user);

}  // namespace lw
