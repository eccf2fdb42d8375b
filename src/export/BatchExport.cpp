/*
 * Converts a list of drawing files into one output folder. ConvertAll makes the folder and derives
 * each output name from the input's stem. It refuses outputs that would clash with an earlier one
 * or overwrite their own input, and calls the supplied converter for the rest. Progress keeps a
 * rewritable status line on the error stream and clears it before any message is printed; the
 * counts end in a summary line.
 */
#include "export/BatchExport.h"

#include <filesystem>
#include <map>
#include <ostream>
#include <sstream>
#include <system_error>

#include "base/QuotedText.h"

namespace lw {

namespace {

namespace fs = std::filesystem;

// "pictures/cat.drw" gives "cat"; a folder named with a trailing slash its own name.
std::string StemOf(std::string input) {
  while (input.size() > 1 && input.back() == '/') input.pop_back();
  // The loop keeps a lone "/" rather than emptying the string.
  return fs::path(input).stem().string();
}

// One line of the terminal rewritten in place: the count and the name at work.
class Progress {
 public:
  Progress(std::ostream& err, bool shown) : err_(err), shown_(shown) {}

  void Show(std::size_t done, std::size_t total, const std::string& name) {
    if (!shown_) return;
    std::ostringstream line;
    line << '[' << done << '/' << total << "] " << PrintableText(name);
    const std::size_t width = line.view().size();
    // Pads with blanks where the previous line was longer; e.g. a 20-character line followed by a
    // 15-character one gets 5 blanks.
    err_ << '\r' << line.view() << Blanks(width) << std::flush;
    width_ = width;
  }
  // Before any other line, and at the end.
  void Clear() {
    if (!shown_ || width_ == 0) return;
    // Overwrites the line with spaces and returns to column 0, so the next message starts at the
    // left.
    err_ << '\r' << std::string(width_, ' ') << '\r' << std::flush;
    width_ = 0;
  }

 private:
  std::string Blanks(std::size_t now) const { return now < width_ ? std::string(width_ - now, ' ') : std::string(); }

  std::ostream& err_;
  bool shown_;
  std::size_t width_ = 0;
};

}  // namespace

BatchReport ConvertAll(std::span<const std::string> inputs, const std::string& folder, std::string_view extension,
                       const ConvertOne& convert, std::ostream& out, std::ostream& err, bool terminal) {
  BatchReport report;
  std::error_code error;
  // An error here is not final: an existing folder still makes is_directory true. Otherwise every
  // input counts as failed.
  fs::create_directories(folder, error);
  if (!fs::is_directory(folder, error)) {
    err << MessageLine("linework-export: cannot make the folder " + folder + (error ? ": " + error.message() : ""))
        << "\n";
    report.failed = inputs.size();
  } else {
    Progress progress(err, terminal);
    std::map<std::string, std::string> written;  // output name -> the input it came from
    for (std::size_t i = 0; i < inputs.size(); ++i) {
      const std::string& input = inputs[i];
      progress.Show(i + 1, inputs.size(), input);
      const std::string output = (fs::path(folder) / (StemOf(input) + "." + std::string(extension))).string();
      std::optional<std::string> problem;
      std::ostringstream notes;
      // Two inputs with the same stem would write one file: the first success keeps the name, and
      // later ones fail.
      if (const auto earlier = written.find(output); earlier != written.end()) {
        problem = input + ": " + fs::path(output).filename().string() + " already comes from " + earlier->second;
      } else if (fs::equivalent(input, output, error)) {
        problem = output + " is the input itself; it would be replaced";
      } else {
        problem = convert(input, output, notes);
      }
      // The status line is cleared only when something else is about to be printed.
      if (problem || !notes.view().empty()) progress.Clear();
      err << notes.view();
      if (problem) {
        err << MessageLine("linework-export: " + *problem) << "\n";
        ++report.failed;
      } else {
        // Only successes claim an output name, so a failed input does not block a later one.
        written.emplace(output, input);
        ++report.converted;
      }
    }
    progress.Clear();
  }
  out << report.converted << " of " << inputs.size() << (inputs.size() == 1 ? " drawing" : " drawings")
      << " converted to " << extension << " in " << PrintableText(folder);
  if (report.failed > 0) out << ", " << report.failed << " failed";
  out << "\n";
  return report;
}

}  // namespace lw
