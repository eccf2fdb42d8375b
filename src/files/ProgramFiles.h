#pragma once
// The program's own files, which may live apart from the drawings: the data files
// (menus., Dialogs, the icons, the opening picture) and the hand-off file. The two
// `Where` texts say in a stop report where they were looked for; empty says nothing.

#include <string>

#include "files/FileSystem.h"

namespace lw {

struct ProgramFiles {
  FileSystem& data;
  FileSystem& handOff;
  std::string dataWhere;
  std::string handOffWhere;
};

}  // namespace lw
