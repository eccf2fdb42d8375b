// linework-export: drawings as PNG or SVG, their records listed, icons to and from PNG.
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "export/ExportCommand.h"

int main(int argc, char** argv) {
  try {
    std::vector<std::string> args(argv + 1, argv + argc);
    return lw::ExportMain(args, std::cout, std::cerr);
  } catch (const std::exception& error) {
    std::cerr << "linework-export: " << error.what() << "\n";
    return lw::kExportFailed;
  }
}
