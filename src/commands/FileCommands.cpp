/*
 * Runs the FILE menu and turns each command into dialogs around DrawingFiles. Dialogs collect a
 * name and options in the shared DialogStrings lines. A command checks shell_ state, calls Open,
 * Create, Save or Close, and sets shell_.drawingOpen and drawingFileName from the result. Every
 * failure comes back as a FileProblem, which Report turns into one message. ExitProgram reuses
 * SaveDrawing and CloseDrawing in silent mode, where they fill the dialog lines themselves instead
 * of showing a dialog; it then lets go of the files and quits.
 */
#include "commands/FileCommands.h"

#include "dialogs/named/CloseDialog.h"
#include "dialogs/named/ExitDialogs.h"
#include "dialogs/named/NewDialog.h"
#include "dialogs/named/OpenDialog.h"
#include "dialogs/named/SaveDialog.h"
#include "document/NumberText.h"
#include "menus/MenuCommand.h"
#include "menus/MenuNumbers.h"
#include "menus/ProgramStop.h"
#include "tools/DrawingMessages.h"

namespace lw {

FileCommands::FileCommands(const CommandContext& context, FileSystem& files, ShellState& shell)
    : graphics_(context.graphics),
      screen_(context.screen),
      menus_(context.menus),
      dialogs_(context.dialogs),
      shell_(shell),
      drawing_(context.drawing),
      files_(files, context.drawing) {}

void FileCommands::FileMenu() {
  const MenuCommand commands[] = {
      {"OPEN", [this] { OpenDrawing(); }},
      {"SAVE", [this] { if (shell_.drawingOpen) SaveDrawing(false); }},
      {"CLOSE", [this] { if (shell_.drawingOpen) CloseDrawing(false); }},
      {"NEW", [this] { NewDrawing(); }},
      {"EXIT", [this] { ExitProgram(); }},
  };
  std::string command;
  do {
    // The drawing state is reset before each menu choice.
    ResetDrawState(graphics_);
    command = menus_.ChooseFromMenu(menu::kFile);
    // Any other command, MAINMENU included, does nothing here.
    RunMenuCommand(commands, command);
  } while (command != "MAINMENU");
}

void FileCommands::OpenDrawing() {
  // Refused while a drawing is open; NoDrawingOpen tells the user to close it first.
  if (!NoDrawingOpen()) return;
  DialogStrings& lines = dialogs_.Lines();
  dialogs_.ClearDialogStrings();
  lines[open_dialog::kName] = "NONAME.DRW";
  dialogs_.RunDialog(open_dialog::kNumber, open_dialog::kDefaultLine);
  // Only the Open button goes on; any other way out of the dialog changes nothing.
  if (!(lines[open_dialog::kOpen] == kPressed)) return;

  OpenNamed(lines[open_dialog::kName].str());
}

void FileCommands::OpenNamed(std::string_view name) {
  if (!NoDrawingOpen()) return;
  // Only a name handed over at the start can be longer than the dialog's box.
  if (name.size() > ShortString<20>::kCapacity) {
    Report(FileProblem::kNameTooLong, name);
    return;
  }
  // An empty entry opens the last drawing again.
  if (!name.empty()) shell_.drawingFileName = name;
  // An empty entry with no earlier name ends here with a message.
  if (!HaveName(shell_.drawingFileName)) return;
  if (const FileProblem problem = files_.Open(shell_.drawingFileName); problem != FileProblem::kNone) {
    // The typed name stays in drawingFileName even though the open failed, so an empty entry next
    // time tries it again.
    shell_.drawingOpen = false;
    Report(problem, shell_.drawingFileName);
    return;
  }
  shell_.drawingOpen = true;
  RedrawDrawing(drawing_, dialogs_);
}

void FileCommands::NewDrawing() {
  if (!NoDrawingOpen()) return;
  DialogStrings& lines = dialogs_.Lines();
  dialogs_.ClearDialogStrings();
  // The default world window is 0,0 to 639,464.
  lines[new_dialog::kName] = "noname.drw";
  lines[new_dialog::kX1] = "0";
  lines[new_dialog::kY1] = "0";
  lines[new_dialog::kX2] = "639";
  lines[new_dialog::kY2] = "464";
  dialogs_.RunDialog(new_dialog::kNumber, new_dialog::kDefaultLine);
  if (!(lines[new_dialog::kCreate] == kPressed)) return;

  // A longer typed name is cut to 20 characters here; OpenNamed refuses one instead.
  const ShortString<20> name = lines[new_dialog::kName].str();
  if (!HaveName(name)) return;
  // The texts are read as reals here; Create checks whether the window can be shown and stored.
  const FileProblem problem =
      files_.Create(name, ReadDecimalReal(lines[new_dialog::kX1]), ReadDecimalReal(lines[new_dialog::kY1]),
                    ReadDecimalReal(lines[new_dialog::kX2]), ReadDecimalReal(lines[new_dialog::kY2]));
  if (problem != FileProblem::kNone) {
    Report(problem, name);
    return;
  }
  // The name and the open state change only after Create returned kNone.
  shell_.drawingFileName = name;
  shell_.drawingOpen = true;
  RedrawDrawing(drawing_, dialogs_);
}

void FileCommands::SaveDrawing(bool silent) {
  DialogStrings& lines = dialogs_.Lines();
  if (silent) {
    // Silent mode, used by ExitProgram: it presses Save itself and saves under the current name,
    // so no dialog runs.
    lines[save_dialog::kSave] = kPressed;
    lines[save_dialog::kName] = shell_.drawingFileName.str();
  } else {
    dialogs_.ClearDialogStrings();
    lines[save_dialog::kName] = shell_.drawingFileName.str();
    dialogs_.RunDialog(save_dialog::kNumber, save_dialog::kDefaultLine);
  }
  if (!(lines[save_dialog::kSave] == kPressed)) return;

  const ShortString<20> name = lines[save_dialog::kName].str();
  bool renamed = false;
  // Save may move the drawing to the new file and still report a problem, such as kBackupStale.
  const FileProblem problem = files_.Save(shell_.drawingFileName, name, renamed);
  // The name and title follow the rename even when a problem is reported next.
  if (renamed) {
    shell_.drawingFileName = name;
    drawing_.RedrawTitle();
  }
  if (problem != FileProblem::kNone) Report(problem, name);
}

void FileCommands::CloseDrawing(bool silent) {
  DialogStrings& lines = dialogs_.Lines();
  if (silent) {
    // Silent mode presses Discard, so Close restores the drawing from the backup.
    lines[close_dialog::kKeep] = "";
    lines[close_dialog::kDiscard] = kPressed;
    lines[close_dialog::kCancel] = "";
  } else {
    dialogs_.ClearDialogStrings();
    dialogs_.RunDialog(close_dialog::kNumber, close_dialog::kDefaultLine);
  }
  const bool keep = lines[close_dialog::kKeep] == kPressed;
  // Neither Keep nor Discard pressed (Cancel, for example): the drawing stays open.
  if (!keep && !(lines[close_dialog::kDiscard] == kPressed)) return;

  // Cleared before Close, so the drawing counts as closed even when Close reports kNotRestored.
  shell_.drawingOpen = false;
  const FileProblem problem = files_.Close(keep);
  ClearScreen();
  if (problem != FileProblem::kNone) Report(problem, shell_.drawingFileName);
}

void FileCommands::ExitProgram() {
  DialogStrings& lines = dialogs_.Lines();
  dialogs_.ClearDialogStrings();
  // With no drawing open, a plain end dialog: End quits, and anything else returns to the menu.
  if (!shell_.drawingOpen) {
    dialogs_.RunDialog(exit_dialog::kNumber, exit_dialog::kDefaultLine);
    if (lines[exit_dialog::kEnd] == kPressed) {
      graphics_.RestoreCrtMode();
      QuitProgram();
    }
    return;
  }
  lines[exit_dialog::kDrawingName] = shell_.drawingFileName.str();
  dialogs_.RunDialog(exit_dialog::kWithDrawingNumber, exit_dialog::kDefaultLine);
  if (lines[exit_dialog::kSaveAndEnd] == kPressed) {
    // A failed save or close is reported, yet the program still ends below unless Stay was
    // pressed.
    SaveDrawing(true);
  } else if (lines[exit_dialog::kDropAndEnd] == kPressed) {
    CloseDrawing(true);
  }
  if (lines[exit_dialog::kStay] == kPressed) return;
  // Another editor may take the folder at once, even while this program is winding down.
  files_.LetGo();
  // Files are let go before the screen mode is restored and the program quits.
  graphics_.RestoreCrtMode();
  QuitProgram();
}

bool FileCommands::NoDrawingOpen() {
  if (!shell_.drawingOpen) return true;
  dialogs_.ShowMessage("Info:", "Close the current", "picture first.", "", "");
  return false;
}

bool FileCommands::HaveName(const ShortString<20>& name) {
  if (!name.empty()) return true;
  dialogs_.ShowMessage("Error:", "Please give a", "file name.", "", "");
  return false;
}

void FileCommands::Report(FileProblem problem, std::string_view name) {
  // A file that cannot be used: the name and the reason on the free lines.
  struct FileMessage {
    FileProblem problem;
    const char* reason;
  };
  static constexpr FileMessage kFileMessages[] = {
      {FileProblem::kCannotOpen, "cannot be read"},      {FileProblem::kNoSuchFile, "no such file"},
      {FileProblem::kNotAFile, "is not a file"},         {FileProblem::kNoPermission, "no permission"},
      {FileProblem::kTooLarge, "is too large"},          {FileProblem::kNotADrawing, "is not a drawing"},
      {FileProblem::kCannotCreate, "cannot be created"}, {FileProblem::kNameTooLong, "name is too long"},
  };
  for (const FileMessage& m : kFileMessages) {
    if (m.problem == problem) {
      // FitMessageLine makes the name fit the dialog's line.
      dialogs_.ShowMessage("Error:", "Error with file", DialogServices::FitMessageLine(name), m.reason, "");
      return;
    }
  }

  // kNoBackup's reason comes from DrawingFiles::LastWriteFailure: no permission, a full disk, or
  // any other failure.
  if (problem == FileProblem::kNoBackup) {
    // Said as the system said it, so the user knows whether to free space or go elsewhere.
    const WriteFailure why = files_.LastWriteFailure();
    const char* reason = why == WriteFailure::kNoPermission ? "no permission."
                         : why == WriteFailure::kDiskFull   ? "the disk is full."
                                                            : "a write failed.";
    dialogs_.ShowMessage("Error:", "Cannot make the", "backup file:", reason, "");
    return;
  }

  struct Message {
    FileProblem problem;
    const char* lines[5];  // the title, then four lines
  };
  static constexpr Message kMessages[] = {
      {FileProblem::kBadWindow, {"Error:", "This world window", "cannot be shown.", "", ""}},
      {FileProblem::kNotSaved, {"Error:", "The drawing could", "not be saved.", "", ""}},
      {FileProblem::kBackupStale, {"Error:", "Saved, but the", "backup file could", "not be renewed.", ""}},
      {FileProblem::kNotRestored, {"Error:", "Could not restore", "the drawing; the", "backup file is", "kept."}},
      {FileProblem::kBackupName, {"Error:", "That name is kept", "for the backup", "file.", ""}},
      {FileProblem::kFolderInUse, {"Info:", "Another Linework", "is working in", "this folder.", ""}},
      {FileProblem::kDrawingInUse, {"Info:", "This drawing is", "open in another", "Linework.", ""}},
  };
  // Each problem appears once in the table, so at most one message shows; kNone and unlisted
  // problems show nothing.
  for (const Message& m : kMessages) {
    if (m.problem == problem) dialogs_.ShowMessage(m.lines[0], m.lines[1], m.lines[2], m.lines[3], m.lines[4]);
  }
}

void FileCommands::ClearScreen() {
  // The mouse pointer is hidden while the device is cleared and shown again afterwards.
  screen_.HideMouse();
  graphics_.ClearDevice();
  screen_.ShowMouse();
}

}  // namespace lw
