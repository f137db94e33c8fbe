#include "roots/library_memory.h"

#include <flint/flint.h>
#include <gmp.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "common/exit_codes.h"
#include "common/runtime_error.h"
#include "platform/fd_write.h"

namespace polydiv {
namespace {

const char* library_program = "";

// Nothing is allocated on the way out: the lines are put together in place.
[[noreturn]] void EndOutOfMemory() {
  char text[512];
  std::size_t length = 0;
  const auto add = [&](const char* piece) {
    while (*piece != '\0' && length < sizeof text) text[length++] = *piece++;
  };
  add(library_program);
  add(": Runtime error 203 at ");
  add(ErrorLocation::Current());
  add(".\n");
  add(library_program);
  add(": ");
  add(std::strerror(ENOMEM));
  add("\n");
  WriteAll(STDERR_FILENO, std::string_view(text, length), StopRule::kIgnore);
  _exit(kOutOfMemory);
}

// The block a library asked for; where there is none though some memory was
// asked for, the end.
void* Checked(void* block, bool asked) {
  if (block == nullptr && asked) EndOutOfMemory();
  return block;
}

void* Allocate(std::size_t size) { return Checked(std::malloc(size), size != 0); }

void* AllocateZeroed(std::size_t count, std::size_t size) {
  return Checked(std::calloc(count, size), count != 0 && size != 0);
}

void* Reallocate(void* block, std::size_t size) {
  return Checked(std::realloc(block, size), size != 0);
}

void* ReallocateGmp(void* block, std::size_t /*old_size*/, std::size_t size) {
  return Reallocate(block, size);
}

void FreeGmp(void* block, std::size_t /*size*/) { std::free(block); }

}  // namespace

void EndOnLibraryOutOfMemory(const char* program) {
  library_program = program;
  __flint_set_memory_functions(Allocate, AllocateZeroed, Reallocate, std::free);
  mp_set_memory_functions(Allocate, ReallocateGmp, FreeGmp);
}

}  // namespace polydiv
