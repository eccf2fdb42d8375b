#pragma once
// A drawing file as text: a line for the window, one line for each item (record
// index, code, kind, fields, world coordinates), a line for each damaged part naming
// its record, and a summary.

#include <iosfwd>
#include <string_view>

#include "document/DrawingReader.h"

namespace lw {

// Writes the listing; returns the number of damaged parts.
std::size_t WriteDrawingInfo(const DrawingContents& contents, std::string_view name, std::ostream& out);

}  // namespace lw
