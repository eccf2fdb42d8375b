/*
 * Turns the tool's argument list into a single Command and runs it, reporting each problem as one
 * line on the error stream together with an exit status. ParseArguments reads options and file
 * names in one pass and settles the --info, --icon and --scale modes itself. It leaves pictures of
 * drawings, thumbnails and batches to CheckDrawingCommand, which takes the format from --format or
 * from the output's name. Inputs are read through ReadInput with a size cap, and drawing modes go
 * through LoadDrawing, which reads the items once and maps either the given or the stored window.
 * Failures come back as a Failure with its status: ExportMain prints the message and returns the
 * status, while a batch hands each drawing's message to ConvertAll.
 */
#include "export/ExportCommand.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <optional>
#include <ostream>
#include <variant>
#include <vector>

#include "base/QuotedText.h"
#include "base/Version.h"
#include "document/DrawingFile.h"
#include "document/DrawingReader.h"
#include "export/BatchExport.h"
#include "export/DrawingInfo.h"
#include "export/ExportView.h"
#include "export/IconPicture.h"
#include "export/PdfExport.h"
#include "export/SvgExport.h"
#include "export/Thumbnail.h"
#include "files/InputFile.h"
#include "files/png/PngFile.h"
#include "files/SafeWrite.h"

namespace lw {

namespace {

// The editor opens no larger drawing either.
constexpr std::size_t kMaxDrawingBytes = kMaxDrawingFileBytes;

// The eight bytes a PNG file starts with; ConvertIcon compares the input's head with them to
// choose which way to convert.
constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";
// Whole factors for --scale; a screen enlarged 16 times is already 10240 x 7680.
constexpr int kMaxScale = 16;
// Caps an enlarged picture at 2^27 pixels (134,217,728), one index byte each; ScalePicture checks
// width * height against it before allocating anything.
constexpr std::size_t kMaxScaledPixels = std::size_t{1} << 27;
// Large enough for any sensible PNG; an icon file is 3224 bytes.
constexpr std::size_t kMaxPngBytes = std::size_t{64} << 20;

// A failed step: the exit status ExportMain returns (kExportFailed or kExportBadArguments) and the
// message it prints after the tool's name.
struct Failure {
  int status;
  std::string message;
};

enum class Format { kPng, kSvg, kPdf };

// Kept in the order of Format's enumerators, because ExtensionOf, FormatNamed and FormatOfOutput
// turn a Format into an index here and an index back into a Format; a new format needs an entry in
// both places.
constexpr std::string_view kExtensions[] = {".png", ".svg", ".pdf"};

// Also the format's name.
std::string_view ExtensionOf(Format format) { return kExtensions[static_cast<int>(format)].substr(1); }

// The --format word must match an extension without its dot exactly, so "png" is accepted while
// "PNG" and ".png" are not.
std::optional<Format> FormatNamed(std::string_view name) {
  for (std::size_t i = 0; i < std::size(kExtensions); ++i) {
    if (name == kExtensions[i].substr(1)) return static_cast<Format>(i);
  }
  return std::nullopt;
}

// Only the name's characters are lowered before comparing, so the suffix must be given in lower
// case: "OUT.PNG" ends with ".png", but no name ends with ".PNG".
bool EndsWith(std::string_view name, std::string_view suffix) {
  if (name.size() < suffix.size()) return false;
  return std::equal(suffix.begin(), suffix.end(), name.end() - static_cast<std::ptrdiff_t>(suffix.size()),
                    [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

// The format an output file's name asks for.
std::optional<Format> FormatOfOutput(std::string_view name) {
  for (std::size_t i = 0; i < std::size(kExtensions); ++i) {
    if (EndsWith(name, kExtensions[i])) return static_cast<Format>(i);
  }
  return std::nullopt;
}

// Accepts only a whole string holding a finite number, with one optional leading '+' skipped by
// hand because from_chars takes none. For example "+2.5" gives 2.5, while "2.5x", "", "++1" and
// "inf" give nothing.
std::optional<double> ParseNumber(std::string_view text) {
  double value = 0;
  const char* begin = text.data();
  if (!text.empty() && text.front() == '+') ++begin;
  auto [end, error] = std::from_chars(begin, text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// The last path component, passed to DrawingSvg and DrawingPdf as the drawing's name.
std::string BaseName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// The reader's problem text becomes a status-1 failure that names the file; a successful read
// gives the bytes back moved out of the result.
std::variant<Bytes, Failure> ReadInput(const std::string& name, std::size_t maxBytes) {
  auto read = ReadInputFile(name, maxBytes);
  if (auto* problem = std::get_if<std::string>(&read)) return Failure{kExportFailed, "cannot read " + name + ": " + *problem};
  return std::get<Bytes>(std::move(read));
}

// WriteFileSafely reports success as an empty string; any other text becomes a status-1 failure
// with that text as its message.
std::optional<Failure> Written(const std::string& problem) {
  if (problem.empty()) return std::nullopt;
  return Failure{kExportFailed, problem};
}

// When the encoder returns nothing, the result is a failure and the output file is never written.
std::optional<Failure> WritePng(const std::string& output, std::optional<std::vector<std::uint8_t>> encoded) {
  if (!encoded) return Failure{kExportFailed, "cannot write " + output + ": the picture cannot be encoded"};
  return Written(WriteFileSafely(output, std::span<const std::uint8_t>(*encoded)));
}

std::optional<Failure> WritePng(const std::string& output, int width, int height, std::span<const std::uint8_t> indices) {
  return WritePng(output, EncodeIndexedPng(width, height, indices));
}

// A drawing read whole, with the window its pictures show mapped as the editor maps it.
struct LoadedDrawing {
  Bytes bytes;
  DrawingContents contents;
  WorldWindow window;
};

// Both window records must be present even when --window replaces them. Given corners that cannot
// be mapped are bad arguments (status 2), while stored ones that cannot be mapped make the file
// unusable as it stands (status 1), and the message points to --window.
std::variant<LoadedDrawing, Failure> LoadDrawing(const std::string& drawing, const std::optional<WindowCorners>& given) {
  auto read = ReadInput(drawing, kMaxDrawingBytes);
  if (auto* failure = std::get_if<Failure>(&read)) return *failure;
  Bytes& bytes = std::get<Bytes>(read);
  DrawingContents contents = ReadDrawingContents(bytes);
  if (!contents.window1 || !contents.window2) {
    return Failure{kExportFailed, drawing + " is not a drawing: it ends before its two window records"};
  }
  // Each of records 0 and 1 gives one corner: X1 and Y1 from the first, X2 and Y2 from the second.
  const WindowCorners stored{contents.window1->X(), contents.window1->Y(), contents.window2->X(),
                             contents.window2->Y()};
  const WindowCorners corners = given.value_or(stored);
  const auto window = MapWindow(corners);
  if (!window) {
    if (given) {
      return Failure{kExportBadArguments, "--window: the corners must round to different whole numbers, -32768 to 32767"};
    }
    return Failure{kExportFailed, drawing + ": its window cannot be shown: give --window X1 Y1 X2 Y2"};
  }
  // The bytes are kept with the contents because the PNG picture and the thumbnail run the redraw
  // on the raw file again.
  return LoadedDrawing{std::move(bytes), std::move(contents), *window};
}

// A PNG comes from the editor's redraw of the raw bytes, while SVG and PDF are built from the
// items read in LoadDrawing. The SVG uses widened pattern tiles and the PDF exact ones. The PDF
// wraps that SVG, sized to the viewport's width and height, on the chosen page.
std::optional<Failure> ExportDrawing(const std::string& drawing, const std::string& output, Format format,
                                     const std::optional<WindowCorners>& given, PageSize page, std::ostream& err) {
  auto loaded = LoadDrawing(drawing, given);
  if (auto* failure = std::get_if<Failure>(&loaded)) return *failure;
  const auto& [bytes, contents, window] = std::get<LoadedDrawing>(loaded);

  std::optional<Failure> failure;
  if (format == Format::kPng) {
    const ViewportPicture picture = RedrawViewport(bytes, window);
    failure = WritePng(output, picture.width, picture.height, picture.indices);
  } else {
    const std::string svg = DrawingSvg(contents, window, BaseName(drawing),
                                       format == Format::kSvg ? PatternTiles::kWidened : PatternTiles::kExact);
    if (format == Format::kSvg) {
      failure = Written(WriteFileSafely(output, std::string_view(svg)));
    } else {
      const Rect view = window.Viewport();
      auto pdf = DrawingPdf({svg, view.Width(), view.Height(), BaseName(drawing)}, page);
      if (auto* failed = std::get_if<PdfProblem>(&pdf)) return Failure{kExportFailed, drawing + ": " + failed->problem};
      failure = Written(WriteFileSafely(output, std::string_view(std::get<std::string>(pdf))));
    }
  }
  if (failure) return failure;
  // The damage note is written only after a successful write and leaves the status at success,
  // because the picture is still produced.
  if (const std::size_t damaged = contents.DamagedParts(); damaged > 0) {
    err << MessageLine("linework-export: " + drawing + ": " + std::to_string(damaged) +
                       (damaged == 1 ? " damaged part" : " damaged parts") + ", left out or drawn as the editor does")
        << "\n";
  }
  return std::nullopt;
}

// The editor's picture of the drawing fitted into a size x size square: a file
// manager's preview.
std::optional<Failure> Thumbnail(const std::string& drawing, const std::string& output, int size) {
  auto loaded = LoadDrawing(drawing, std::nullopt);
  if (auto* failure = std::get_if<Failure>(&loaded)) return *failure;
  const LoadedDrawing& d = std::get<LoadedDrawing>(loaded);
  // FitPicture gives an RGBA image rather than palette indices, so it goes through EncodeRgbaPng
  // instead of the indexed WritePng.
  const RgbaImage picture = FitPicture(RedrawViewport(d.bytes, d.window), size);
  return WritePng(output, EncodeRgbaPng(picture));
}

std::optional<Failure> ConvertIcon(const std::string& input, const std::string& output) {
  auto read = ReadInput(input, kMaxPngBytes);
  if (auto* failure = std::get_if<Failure>(&read)) return *failure;
  const Bytes& bytes = std::get<Bytes>(read);
  // The input's first bytes decide the direction: a PNG becomes an icon file, and anything else is
  // tried as an icon file. Each signature char is cast to a byte before comparing, because char
  // may be signed and 0x89 would otherwise never equal the file's byte.
  const bool isPng = bytes.size() >= kPngSignature.size() &&
                     std::equal(kPngSignature.begin(), kPngSignature.end(), bytes.begin(),
                                [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
  if (isPng) {
    // The output's extension is checked only after reading, because which extension is needed
    // depends on what the input turns out to be.
    if (!EndsWith(output, ".blk")) return Failure{kExportBadArguments, "a PNG becomes an icon file: " + output + " must end in .blk"};
    const auto picture = ReadPng(bytes);
    if (!picture) return Failure{kExportFailed, "cannot read " + input + ": a damaged PNG, or one far too large"};
    auto icon = IconFileFromPicture(*picture);
    if (auto* problem = std::get_if<std::string>(&icon)) return Failure{kExportFailed, input + ": " + *problem};
    return Written(WriteFileSafely(output, std::span<const std::uint8_t>(std::get<std::vector<std::uint8_t>>(icon))));
  }
  if (!EndsWith(output, ".png")) {
    return Failure{kExportBadArguments, "an icon file becomes a PNG: " + output + " must end in .png"};
  }
  auto picture = PictureFromIconFile(bytes);
  if (auto* problem = std::get_if<std::string>(&picture)) {
    return Failure{kExportFailed, input + ": not a PNG or an icon file: " + *problem};
  }
  const auto& indices = std::get<std::vector<std::uint8_t>>(picture);
  return WritePng(output, kIconPictureWidth, kIconPictureHeight, indices);
}

std::optional<Failure> ScalePicture(const std::string& input, const std::string& output, int factor) {
  if (!EndsWith(output, ".png")) return Failure{kExportBadArguments, "--scale writes a PNG: " + output + " must end in .png"};
  auto read = ReadInput(input, kMaxPngBytes);
  if (auto* failure = std::get_if<Failure>(&read)) return *failure;
  const auto picture = ReadPng(std::get<Bytes>(read));
  if (!picture) return Failure{kExportFailed, "cannot read " + input + ": a damaged PNG, or one far too large"};
  // Both sides are widened to size_t before being multiplied by the factor, and their product is
  // held to kMaxScaledPixels before the buffer is allocated.
  const std::size_t width = static_cast<std::size_t>(picture->width) * factor;
  const std::size_t height = static_cast<std::size_t>(picture->height) * factor;
  if (width * height > kMaxScaledPixels) return Failure{kExportFailed, input + " enlarged would be too large"};
  std::vector<std::uint8_t> indices(width * height);
  for (std::size_t y = 0; y < height; ++y) {
    for (std::size_t x = 0; x < width; ++x) {
      // Each output pixel copies the source pixel at (x / factor, y / factor), so every source
      // pixel is repeated factor times each way; with factor 3, output columns 0 to 2 all read
      // source column 0. Source pixels are four bytes apart, and the first three go to
      // NearestColour for a palette index.
      const std::uint8_t* p = &picture->pixels[((y / factor) * picture->width + x / factor) * 4];
      indices[y * width + x] = static_cast<std::uint8_t>(NearestColour(p[0], p[1], p[2]));
    }
  }
  return WritePng(output, static_cast<int>(width), static_cast<int>(height), indices);
}

std::optional<Failure> ShowInfo(const std::string& drawing, std::ostream& out) {
  auto read = ReadInput(drawing, kMaxDrawingBytes);
  if (auto* failure = std::get_if<Failure>(&read)) return *failure;
  const DrawingContents contents = ReadDrawingContents(std::get<Bytes>(read));
  // The listing is written in full whatever the damage; damaged parts then turn the exit status
  // into 1, so --info can also serve as a check.
  const std::size_t damaged = WriteDrawingInfo(contents, PrintableText(drawing), out);
  if (damaged > 0) {
    return Failure{kExportFailed, drawing + ": " + std::to_string(damaged) +
                                      (damaged == 1 ? " damaged part" : " damaged parts")};
  }
  return std::nullopt;
}

// Options fill their own fields only; scale and thumbnail stay 0 unless --scale or --thumbnail was
// given, and kind is settled after the scan.
struct Command {
  enum class Kind { kHelp, kVersion, kExport, kInfo, kIcon, kScale, kThumbnail, kBatch } kind = Kind::kExport;
  std::vector<std::string> files;
  int scale = 0;
  int thumbnail = 0;
  std::optional<WindowCorners> window;
  std::optional<PageSize> page;
  std::optional<Format> format;  // what --to converts into; else the output's name says
  std::optional<std::string> folder;  // --to
};

// A whole number from `low` to `high`, the argument after option i.
std::optional<int> WholeArgument(std::span<const std::string> args, std::size_t i, int low, int high) {
  // Reads through ParseNumber, so "4.0" and "+4" count as 4 while "4.5" and a missing argument
  // give nothing. The range is checked before the cast, so the conversion to int always fits.
  const auto value = i + 1 < args.size() ? ParseNumber(args[i + 1]) : std::nullopt;
  if (!value || *value != std::floor(*value) || *value < low || *value > high) return std::nullopt;
  return static_cast<int>(*value);
}

// The word after option i.
std::optional<std::string> WordArgument(std::span<const std::string> args, std::size_t i) {
  if (i + 1 >= args.size()) return std::nullopt;
  return args[i + 1];
}

// What the options left to the files to say, checked once the options are read.
std::variant<Command, std::string> CheckDrawingCommand(Command command) {
  const bool batch = command.folder.has_value();
  if (command.format && !batch) return std::string("--format goes with --to DIR");
  if (batch && !command.format) return std::string("--to needs --format png, svg or pdf");
  if (command.kind == Command::Kind::kThumbnail && (batch || command.window || command.page)) {
    return std::string("--thumbnail takes no other option");
  }
  if (batch) {
    if (command.files.empty()) return std::string("--to needs at least one drawing");
    command.kind = Command::Kind::kBatch;
  } else if (command.kind == Command::Kind::kThumbnail) {
    if (command.files.size() != 2) return std::string("--thumbnail takes a size, a drawing and an output picture");
    if (!EndsWith(command.files[1], ".png")) return "the preview " + command.files[1] + " must end in .png";
    return command;
  } else {
    if (command.files.size() != 2) return std::string("a drawing and an output file are needed");
    command.format = FormatOfOutput(command.files[1]);
    if (!command.format) return "the output " + command.files[1] + " must end in .png, .svg or .pdf";
  }
  if (command.page && command.format != Format::kPdf) return std::string("--page goes with a PDF only");
  return command;
}

// Options and files may come in any order. -h, --help and --version return as soon as they are
// reached, so arguments after them are never checked, while an error met earlier still wins.
// Options taking values skip past them, so a value such as "-5" is not read as an option; a lone
// "-" counts as a file.
std::variant<Command, std::string> ParseArguments(std::span<const std::string> args) {
  Command command;
  bool info = false, icon = false, scale = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "-h" || arg == "--help") {
      command.kind = Command::Kind::kHelp;
      return command;
    }
    if (arg == "--version") {
      command.kind = Command::Kind::kVersion;
      return command;
    }
    if (arg == "--info") {
      info = true;
    } else if (arg == "--icon") {
      icon = true;
    } else if (arg == "--scale") {
      const auto factor = WholeArgument(args, i, 1, kMaxScale);
      if (!factor) return "--scale needs a whole factor from 1 to " + std::to_string(kMaxScale);
      scale = true;
      command.scale = *factor;
      ++i;
    } else if (arg == "--thumbnail") {
      const auto size = WholeArgument(args, i, 1, kMaxThumbnailSize);
      if (!size) return "--thumbnail needs a whole size from 1 to " + std::to_string(kMaxThumbnailSize);
      command.kind = Command::Kind::kThumbnail;
      command.thumbnail = *size;
      ++i;
    } else if (arg == "--page") {
      const auto name = WordArgument(args, i);
      command.page = name ? PageSizeNamed(*name) : std::nullopt;
      if (!command.page) return std::string("--page needs a4, letter or fit");
      ++i;
    } else if (arg == "--format") {
      const auto name = WordArgument(args, i);
      command.format = name ? FormatNamed(*name) : std::nullopt;
      if (!command.format) return std::string("--format needs png, svg or pdf");
      ++i;
    } else if (arg == "--to") {
      command.folder = WordArgument(args, i);
      if (!command.folder) return std::string("--to needs a folder");
      ++i;
    } else if (arg == "--window") {
      if (command.window) return std::string("--window given twice");
      // Counts the arguments after --window; i is below args.size() here, so the subtraction
      // cannot wrap.
      if (args.size() - i - 1 < 4) return std::string("--window needs four numbers: X1 Y1 X2 Y2");
      double v[4];
      for (int k = 0; k < 4; ++k) {
        const auto number = ParseNumber(args[i + 1 + static_cast<std::size_t>(k)]);
        if (!number) return "--window: not a number: " + args[i + 1 + static_cast<std::size_t>(k)];
        v[k] = *number;
      }
      command.window = WindowCorners{v[0], v[1], v[2], v[3]};
      i += 4;
    } else if (arg.size() > 1 && arg.starts_with("-")) {
      return "unknown option " + arg;
    } else {
      command.files.push_back(arg);
    }
  }
  // --thumbnail sets the kind as soon as it is read, so it is counted through kind; the other
  // three modes are plain flags turned into a kind only below.
  const int kinds = int(info) + int(icon) + int(scale) + int(command.kind == Command::Kind::kThumbnail);
  if (kinds > 1) return std::string("only one of --info, --icon, --scale and --thumbnail");
  if ((info || icon || scale) && (command.page || command.format || command.folder)) {
    return std::string("--page, --format and --to go with pictures of drawings only");
  }
  if (scale) {
    if (command.window) return std::string("--window goes with a picture of a drawing only");
    if (command.files.size() != 2) return std::string("--scale takes an input and an output picture");
    command.kind = Command::Kind::kScale;
    return command;
  }
  if (info || icon) {
    if (command.window) return std::string("--window goes with a picture of a drawing only");
    command.kind = info ? Command::Kind::kInfo : Command::Kind::kIcon;
    const std::size_t want = info ? 1 : 2;
    if (command.files.size() != want) {
      return info ? std::string("--info takes one drawing") : std::string("--icon takes an input and an output file");
    }
    return command;
  }
  return CheckDrawingCommand(std::move(command));
}

}  // namespace

// Parsing problems get the "Try --help" line and status 2. Before any work, a second file that is
// the same file as the first is refused so the input is never replaced. The error_code form of
// equivalent gives false, without throwing, when a file cannot be checked, for instance an output
// that does not exist yet.
int ExportMain(std::span<const std::string> args, std::ostream& out, std::ostream& err, bool terminal) {
  auto parsed = ParseArguments(args);
  if (auto* problem = std::get_if<std::string>(&parsed)) {
    err << MessageLine("linework-export: " + *problem) << "\n" << kTryHelp << "\n";
    return kExportBadArguments;
  }
  const Command& command = std::get<Command>(parsed);
  if (command.kind != Command::Kind::kBatch && command.files.size() == 2) {
    std::error_code error;
    if (std::filesystem::equivalent(command.files[0], command.files[1], error)) {
      err << MessageLine("linework-export: " + command.files[1] + " is the input itself; it would be replaced") << "\n";
      return kExportBadArguments;
    }
  }
  std::optional<Failure> failure;
  switch (command.kind) {
    case Command::Kind::kHelp:
      out << kExportUsage << "\n";
      return kExportDone;
    case Command::Kind::kVersion:
      out << "linework-export " << kVersion << "\n" << kLicenceNotice << "\n";
      return kExportDone;
    case Command::Kind::kInfo:
      failure = ShowInfo(command.files[0], out);
      break;
    case Command::Kind::kIcon:
      failure = ConvertIcon(command.files[0], command.files[1]);
      break;
    case Command::Kind::kScale:
      failure = ScalePicture(command.files[0], command.files[1], command.scale);
      break;
    case Command::Kind::kExport:
      failure = ExportDrawing(command.files[0], command.files[1], *command.format, command.window,
                              command.page.value_or(PageSize::kA4), err);
      break;
    case Command::Kind::kThumbnail:
      failure = Thumbnail(command.files[0], command.files[1], command.thumbnail);
      break;
    case Command::Kind::kBatch: {
      // ConvertAll receives only each drawing's failure message, and the drawing's damage notes go
      // to whatever stream ConvertAll passes in as notes.
      const auto convert = [&](const std::string& input, const std::string& output, std::ostream& notes) {
        const auto failed = ExportDrawing(input, output, *command.format, command.window,
                                          command.page.value_or(PageSize::kA4), notes);
        return failed ? std::optional<std::string>(failed->message) : std::nullopt;
      };
      const BatchReport report =
          ConvertAll(command.files, *command.folder, ExtensionOf(*command.format), convert, out, err, terminal);
      out.flush();
      // A batch sets its status from the report alone: 1 if any drawing failed, with no further
      // failure line printed here.
      return report.failed > 0 ? kExportFailed : kExportDone;
    }
  }
  // The ordinary output is flushed before any failure line goes to the error stream.
  out.flush();
  if (!failure) return kExportDone;
  err << MessageLine("linework-export: " + failure->message) << "\n";
  return failure->status;
}

}  // namespace lw
