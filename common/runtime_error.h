// The two ways a run stops early: a runtime error, which the program does not
// handle and reports as "Runtime error NNN at LOCATION.", and a planned end
// (Esc, a bad number, a missing graphics driver, Ctrl-C) whose message has
// already been written. Both are thrown where they happen and turned into the
// exit code by RunProgram, so every open output file is discarded on the way
// out.
#pragma once

#include <exception>
#include <string>
#include <utility>

#include "common/exit_codes.h"

namespace polydiv {

// What a failure was about, for its line on standard error: the whole path
// as tried and why it failed ("out/ar1.PRN", "No space left on device").
// Empty where the failure names no path.
struct FailureCause {
  std::string path;
  std::string reason;
  bool empty() const { return reason.empty(); }
};

class RuntimeError : public std::exception {
 public:
  RuntimeError(int code, std::string location, FailureCause cause = {});

  int code() const { return code_; }
  const FailureCause& cause() const { return cause_; }
  const std::string& location() const { return location_; }
  // "Runtime error 205 at SeriesTerm."
  const std::string& line() const { return line_; }
  const char* what() const noexcept override { return line_.c_str(); }

 private:
  int code_;
  std::string location_;
  std::string line_;
  FailureCause cause_;
};

// Names the operation in progress for as long as it lives, so that an error
// raised deep inside the arithmetic of Real or a range check still says where
// it happened. The locations nest: each thread has its own stack of them, of
// which ErrorLocation is the only owner; it lives on the call stack, so the
// innermost one always ends first.
class ErrorLocation {
 public:
  explicit ErrorLocation(const char* name) noexcept : name_(name), outer_(innermost) {
    innermost = this;
  }
  ~ErrorLocation() { innermost = outer_; }
  ErrorLocation(const ErrorLocation&) = delete;
  ErrorLocation& operator=(const ErrorLocation&) = delete;

  // The name of the innermost location, "polydiv" outside any.
  static const char* Current() noexcept {
    return innermost != nullptr ? innermost->name_ : "polydiv";
  }

 private:
  const char* name_;
  const ErrorLocation* outer_;
  // Known to start as null in every file that includes this, so no access
  // goes through a thread-local initialisation call.
  static inline constinit thread_local const ErrorLocation* innermost = nullptr;
};

// Throws the runtime error `code` at the current ErrorLocation.
[[noreturn]] void RaiseRuntimeError(int code, FailureCause cause = {});

// Out of memory is runtime error 203 at the operation whose allocation
// failed. From this call on, a failed operator new notes the current
// ErrorLocation, frees a reserve kept so that the report can still be made,
// and throws std::bad_alloc as usual.
void NoteOutOfMemory();
// For a library that tells of a failed allocation by its result: notes the
// current ErrorLocation and throws std::bad_alloc, as operator new does.
[[noreturn]] void RaiseOutOfMemory();
// What a std::bad_alloc caught after NoteOutOfMemory is: runtime error 203
// at the operation noted, "Cannot allocate memory".
RuntimeError OutOfMemoryError();

// A planned early end of the run with its exit code; the console lines that
// explain it are written before it is thrown.
// `reason` says, for standard error, what was wrong with the data file
// (empty for an end that is no failure of the data).
class ProgramEnd : public std::exception {
 public:
  explicit ProgramEnd(int exit_code, std::string reason = {})
      : exit_code_(exit_code), reason_(std::move(reason)) {}
  int exit_code() const { return exit_code_; }
  const std::string& reason() const { return reason_; }
  const char* what() const noexcept override { return "program end"; }

 private:
  int exit_code_;
  std::string reason_;
};

}  // namespace polydiv
