// ExitStatus: the exit code of a run that goes on after a failure. A failure
// is never reported as success: the data file that cannot be opened (66), a
// bad number or a block without a power series (65), an output file that
// could not be created (73). The first failure met decides the code.
#pragma once

#include "common/exit_codes.h"

namespace polydiv {

class ExitStatus {
 public:
  // Notes a failure; the first one is kept.
  void Fail(int code) {
    if (code_ == kExitSuccess) code_ = code;
  }
  int code() const { return code_; }
  // The code of a run that ends with `ending` (0 when worked through): a
  // failure met before wins over success and over a later failure; any other
  // ending (a signal, no graphics, a runtime error) keeps its own code.
  int Ending(int ending) const {
    return Failed() && (ending == kExitSuccess || IsFailure(ending)) ? code_ : ending;
  }
  bool Failed() const { return code_ != kExitSuccess; }

  static bool IsFailure(int code) {
    return code == kExitUsage || code == kExitDataError || code == kExitNoInput ||
           code == kExitCannotCreate;
  }

 private:
  int code_ = kExitSuccess;
};

}  // namespace polydiv
