#pragma once
// A drawing as PDF: our SVG of it, drawn by librsvg onto one cairo PDF page, so the two
// exports cannot disagree and the PDF stays vector graphics (text included: the SVG
// draws it as paths). The picture is fitted into the page with its shape kept.

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace lw {

enum class PageSize { kA4, kLetter, kFit };

// The page sizes --page names, or nothing for another word.
std::optional<PageSize> PageSizeNamed(std::string_view name);

struct PdfPicture {
  std::string_view svg;    // the drawing's SVG
  int width = 0, height = 0;  // its size in pixels (the drawing viewport's)
  std::string_view title;  // the document's title, code page 437 as the SVG's
};

// What went wrong, in one line.
struct PdfProblem {
  std::string problem;
};
// The PDF file's bytes.
std::variant<std::string, PdfProblem> DrawingPdf(const PdfPicture& picture, PageSize page);

}  // namespace lw
