// FileOutcome: how writing an output file of a block ended, and the console
// line for a file that could not be created.
#pragma once

#include <string_view>

#include "platform/console.h"

namespace polydiv {

enum class FileOutcome {
  kWritten,
  kNotCreated,  // the file system refused the name or the directory
};

// The console's line names the file as the block does; standard error gets
// the whole path as tried and the reason.
inline void ReportUncreatedFile(std::string_view name, std::string_view path,
                                std::string_view reason, Console& console) {
  console.Write("Fejl i filnavn - ikke dannet <");
  console.Write(name);
  console.WriteLine(">");
  console.ReportFailure(path, reason);
}

}  // namespace polydiv
