// Build-time generator of the program's picture files.
//
//   linework-assetgen OUTDIR NAME...          writes each named file into OUTDIR: an
//                                             icon file (*.blk) or "opening.scn"
//   linework-assetgen --preview MENUS DIR     writes PNG previews of every icon, of
//                                             the menus in MENUS and of the opening
//   linework-assetgen --app-icon ICON SIZE OUT.png
//                                             the desktop icon: frame 1 of ICON enlarged
//   linework-assetgen --file-icon SIZE OUT.png
//                                             the icon of a drawing file
//
// The build names every file it expects; a name this program cannot make, or an
// icon the build does not ask for, is an error, so the two lists cannot drift apart.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "AppIcon.h"
#include "graphics/Framebuffer.h"
#include "graphics/Graphics.h"
#include "IconFiles.h"
#include "OpeningPicture.h"
#include "Preview.h"

namespace {

constexpr std::string_view kOpeningFile = "opening.scn";

bool WriteBytes(std::string const& path, std::vector<std::uint8_t> const& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

int WriteDataFiles(lw::Graphics& g, std::string const& directory, std::vector<std::string> const& names) {
  std::set<std::string> asked(names.begin(), names.end());
  for (lw::assets::IconArt const& art : lw::assets::AllIcons()) {
    if (asked.count(std::string(art.fileName)) == 0) {
      std::fprintf(stderr, "linework-assetgen: the build does not ask for %.*s\n",
                   static_cast<int>(art.fileName.size()), art.fileName.data());
      return 1;
    }
  }
  for (std::string const& name : names) {
    std::vector<std::uint8_t> bytes;
    if (name == kOpeningFile) {
      bytes = lw::assets::OpeningFileBytes(g);
    } else if (const lw::assets::IconArt* art = lw::assets::FindIcon(name)) {
      bytes = lw::assets::IconFileBytes(g, *art);
    } else {
      std::fprintf(stderr, "linework-assetgen: no picture for %s\n", name.c_str());
      return 1;
    }
    if (!WriteBytes(directory + "/" + name, bytes)) {
      std::fprintf(stderr, "linework-assetgen: cannot write %s/%s\n", directory.c_str(), name.c_str());
      return 1;
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  // The screen is large; keep it off the stack.
  auto screen = std::make_unique<lw::Framebuffer>();
  lw::Graphics g(*screen);
  g.InitGraph();
  if (args.size() == 3 && args[0] == "--preview") {
    if (lw::assets::WritePreviews(g, args[1], args[2])) return 0;
    std::fprintf(stderr, "linework-assetgen: cannot write the previews into %s\n", args[2].c_str());
    return 1;
  }
  if (args.size() == 4 && args[0] == "--app-icon") {
    const lw::assets::IconArt* art = lw::assets::FindIcon(args[1]);
    if (art != nullptr && lw::assets::WriteAppIcon(g, *art, std::atoi(args[2].c_str()), args[3])) return 0;
    std::fprintf(stderr, "linework-assetgen: cannot write a %s-pixel icon of %s to %s\n", args[2].c_str(),
                 args[1].c_str(), args[3].c_str());
    return 1;
  }
  if (args.size() == 3 && args[0] == "--file-icon") {
    if (lw::assets::WriteDrawingFileIcon(g, std::atoi(args[1].c_str()), args[2])) return 0;
    std::fprintf(stderr, "linework-assetgen: cannot write a %s-pixel file icon to %s\n", args[1].c_str(), args[2].c_str());
    return 1;
  }
  if (args.size() >= 2 && args[0].rfind("--", 0) != 0) {
    return WriteDataFiles(g, args[0], std::vector<std::string>(args.begin() + 1, args.end()));
  }
  std::fprintf(stderr, "usage: linework-assetgen OUTDIR NAME... | --preview MENUS DIR | --app-icon ICON SIZE OUT.png | --file-icon SIZE OUT.png\n");
  return 2;
}
