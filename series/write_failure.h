// The console line for an output file that could not be created.
#pragma once

#include <string_view>

#include "platform/console.h"

namespace polydiv {

inline void ReportUncreatedFile(std::string_view name, Console& console) {
  console.Write("Fejl i filnavn - ikke dannet <");
  console.Write(name);
  console.WriteLine(">");
}

}  // namespace polydiv
