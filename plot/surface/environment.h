// Environment: the variables that decide how a picture is shown, as
// "NAME=value" entries. A surface takes it as a value, so a test can hand it
// the environment of any terminal.
#pragma once

#include <string>
#include <string_view>
#include <vector>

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

}  // namespace polydiv
