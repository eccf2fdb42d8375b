// Placeholder: text drawing is being written.
#include "platform/Graphics.h"

namespace lw {

void Graphics::OutTextXY(int, int, std::string_view) {}
int Graphics::TextWidth(std::string_view text) const { return 8 * text_.charSize * static_cast<int>(text.size()); }
int Graphics::TextHeight(std::string_view) const { return 8 * text_.charSize; }

}  // namespace lw
