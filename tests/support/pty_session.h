// PtySession: runs the real polydiv binary on a pseudo-terminal, as a person
// at a terminal would: the test types bytes, reads the screen's byte stream,
// and looks at the terminal's settings before and after.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace polydiv::testing {

// Where the program's standard input and output go besides the terminal,
// which stays its controlling terminal and its standard error.
struct PtyStreams {
  // Standard input is a pipe with these bytes, closed after them.
  std::optional<std::string> piped_input;
  // Standard output is a pipe, read as piped_output().
  bool piped_output = false;
};

class PtySession {
 public:
  PtySession(std::vector<std::string> args, const std::string& cwd,
             const std::vector<std::pair<std::string, std::string>>& env = {},
             const PtyStreams& streams = {});
  ~PtySession();
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  void Type(const std::string& bytes);
  // Reads until `text` has appeared in the output since the start; false on
  // timeout or end.
  bool WaitFor(const std::string& text, int timeout_ms = 10000);
  // Reads whatever arrives within `ms`.
  void Drain(int ms);
  // Waits for the program to end and returns its exit code (128 + signal).
  int Wait(int timeout_ms = 10000);
  void Signal(int signal_number);
  // Gives the terminal a new window size; the program gets SIGWINCH.
  void Resize(unsigned short rows, unsigned short columns, unsigned short width = 0,
              unsigned short height = 0);

  const std::string& output() const { return output_; }
  // Standard output where it is a pipe.
  const std::string& piped_output() const { return piped_output_; }
  // The terminal's settings now, and as they were before the program started.
  termios Settings() const;
  const termios& InitialSettings() const { return initial_; }

 private:
  bool ReadSome(int timeout_ms);

  int master_ = -1;
  int slave_ = -1;  // kept open, so the settings can be read after the end
  int piped_fd_ = -1;
  pid_t pid_ = -1;
  std::string output_;
  std::string piped_output_;
  termios initial_{};
};

}  // namespace polydiv::testing
