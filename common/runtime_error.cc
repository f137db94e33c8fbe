#include "common/runtime_error.h"

#include <cstdio>
#include <utility>

namespace polydiv {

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

void RaiseRuntimeError(int code, FailureCause cause) {
  throw RuntimeError(code, ErrorLocation::Current(), std::move(cause));
}

}  // namespace polydiv
