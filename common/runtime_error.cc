#include "common/runtime_error.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

namespace polydiv {
namespace {

// Enough for the report of an out of memory: the runtime error, its lines
// and what the clean-up allocates.
constexpr std::size_t kMemoryReserve = 64 * 1024;

void* memory_reserve = nullptr;
// The operation in which an allocation failed last; names are literals.
const char* out_of_memory_at = nullptr;

[[noreturn]] void OnOutOfMemory() {
  out_of_memory_at = ErrorLocation::Current();
  std::free(memory_reserve);
  memory_reserve = nullptr;
  throw std::bad_alloc();
}

}  // namespace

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

void NoteOutOfMemory() {
  if (memory_reserve == nullptr) memory_reserve = std::malloc(kMemoryReserve);
  std::set_new_handler(OnOutOfMemory);
}

void RaiseOutOfMemory() { OnOutOfMemory(); }

RuntimeError OutOfMemoryError() {
  return RuntimeError(kOutOfMemory,
                      out_of_memory_at != nullptr ? out_of_memory_at : ErrorLocation::Current(),
                      {"", std::strerror(ENOMEM)});
}

}  // namespace polydiv
