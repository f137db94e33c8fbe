#include "common/text.h"

namespace polydiv {
namespace {

// One for the process, as the locale is: every layer writes texts, and
// none of them is handed the run's choice.
Language text_language = Language::kDanish;

}  // namespace

void SetTextLanguage(Language language) { text_language = language; }

Language TextLanguage() { return text_language; }

}  // namespace polydiv
