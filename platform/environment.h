// Environment: the environment variables the program reads (the locale, how
// a picture is shown, the terminal), as "NAME=value" entries. The program
// reads its own once, at the start, and hands it on as a value, so a test
// can hand any part of it any environment.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/text.h"

namespace polydiv {

class Environment {
 public:
  Environment() = default;
  explicit Environment(std::vector<std::string> entries) : entries_(std::move(entries)) {}

  // The environment this process was started with.
  static Environment OfProcess();

  // The value of `name`, or nullptr when it is not set.
  const char* Get(std::string_view name) const;

  // The entries followed by a null pointer, for C interfaces that take an
  // envp array; valid while this Environment lives unchanged.
  std::vector<char*> Pointers();

 private:
  std::vector<std::string> entries_;
};

// The language POLYDIV_LANG asks for: English for "en"; Danish for any other
// value or none, silently, since a variable meant for another program or a
// misspelt one must not stop a run.
Language LanguageOf(const Environment& env);

}  // namespace polydiv
