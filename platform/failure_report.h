// How both programs name a failure on standard error, in the usual form of a
// Unix program: "polydiv: out/ar2.PRN: No such file or directory". The path
// is the whole path as tried; it comes from the user or the data, so it is
// shown as the console shows text, and no byte of it acts on a terminal.
#pragma once

#include <string>
#include <string_view>

#include "platform/code_page_865.h"

namespace polydiv {

// How the standard streams are named where a failure names its path.
inline constexpr std::string_view kStandardInputName = "(standard input)";
inline constexpr std::string_view kStandardOutputName = "(standard output)";

// "PROGRAM: PATH: REASON", bytes in code page 865 without a line end.
std::string FailureLine(std::string_view program, std::string_view path, std::string_view reason);

// FailureLine rendered for the locale, with its line end, in one write to
// `fd` (standard error). A standard error that takes nothing changes
// nothing: the run goes on, or ends, as it would.
void ReportFailure(int fd, std::string_view program, std::string_view path, std::string_view reason,
                   Rendering rendering);

// The system's reason for the errno value `error`, as strerror gives it.
std::string SystemReason(int error);

}  // namespace polydiv
