// Runs the real polydiv binary as a user would: arguments, bytes on standard
// input (a pipe), a working directory and extra environment; collects standard
// output and standard error as bytes, and the exit code. Faults can be laid
// on: a failing standard output, a file size limit, a stop signal at a chosen
// moment. The program starts as a shell starts it: every signal at its
// default, none blocked (unless the options ask for an ignore).
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/test_support.h"

namespace polydiv::testing {

// What the end-to-end tests share: the golden files, the example of one
// model and the menu's question.
inline const std::string kGolden = std::string(POLYDIV_SOURCE_DIR) + "/tests/golden/";
inline const std::string kAr1 = "#OUTPUT=ar1\r\n#N= 1\r\n#D= 1 -0.5\r\n#RUN\r\n";
inline const std::string kMenu = "Data til Regneark / Eureka / Begge (1/2/3): ";

struct RunResult {
  std::string out;
  std::string err;
  int exit_code = -1;  // 128 + signal when killed by one
  long stop_ms = -1;   // from the stop signal to the program's end
};

struct RunOptions {
  std::string binary;  // empty for polydiv
  std::vector<std::string> args;
  std::string input;
  std::string cwd = ".";
  // Set over the environment of the test, in which LC_ALL is C and LANG and
  // LC_CTYPE are unset: the console writes the code page's bytes.
  std::vector<std::pair<std::string, std::string>> env;
  // The program runs as the user nobody when the tests run as root.
  bool as_nobody = false;
  bool close_stdout = false;      // standard output is a pipe closed at once
  bool stdout_to_full = false;    // standard output is /dev/full
  bool no_stdout = false;         // the program starts with file descriptor 1 closed
  std::string stdout_file;        // standard output is this file, made anew
  long close_stdout_after = -1;   // the reader closes standard output after this many bytes
  long file_size_limit = -1;      // RLIMIT_FSIZE in bytes, -1 for none
  long address_space_limit = -1;  // RLIMIT_AS in bytes, -1 for none
  // Signals the program starts with ignored, as under nohup (SIGHUP) or in
  // a background job of a shell without job control (SIGINT).
  std::vector<int> ignored_signals;

  // A stop signal sent to the program as soon as its standard output shows
  // signal_after_output and signal_after_path exists (each only when given).
  int signal = 0;
  std::string signal_after_output;
  std::string signal_after_path;
  // Standard input stays open after `input` until the signal is sent, so that
  // the program waits for more.
  bool hold_input = false;
  // Standard output is a pipe of one page that is not read before the signal
  // is sent, so the program stalls in its first large write.
  bool stall_stdout = false;
  // With stall_stdout: the signal is sent once that pipe is full, so the
  // program is stalled in a write.
  bool signal_when_stalled = false;
  // With stall_stdout: standard output is not read after the signal either.
  bool never_read_stdout = false;
  // The signal is sent this long after the start at the earliest.
  long signal_after_us = -1;
  // Runs just before the signal is sent.
  std::function<void()> before_signal;
};

RunResult RunPolydiv(const RunOptions& options);

// An out-of-memory sweep: finds by halving, to 64 KiB, the least address space limit below `high`
// at which `run` ends with exit 0, then runs at every limit from there down in steps of 64 KiB, to
// 4 MiB below the lowest the halving tried or the first run that `not_started` says ended before
// main. `check` sees every run that started; the answer is how many of them failed.
int SweepAddressSpace(long high, const std::function<RunResult(long)>& run,
                      const std::function<bool(const RunResult&)>& not_started,
                      const std::function<void(long, const RunResult&)>& check);

}  // namespace polydiv::testing
