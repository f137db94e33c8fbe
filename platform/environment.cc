/*
 * Copies the process's variables into owned strings and looks names up by a linear scan, so a
 * value set in the process after OfProcess is not seen.
 */
#include "platform/environment.h"

#include <unistd.h>

namespace polydiv {

Environment Environment::OfProcess() {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry != nullptr; ++entry) entries.emplace_back(*entry);
  return Environment(std::move(entries));
}

const char* Environment::Get(std::string_view name) const {
  for (const std::string& entry : entries_) {
    // For "LANG" the entry "LANGUAGE=da" fails at the '=' test, while "LANG=" gives an empty
    // string, not nullptr. The first of two equal names wins.
    if (entry.size() > name.size() && entry.starts_with(name) && entry[name.size()] == '=') {
      return entry.c_str() + name.size() + 1;
    }
  }
  return nullptr;
}

std::vector<char*> Environment::Pointers() {
  std::vector<char*> pointers;
  pointers.reserve(entries_.size() + 1);
  for (std::string& entry : entries_) pointers.push_back(entry.data());
  pointers.push_back(nullptr);
  return pointers;
}

Language LanguageOf(const Environment& env) {
  const char* lang = env.Get("POLYDIV_LANG");
  return lang != nullptr && std::string_view(lang) == "en" ? Language::kEnglish : Language::kDanish;
}

}  // namespace polydiv
