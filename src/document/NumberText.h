#pragma once
// Numbers typed into dialog fields.

#include <string_view>

namespace lw {

// The decimal real number a text holds after its leading blanks; 0 when it holds
// anything else (a text that is not wholly a finite number).
double ReadDecimalReal(std::string_view text);

}  // namespace lw
