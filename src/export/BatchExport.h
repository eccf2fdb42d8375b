#pragma once
// Many drawings converted in one go: each input becomes a file of the same name with
// the new extension in the output folder. A bad input is reported in one line and the
// rest go on; a one-line summary ends the run. On a terminal the count and the name
// being converted are shown as they go.

#include <functional>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace lw {

// Converts one input into the output path it is given: nothing, or what went wrong.
// Notes (a damaged drawing converted as far as it is sound) go to `notes`.
using ConvertOne = std::function<std::optional<std::string>(const std::string& input, const std::string& output,
                                                            std::ostream& notes)>;

struct BatchReport {
  std::size_t converted = 0, failed = 0;
};

// `extension` without its dot. Failures and progress go to `err` (progress only when
// `terminal`), the summary to `out`.
BatchReport ConvertAll(std::span<const std::string> inputs, const std::string& folder, std::string_view extension,
                       const ConvertOne& convert, std::ostream& out, std::ostream& err, bool terminal);

}  // namespace lw
