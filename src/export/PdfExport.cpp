/*
 * Lays out the SVG with librsvg and renders it onto a single cairo PDF page, whose bytes are
 * streamed into a string. PageFor picks the page, and the picture is scaled uniformly and centred
 * inside the margins.
 */
#include "export/PdfExport.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <memory>

#include "base/CodePage437.h"

namespace lw {

namespace {

// 72 points to the inch over 25.4 mm to the inch.
constexpr double kPointsPerMm = 72 / 25.4;
// A pixel of the picture is a CSS pixel, as an SVG's are: 96 to the inch.
constexpr double kPointsPerPixel = 72.0 / 96.0;
// What printers cannot reach, round the picture on a sized page.
constexpr double kMarginMm = 10;

struct Page {
  double width, height, margin;
};

// Landscape, as the screen is.
Page PageFor(PageSize size, int width, int height) {
  switch (size) {
    case PageSize::kA4: return {297 * kPointsPerMm, 210 * kPointsPerMm, kMarginMm * kPointsPerMm};
    case PageSize::kLetter: return {11 * 72.0, 8.5 * 72.0, kMarginMm * kPointsPerMm};
    case PageSize::kFit: break;
  }
  // Fit makes the page the picture's own size with no margin: 640 x 350 pixels become 480 x 262.5
  // points.
  return {width * kPointsPerPixel, height * kPointsPerPixel, 0};
}

// Cairo's stream callback appends each chunk of PDF output to the string passed as closure, and
// never reports an error.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

struct HandleRelease {
  void operator()(RsvgHandle* handle) const { g_object_unref(handle); }
};
struct SurfaceRelease {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextRelease {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};

// Takes ownership of the GError and frees it; a null error leaves just the given text.
std::string TakeMessage(GError* error, std::string_view what) {
  std::string message(what);
  if (error != nullptr) {
    message += ": ";
    message += error->message;
    g_error_free(error);
  }
  return message;
}

}  // namespace

// Only these exact lowercase words match, so "A4" gives nothing.
std::optional<PageSize> PageSizeNamed(std::string_view name) {
  if (name == "a4") return PageSize::kA4;
  if (name == "letter") return PageSize::kLetter;
  if (name == "fit") return PageSize::kFit;
  return std::nullopt;
}

std::variant<std::string, PdfProblem> DrawingPdf(const PdfPicture& picture, PageSize size) {
  GError* error = nullptr;
  const std::unique_ptr<RsvgHandle, HandleRelease> handle(rsvg_handle_new_from_data(
      reinterpret_cast<const guint8*>(picture.svg.data()), picture.svg.size(), &error));
  if (!handle) return PdfProblem{TakeMessage(error, "the picture cannot be laid out as PDF")};

  const Page page = PageFor(size, picture.width, picture.height);
  std::string bytes;
  const std::unique_ptr<cairo_surface_t, SurfaceRelease> surface(
      cairo_pdf_surface_create_for_stream(AppendBytes, &bytes, page.width, page.height));
  const std::string title = Cp437ToUtf8(picture.title);
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, title.c_str());
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "linework-export");

  // The largest picture of the same shape that fits inside the margins, centred.
  const double scale = std::min((page.width - 2 * page.margin) / picture.width,
                                (page.height - 2 * page.margin) / picture.height);
  // On A4 (841.89 x 595.28 pt, margin 28.35), a 640 x 350 picture gets scale min(785.2 / 640,
  // 538.59 / 350) = 1.2269. It spans the width between the margins and sits 82.94 pt from the top
  // and bottom.
  const RsvgRectangle viewport{(page.width - picture.width * scale) / 2, (page.height - picture.height * scale) / 2,
                               picture.width * scale, picture.height * scale};
  bool drawn = false;
  {
    // The context is destroyed at the end of this block, before the surface is finished.
    const std::unique_ptr<cairo_t, ContextRelease> cr(cairo_create(surface.get()));
    drawn = rsvg_handle_render_document(handle.get(), cr.get(), &viewport, &error) != FALSE;
    if (drawn) drawn = cairo_status(cr.get()) == CAIRO_STATUS_SUCCESS;
  }
  // Finishing writes the rest of the PDF through AppendBytes, so the string is complete only after
  // this. A failed surface shows up in the status checked below.
  cairo_surface_finish(surface.get());
  if (!drawn) return PdfProblem{TakeMessage(error, "the picture cannot be drawn as PDF")};
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
    return PdfProblem{std::string("the PDF cannot be made: ") + cairo_status_to_string(cairo_surface_status(surface.get()))};
  }
  return bytes;
}

}  // namespace lw
