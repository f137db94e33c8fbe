#include "common/runtime_error.h"

#include <cstdio>
#include <utility>

namespace polydiv {
namespace {
const ErrorLocation* innermost = nullptr;
}

RuntimeError::RuntimeError(int code, std::string location, FailureCause cause)
    : code_(code), location_(std::move(location)), cause_(std::move(cause)) {
  char number[16];
  std::snprintf(number, sizeof number, "%03d", code_);
  line_ = "Runtime error ";
  line_ += number;
  line_ += " at ";
  line_ += location_;
  line_ += ".";
}

ErrorLocation::ErrorLocation(const char* name) noexcept : name_(name), outer_(innermost) {
  innermost = this;
}

ErrorLocation::~ErrorLocation() { innermost = outer_; }

const char* ErrorLocation::Current() noexcept {
  return innermost != nullptr ? innermost->name_ : "polydiv";
}

void RaiseRuntimeError(int code, FailureCause cause) {
  throw RuntimeError(code, ErrorLocation::Current(), std::move(cause));
}

}  // namespace polydiv
