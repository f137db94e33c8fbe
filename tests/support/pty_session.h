// PtySession: runs the real polydiv binary on a pseudo-terminal, as a person
// at a terminal would: the test types bytes, reads the screen's byte stream,
// and looks at the terminal's settings before and after.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <string>
#include <utility>
#include <vector>

namespace polydiv::testing {

class PtySession {
 public:
  PtySession(std::vector<std::string> args, const std::string& cwd,
             const std::vector<std::pair<std::string, std::string>>& env = {});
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
  // The terminal takes no more output, as after Ctrl-S (at once, where the
  // typed Ctrl-S would reach the line discipline some time later).
  void StopOutput();
  // Gives the terminal a new window size; the program gets SIGWINCH.
  void Resize(unsigned short rows, unsigned short columns, unsigned short width = 0,
              unsigned short height = 0);

  const std::string& output() const { return output_; }
  // The terminal's settings now, and as they were before the program started.
  termios Settings() const;
  const termios& InitialSettings() const { return initial_; }

 private:
  bool ReadSome(int timeout_ms);

  int master_ = -1;
  int slave_ = -1;  // kept open, so the settings can be read after the end
  pid_t pid_ = -1;
  std::string output_;
  termios initial_{};
};

}  // namespace polydiv::testing
