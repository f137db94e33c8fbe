/*
 * Turns the results of the virtual TryCommit and TryWriteWhole into runtime errors: kFailed raises
 * kWriteError with path and reason, while kNotCreated goes back to the caller.
 */
#include "platform/file_system.h"

#include <string>

#include "common/runtime_error.h"
#include "platform/diagnostics.h"

namespace polydiv {

std::string FileReason::Text() const {
  return rule_ != nullptr ? std::string(rule_) : SystemReason(error_);
}

WriteResult OutputFile::Commit() {
  if (committed_) RaiseRuntimeError(kFileNotOpen);
  // Set before the attempt, so a commit that failed also counts and cannot be repeated.
  committed_ = true;
  WriteResult result = TryCommit();
  if (result.outcome == WriteResult::Outcome::kFailed) {
    RaiseRuntimeError(kWriteError, {path_, result.reason.Text()});
  }
  return result;
}

WriteResult FileSystem::WriteWhole(std::string_view path, std::string_view content) {
  WriteResult result = TryWriteWhole(path, content);
  if (result.outcome == WriteResult::Outcome::kFailed) {
    RaiseRuntimeError(kWriteError, {std::string(path), result.reason.Text()});
  }
  return result;
}

}  // namespace polydiv
