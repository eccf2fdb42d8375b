/*
 * Works out where the editor starts: a folder, and sometimes a drawing in it to open first.
 * StartPlaceFor sorts a given path into one of those. DesktopStartPlace asks DocumentsFolder for
 * the documents folder, which it reads from the XDG user-dirs file, then makes the drawings folder
 * inside it. Problems come back as values: nullopt for an unusable path, "" for no home folder,
 * and a one-line message when a folder cannot be made.
 */
#include "shell/StartPlace.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "files/FileSystem.h"

namespace lw {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kDrawingsFolderName = "Linework";

bool NamesDrawing(const fs::path& path) {
  std::string extension = path.extension().string();
  // The extension is lowered through unsigned char, so "PLAN.DRW" names a drawing as well.
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension == ".drw";
}

// One value of user-dirs.dirs: XDG_DOCUMENTS_DIR="$HOME/Documents" or an absolute path.
std::string DocumentsEntry(const std::string& file, const std::string& home) {
  std::ifstream in(file);
  const std::string key = "XDG_DOCUMENTS_DIR=\"";
  for (std::string line; std::getline(in, line);) {
    if (!line.starts_with(key) || !line.ends_with('"')) continue;
    // Strips the key and the closing quote. "$HOME" is five characters, so with home "/home/a" the
    // value "$HOME/Docs" becomes "/home/a/Docs".
    std::string value = line.substr(key.size(), line.size() - key.size() - 1);
    if (value.starts_with("$HOME")) value = home + value.substr(5);
    // Only the first matching line counts, and a relative value gives "". The caller then falls
    // back to ~/Documents.
    return value.starts_with('/') ? value : std::string();
  }
  return {};
}

// Equal folders, told apart from their names alone ("/home/a/" is "/home/a").
bool SameFolder(const std::string& a, const std::string& b) {
  // Appending "" gives "/home/a" a trailing separator, so it compares equal to "/home/a/".
  return fs::path(a).lexically_normal() / "" == fs::path(b).lexically_normal() / "";
}

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

}  // namespace

HomeFolders HomeFolders::FromEnvironment() { return {Environment("HOME"), Environment("XDG_CONFIG_HOME")}; }

std::optional<StartPlace> StartPlaceFor(const std::string& path) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (fs::is_directory(status)) return StartPlace{path, ""};
  const fs::path given(path);
  // A bare name such as "plan.drw" has no parent path, so it is looked for in ".".
  const fs::path parent = given.has_parent_path() ? given.parent_path() : fs::path(".");
  // A dangling link is a drawing too: OPEN tells what is wrong with it.
  const bool exists = fs::exists(status) || fs::is_symlink(fs::symlink_status(path, error));
  if (given.has_filename() && (exists || NamesDrawing(given)) && fs::is_directory(parent, error)) {
    return StartPlace{parent.string(), given.filename().string()};
  }
  return std::nullopt;
}

std::string DocumentsFolder(const HomeFolders& user) {
  // An empty or relative HOME gives "", so DesktopStartPlace stays in ".".
  if (user.home.empty() || user.home.front() != '/') return {};
  const std::string config = user.configHome.starts_with('/') ? user.configHome : user.home + "/.config";
  std::string documents = DocumentsEntry(config + "/user-dirs.dirs", user.home);
  // A folder switched off is set to the home folder itself; drawings never go there.
  if (documents.empty() || SameFolder(documents, user.home)) documents = user.home + "/Documents";
  return documents;
}

std::variant<StartPlace, std::string> DesktopStartPlace(const HomeFolders& user) {
  const std::string documents = DocumentsFolder(user);
  if (documents.empty()) return StartPlace{".", ""};
  const std::string folder = documents + "/" + std::string(kDrawingsFolderName);
  if (!MakeFolders(folder)) return "cannot make the drawings folder " + folder + ": " + std::strerror(errno);
  return StartPlace{folder, ""};
}

}  // namespace lw
