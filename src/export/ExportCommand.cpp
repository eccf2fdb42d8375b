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

#include "document/DrawingFile.h"
#include "export/DrawingInfo.h"
#include "document/DrawingReader.h"
#include "export/ExportView.h"
#include "export/IconPicture.h"
#include "export/InputFile.h"
#include "export/SafeWrite.h"
#include "export/SvgExport.h"
#include "platform/PngFile.h"
#include "platform/Version.h"

namespace lw {

namespace {

// The editor opens no larger drawing either.
constexpr std::size_t kMaxDrawingBytes = kMaxDrawingFileBytes;

constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";
// Whole factors for --scale; a screen enlarged 16 times is already 10240 x 7680.
constexpr int kMaxScale = 16;
constexpr std::size_t kMaxScaledPixels = std::size_t{1} << 27;

struct Failure {
  int status;
  std::string message;
};

bool EndsWith(std::string_view name, std::string_view suffix) {
  if (name.size() < suffix.size()) return false;
  return std::equal(suffix.begin(), suffix.end(), name.end() - static_cast<std::ptrdiff_t>(suffix.size()),
                    [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

std::optional<double> ParseNumber(std::string_view text) {
  double value = 0;
  const char* begin = text.data();
  if (!text.empty() && text.front() == '+') ++begin;
  auto [end, error] = std::from_chars(begin, text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::string Num(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.10g", v);
  return text;
}

std::string Corners(const WindowCorners& c) {
  std::string text;
  for (const std::string& part : {std::string("("), Num(c.x1), std::string(", "), Num(c.y1), std::string(") to ("),
                                  Num(c.x2), std::string(", "), Num(c.y2), std::string(")")}) {
    text += part;
  }
  return text;
}

std::string BaseName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

std::variant<Bytes, Failure> ReadInput(const std::string& name, std::size_t maxBytes) {
  auto read = ReadInputFile(name, maxBytes);
  if (auto* problem = std::get_if<std::string>(&read)) return Failure{kExportFailed, *problem};
  return std::get<Bytes>(std::move(read));
}

std::optional<Failure> Written(const std::string& problem) {
  if (problem.empty()) return std::nullopt;
  return Failure{kExportFailed, problem};
}

std::optional<Failure> ExportDrawing(const std::string& drawing, const std::string& output,
                                     const std::optional<WindowCorners>& given, std::ostream& err) {
  auto read = ReadInput(drawing, kMaxDrawingBytes);
  if (auto* failure = std::get_if<Failure>(&read)) return *failure;
  const Bytes& bytes = std::get<Bytes>(read);
  const DrawingContents contents = ReadDrawingContents(bytes);
  if (!contents.window1 || !contents.window2) {
    return Failure{kExportFailed, drawing + " is not a drawing: it ends before its two window records"};
  }
  const WindowCorners stored{contents.window1->X(), contents.window1->Y(), contents.window2->X(),
                             contents.window2->Y()};
  const WindowCorners corners = given.value_or(stored);
  const auto window = MapWindow(corners);
  if (!window) {
    if (given) {
      return Failure{kExportBadArguments, "--window " + Corners(corners) +
                                              " cannot be shown: its sides must round to whole numbers that "
                                              "differ and lie within -32768 to 32767"};
    }
    return Failure{kExportFailed, drawing + ": its window " + Corners(corners) +
                                      " cannot be shown; give one with --window X1 Y1 X2 Y2"};
  }

  std::string problem;
  if (EndsWith(output, ".svg")) {
    problem = WriteFileSafely(output, std::string_view(DrawingSvg(contents, *window, BaseName(drawing))));
  } else {
    const ViewportPicture picture = RedrawViewport(bytes, *window);
    problem = WriteFileSafely(output, [&](const std::string& temporary) {
      return WriteIndexedPng(temporary, picture.width, picture.height, picture.indices);
    });
  }
  if (auto failure = Written(problem)) return failure;
  if (const std::size_t damaged = contents.DamagedParts(); damaged > 0) {
    err << "linework-export: " << drawing << ": " << damaged
        << (damaged == 1 ? " damaged part, left out or drawn" : " damaged parts, left out or drawn")
        << " as the editor does (see --info)\n";
  }
  return std::nullopt;
}

std::optional<Failure> ConvertIcon(const std::string& input, const std::string& output) {
  // Large enough for any sensible PNG; an icon file is 3224 bytes.
  auto read = ReadInput(input, std::size_t{16} << 20);
  if (auto* failure = std::get_if<Failure>(&read)) return *failure;
  const Bytes& bytes = std::get<Bytes>(read);
  const bool isPng = bytes.size() >= kPngSignature.size() &&
                     std::equal(kPngSignature.begin(), kPngSignature.end(), bytes.begin(),
                                [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
  if (isPng) {
    if (!EndsWith(output, ".blk")) return Failure{kExportBadArguments, "a PNG becomes an icon file: " + output + " must end in .blk"};
    const auto picture = ReadPng(input);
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
    return Failure{kExportFailed, input + " is neither a PNG nor an icon file: " + *problem};
  }
  const auto& indices = std::get<std::vector<std::uint8_t>>(picture);
  return Written(WriteFileSafely(output, [&](const std::string& temporary) {
    return WriteIndexedPng(temporary, kIconPictureWidth, kIconPictureHeight, indices);
  }));
}

std::optional<Failure> ScalePicture(const std::string& input, const std::string& output, int factor) {
  if (!EndsWith(output, ".png")) return Failure{kExportBadArguments, "--scale writes a PNG: " + output + " must end in .png"};
  const auto picture = ReadPng(input);
  if (!picture) return Failure{kExportFailed, "cannot read " + input + ": a damaged PNG, or one far too large"};
  const std::size_t width = static_cast<std::size_t>(picture->width) * factor;
  const std::size_t height = static_cast<std::size_t>(picture->height) * factor;
  if (width * height > kMaxScaledPixels) return Failure{kExportFailed, input + " enlarged would be too large"};
  std::vector<std::uint8_t> indices(width * height);
  for (std::size_t y = 0; y < height; ++y) {
    for (std::size_t x = 0; x < width; ++x) {
      const std::uint8_t* p = &picture->pixels[((y / factor) * picture->width + x / factor) * 4];
      indices[y * width + x] = static_cast<std::uint8_t>(NearestColour(p[0], p[1], p[2]));
    }
  }
  return Written(WriteFileSafely(output, [&](const std::string& temporary) {
    return WriteIndexedPng(temporary, static_cast<int>(width), static_cast<int>(height), indices);
  }));
}

std::optional<Failure> ShowInfo(const std::string& drawing, std::ostream& out) {
  auto read = ReadInput(drawing, kMaxDrawingBytes);
  if (auto* failure = std::get_if<Failure>(&read)) return *failure;
  const DrawingContents contents = ReadDrawingContents(std::get<Bytes>(read));
  const std::size_t damaged = WriteDrawingInfo(contents, drawing, out);
  if (damaged > 0) {
    return Failure{kExportFailed, drawing + ": " + std::to_string(damaged) +
                                      (damaged == 1 ? " damaged part" : " damaged parts")};
  }
  return std::nullopt;
}

struct Command {
  enum class Kind { kHelp, kVersion, kExport, kInfo, kIcon, kScale } kind = Kind::kExport;
  std::vector<std::string> files;
  int scale = 0;
  std::optional<WindowCorners> window;
};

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
      const auto factor = i + 1 < args.size() ? ParseNumber(args[i + 1]) : std::nullopt;
      if (!factor || *factor != std::floor(*factor) || *factor < 1 || *factor > kMaxScale) {
        return "--scale needs a whole factor from 1 to " + std::to_string(kMaxScale);
      }
      scale = true;
      command.scale = static_cast<int>(*factor);
      ++i;
    } else if (arg == "--window") {
      if (command.window) return std::string("--window given twice");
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
  if (int(info) + int(icon) + int(scale) > 1) return std::string("only one of --info, --icon and --scale");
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
  if (command.files.size() != 2) return std::string("a drawing and an output file are needed");
  if (!EndsWith(command.files[1], ".png") && !EndsWith(command.files[1], ".svg")) {
    return "the output " + command.files[1] + " must end in .png or .svg";
  }
  return command;
}

}  // namespace

int ExportMain(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  auto parsed = ParseArguments(args);
  if (auto* problem = std::get_if<std::string>(&parsed)) {
    err << "linework-export: " << *problem << "\n" << kExportUsage << "\n";
    return kExportBadArguments;
  }
  const Command& command = std::get<Command>(parsed);
  if (command.files.size() == 2) {
    std::error_code error;
    if (std::filesystem::equivalent(command.files[0], command.files[1], error)) {
      err << "linework-export: " << command.files[1] << " is the input itself; it would be replaced\n";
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
      failure = ExportDrawing(command.files[0], command.files[1], command.window, err);
      break;
  }
  out.flush();
  if (!failure) return kExportDone;
  err << "linework-export: " << failure->message << "\n";
  return failure->status;
}

}  // namespace lw
