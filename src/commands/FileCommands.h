#pragma once
// The FILE menu and its commands: OPEN, NEW, SAVE, CLOSE and EXIT, with their dialogs
// and messages. The steps on disk are DrawingFiles'.

#include <string_view>

#include "commands/DrawingFiles.h"
#include "commands/ShellState.h"
#include "files/FileSystem.h"
#include "tools/CommandContext.h"

namespace lw {

class FileCommands {
 public:
  FileCommands(const CommandContext& context, FileSystem& files, ShellState& shell);

  // Until the user picks "MAINMENU".
  void FileMenu();
  void OpenDrawing();
  // OPEN's steps after its dialog, for `name` (empty: the last drawing again): what a
  // start with a drawing runs.
  void OpenNamed(std::string_view name);
  void NewDrawing();
  void SaveDrawing(bool silent);
  void CloseDrawing(bool silent);
  void ExitProgram();

  bool BackupOpen() const { return files_.BackupOpen(); }

 private:
  // False, after telling the user, while a drawing is open.
  bool NoDrawingOpen();
  // False, after telling the user, when no file can be named.
  bool HaveName(const ShortString<20>& name);
  // Tells the user what went wrong; `name` is the file the command worked on.
  void Report(FileProblem problem, std::string_view name);
  void ClearScreen();

  Graphics& graphics_;
  Screen& screen_;
  IconMenus& menus_;
  DialogServices& dialogs_;
  ShellState& shell_;
  Drawing& drawing_;
  DrawingFiles files_;
};

}  // namespace lw
