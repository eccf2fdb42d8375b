// linework-export: drawings as PNG, SVG or PDF (one or many), previews of them, their
// records listed, icons to and from PNG.
#include <unistd.h>

#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "base/QuotedText.h"
#include "export/ExportCommand.h"

int main(int argc, char** argv) {
  try {
    std::vector<std::string> args(argv + 1, argv + argc);
    return lw::ExportMain(args, std::cout, std::cerr, isatty(STDERR_FILENO) == 1);
  } catch (const std::exception& error) {
    std::cerr << lw::MessageLine(std::string("linework-export: ") + error.what()) << "\n";
    return lw::kExportFailed;
  }
}
