// Base64, the text form in which the kitty and iTerm2 protocols take an
// image's bytes.
#pragma once

#include <string>
#include <string_view>

namespace polydiv {

std::string Base64(std::string_view bytes);

}  // namespace polydiv
