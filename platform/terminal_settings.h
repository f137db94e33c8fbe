// TerminalSettings: the settings of a terminal saved when made and put back
// when it goes, on every way out. Whoever changes a terminal's mode (the
// console for a key, the plot while it is shown, the query of what the
// terminal can show) holds one for the time of the change.
#pragma once

#include <termios.h>

namespace polydiv {

class TerminalSettings {
 public:
  // Saves the settings of terminal `fd`; nothing is saved where fd is none.
  explicit TerminalSettings(int fd) noexcept;
  // Restores.
  ~TerminalSettings();
  TerminalSettings(const TerminalSettings&) = delete;
  TerminalSettings& operator=(const TerminalSettings&) = delete;

  bool saved() const { return saved_; }
  // The settings saved; only when saved().
  const termios& original() const { return original_; }

  // Gives the terminal `changed` (a copy of original() with changes); false
  // when nothing was saved or the terminal refused.
  bool Change(const termios& changed) noexcept;

  // Puts the saved settings back where the terminal's differ from them, so
  // that a program in the background, whose change of them would stop it,
  // changes nothing; harmless when repeated.
  void Restore() noexcept;

 private:
  int fd_;
  bool saved_ = false;
  termios original_{};
};

// True when two settings are the same in every field a program can set.
bool SameTerminalSettings(const termios& a, const termios& b);

// True when descriptors `a` and `b` are the same terminal: the same device,
// or both the controlling terminal (a descriptor of /dev/tty shows the
// device /dev/tty, not the terminal behind it).
bool SameTerminal(int a, int b) noexcept;

}  // namespace polydiv
