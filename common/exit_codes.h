// Every exit code of polydiv and polydiv-roots. What a program reports itself
// follows sysexits.h; a runtime error ends polydiv with the error's own
// number, a stop signal with 128 + the signal (255 for Ctrl-C).
#pragma once

namespace polydiv {

enum ExitCode : int {
  kExitSuccess = 0,
  kExitNoGraphics = 1,     // polydiv: a plot without graphics
  kExitNotStable = 1,      // polydiv-roots --check: a model that is not stable
  kExitUsage = 64,         // a wrong command line
  kExitDataError = 65,     // polydiv: a bad number, a D without a power series;
                           // polydiv-roots: a file that is not a .EKA file
  kExitNoInput = 66,       // a data or .EKA file that cannot be opened or read
  kExitUnavailable = 69,   // polydiv-roots: --plot without graphics
  kExitSoftware = 70,      // polydiv-roots: roots that could not be settled
  kExitCannotCreate = 73,  // an output file, or a picture's PNG file, not created
  kExitIoError = 74,       // polydiv-roots: standard output cannot be written
  kExitSignalBase = 128,   // + the signal's number: SIGHUP 129, SIGTERM 143
  kExitInterrupt = 255,    // Ctrl-C
};

// The runtime errors; each one's number is its exit code.
enum RuntimeErrorCode : int {
  kReadError = 100,
  kWriteError = 101,
  kFileNotOpen = 103,
  kDivisionByZero = 200,
  kRangeCheck = 201,
  kOutOfMemory = 203,
  kRealOverflow = 205,
  kIntegerOverflow = 207,
};

}  // namespace polydiv
