/*
 * Runs the FILE menu through dialogs. Each command fills numbered dialog lines, runs a dialog, and
 * reads which button lines hold kPressed. It keeps the result in ShellState's drawingOpen and
 * drawingFileName, which the main loop reads. OPEN and NEW refuse while a drawing is open, and the
 * menu offers SAVE and CLOSE only while one is.
 */
#include "shell/FileCommands.h"

#include "platform/ProgramEnd.h"
#include "platform/RecordFile.h"

namespace lw {

namespace {

// Numbers passed to RunDialog for each command's dialog.
constexpr std::int16_t kOpenDialog = 1, kSaveDialog = 2, kCloseDialog = 3, kNewDialog = 4;
constexpr std::int16_t kExitDialog = 5, kExitWithDrawingDialog = 6;
constexpr std::int16_t kDefaultLine = 3;
// Record size handed to RecordFile when OPEN tests the file.
constexpr std::size_t kRecordBytes = 15;

}  // namespace

FileCommands::FileCommands(Machine& machine, Screen& screen, IconMenus& menus, DialogServices& dialogs,
                           ShellState& shell, std::function<void()> quitProgram)
    : machine_(machine),
      screen_(screen),
      menus_(menus),
      dialogs_(dialogs),
      shell_(shell),
      quitProgram_(std::move(quitProgram)) {}

// Line style, colour and fill are reset to solid black before every pick, whatever the last
// command left.
void FileCommands::FileMenu() {
  std::string command;
  do {
    ResetDrawState();
    command = menus_.ChooseFromMenu(1, menus_.AnimationTicks());
    if (command == "OPEN") {
      OpenDrawing();
    } else if (command == "SAVE") {
      if (shell_.drawingOpen) SaveDrawing(false);
    } else if (command == "CLOSE") {
      if (shell_.drawingOpen) CloseDrawing(false);
    } else if (command == "NEW") {
      NewDrawing();
    } else if (command == "EXIT") {
      ExitProgram();
    }
  } while (command != "MAINMENU");
}

void FileCommands::OpenDrawing() {
  if (!NoDrawingOpen()) return;
  DialogStrings& lines = dialogs_.Lines();
  dialogs_.ClearDialogStrings();
  lines[2] = "NONAME.DRW";
  dialogs_.RunDialog(kOpenDialog, kDefaultLine);
  if (!(lines[3] == kPressed)) return;

  const ShortString<20> name = lines[2].str();
  if (!name.empty()) shell_.drawingFileName = name;
  auto file = RecordFile::Open(machine_.files, shell_.drawingFileName, Access::kReadWrite, kRecordBytes);
  if (!file) {
    shell_.drawingOpen = false;
    dialogs_.ShowMessage("Error:", "Error with file", "", "", "");
    return;
  }
  // The file is opened read-write only to prove it can be, then closed at once.
  file->Close();
  shell_.drawingOpen = true;
  ClearScreen();
}

void FileCommands::NewDrawing() {
  if (!NoDrawingOpen()) return;
  DialogStrings& lines = dialogs_.Lines();
  dialogs_.ClearDialogStrings();
  lines[2] = "noname.drw";
  lines[5] = "0";
  lines[6] = "0";
  lines[7] = "639";
  lines[8] = "464";
  dialogs_.RunDialog(kNewDialog, kDefaultLine);
  if (!(lines[3] == kPressed)) return;

  // Unlike OPEN, an empty name is taken as it stands.
  shell_.drawingFileName = lines[2].str();
  shell_.drawingOpen = true;
  ClearScreen();
}

void FileCommands::SaveDrawing(bool silent) {
  DialogStrings& lines = dialogs_.Lines();
  if (silent) {
    lines[3] = kPressed;
    lines[2] = shell_.drawingFileName.str();
  } else {
    dialogs_.ClearDialogStrings();
    lines[2] = shell_.drawingFileName.str();
    dialogs_.RunDialog(kSaveDialog, kDefaultLine);
  }
}

void FileCommands::CloseDrawing(bool silent) {
  DialogStrings& lines = dialogs_.Lines();
  if (silent) {
    lines[3] = "";
    lines[4] = kPressed;
    lines[5] = "";
  } else {
    dialogs_.ClearDialogStrings();
    dialogs_.RunDialog(kCloseDialog, kDefaultLine);
  }
  if (lines[3] == kPressed || lines[4] == kPressed) {
    shell_.drawingOpen = false;
    ClearScreen();
  }
}

void FileCommands::ExitProgram() {
  DialogStrings& lines = dialogs_.Lines();
  dialogs_.ClearDialogStrings();
  if (!shell_.drawingOpen) {
    dialogs_.RunDialog(kExitDialog, kDefaultLine);
    if (lines[2] == kPressed) quitProgram_();
    return;
  }
  lines[3] = shell_.drawingFileName.str();
  dialogs_.RunDialog(kExitWithDrawingDialog, kDefaultLine);
  if (lines[4] == kPressed) {
    SaveDrawing(true);
  } else if (lines[5] == kPressed) {
    CloseDrawing(true);
  }
  if (!(lines[6] == kPressed)) quitProgram_();
}

void FileCommands::ResetDrawState() {
  Graphics& g = machine_.graphics;
  g.SetLineStyle(kSolidLine, 0, kNormalWidth);
  g.SetColor(kBlack);
  g.SetFillStyle(kSolidFill, kBlack);
}

bool FileCommands::NoDrawingOpen() {
  if (!shell_.drawingOpen) return true;
  dialogs_.ShowMessage("Info:", "Close the current", "picture first.", "", "");
  return false;
}

// The cursor is hidden while the screen is cleared and then shown again.
void FileCommands::ClearScreen() {
  screen_.HideMouse();
  machine_.graphics.ClearDevice();
  screen_.ShowMouse();
}

}  // namespace lw
