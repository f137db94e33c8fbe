#include "driver/number_forms.h"

namespace polydiv {
FormattedNumber FormatScientific(Real, int) { return {}; }
FormattedNumber FormatFixed(Real, int, int) { return {}; }
FormattedNumber FormatInteger(std::int16_t, int) { return {}; }
ParsedReal ParseReal(std::string_view) { return {}; }
}  // namespace polydiv
