#pragma once
// linework-export: drawings and icons out of the editor's formats.
//
//   linework-export DRAWING OUT.png [--window X1 Y1 X2 Y2]   the drawing viewport as the editor shows it
//   linework-export DRAWING OUT.svg [--window X1 Y1 X2 Y2]   the same as vector shapes in world units
//   linework-export DRAWING OUT.pdf [--page a4|letter|fit] [--window ...]
//                                                            the SVG on one page
//   linework-export --to DIR --format png|svg|pdf [--page P] [--window ...] DRAWING...
//                                                            each drawing into DIR
//   linework-export --thumbnail SIZE DRAWING OUT.png         a preview fitted into SIZE x SIZE
//   linework-export --info DRAWING                           the items record by record, damage named
//   linework-export --icon IN.png OUT.blk                    a 160 x 40 picture as an icon file
//   linework-export --icon IN.blk OUT.png                    an icon file's four frames as a picture
//   linework-export --scale N IN.png OUT.png                 a 16-colour picture enlarged N times
//
// Exit status 0 on success, 1 when a file cannot be read or written, is not what it
// should be, or (--info) holds damaged parts, 2 for bad arguments. Problems are one
// line each on the error stream, at most 100 characters, names not valid UTF-8
// escaped; bad arguments add "Try --help". Outputs are written whole or not at all.
// Converting many drawings goes on after one that fails, and ends with status 1 if
// any did.

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

namespace lw {

inline constexpr std::string_view kExportUsage =
    "usage: linework-export DRAWING OUT.png|OUT.svg|OUT.pdf [--window X1 Y1 X2 Y2] [--page a4|letter|fit]\n"
    "       linework-export --to DIR --format png|svg|pdf [--window X1 Y1 X2 Y2] [--page a4|letter|fit] DRAWING...\n"
    "       linework-export --thumbnail SIZE DRAWING OUT.png\n"
    "       linework-export --info DRAWING\n"
    "       linework-export --icon IN.png OUT.blk\n"
    "       linework-export --icon IN.blk OUT.png\n"
    "       linework-export --scale N IN.png OUT.png";

inline constexpr int kExportDone = 0;
inline constexpr int kExportFailed = 1;
inline constexpr int kExportBadArguments = 2;

// The whole tool: arguments (without the program name) in, exit status out. With
// `terminal` (the error stream is one), converting many drawings shows its progress.
int ExportMain(std::span<const std::string> args, std::ostream& out, std::ostream& err, bool terminal = false);

}  // namespace lw
