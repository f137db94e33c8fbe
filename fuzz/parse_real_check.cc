/*
 * Runs the program's parser and the reference on the same bytes and describes any difference in
 * value or error position; an empty string means they agree.
 */
#include <cmath>
#include <cstdio>
#include <string>

#include "common/number_forms.h"
#include "fuzz/checks.h"
#include "fuzz/reference_number_forms.h"

namespace polydiv::fuzz {

std::string CheckParseReal(std::string_view bytes) {
  const ParsedReal got = ParseReal(bytes);
  const ReferenceNumber want = ReferenceParse(bytes);
  // Since -0.0 == 0.0, the sign bit is tested separately: a parsed minus zero fails.
  if (got.error_position == want.error_position && got.value.value() == want.value &&
      !(got.value.value() == 0.0 && std::signbit(got.value.value()))) {
    return "";
  }
  char text[96];
  std::snprintf(text, sizeof text, "%.17g at %d, want %.17g at %d", got.value.value(),
                got.error_position, want.value, want.error_position);
  return "ParseReal(\"" + std::string(bytes) + "\") gave " + text;
}

}  // namespace polydiv::fuzz
