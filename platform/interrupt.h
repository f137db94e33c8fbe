// Stop signals: Ctrl-C (SIGINT), SIGTERM and SIGHUP. The handler only notes
// the signal; the console turns it into Interrupted at its next operation, or
// at once while it waits for input, so the stack unwinds normally and no
// output file is left half-written.
#pragma once

#include "common/exit_codes.h"
#include "common/runtime_error.h"

namespace polydiv {

// Ctrl-C (or another stop signal) broke the run off. Once the stack has
// unwound (so a plot is already closed), the run reports it with
// Console::ReportInterrupt, which also restores the terminal, and the program
// exits with exit_code().
class Interrupted : public ProgramEnd {
 public:
  explicit Interrupted(int exit_code = kExitInterrupt) : ProgramEnd(exit_code) {}
};

// Ignores SIGPIPE and SIGXFSZ, so that a write to a closed pipe or beyond
// the file size limit is a failed write (EPIPE, EFBIG) instead of the end of
// the program. Both programs call it first thing.
void IgnoreWriteSignals();

// Installs the stop signal handlers (without SA_RESTART, so that a waiting
// read or write returns at once) and IgnoreWriteSignals. A stop signal the
// process was started with ignored (SIGHUP under nohup, SIGINT in a
// background job) stays ignored, as the one who started it asked. Safe to
// call again.
//
// A stop must end the run within a second whatever standard output does. So
// from the first stop signal on, a timer interrupts every blocked call every
// kStopTickMs (a write that blocked just before the signal included), and the
// clean-up's own writes (the "^C" line, the terminal's restore) give up once
// kStopGraceMs have passed since the signal.
void InstallSignalHandlers();

inline constexpr int kStopTickMs = 50;
inline constexpr int kStopGraceMs = 250;

// The run is over: the timer stops, so that the exit itself, and whatever
// runs at exit, is not interrupted every kStopTickMs.
void EndStopTicks();

// True once a stop signal is kStopGraceMs old: a write still blocked then is
// given up.
bool StopGraceOver();

bool InterruptPending();
// The first stop signal received, 0 while there is none.
int PendingSignal();
// The exit code of a run ended by the signal: 255 for Ctrl-C, else 128 + it.
int InterruptExitCode(int signal_number);
// Throws Interrupted when a stop signal is pending.
void CheckInterrupt();

// The terminal (-1: none) whose settings at the moment Ctrl-C arrives tell
// whether it has echoed "^C" itself, which it does with ECHO and ECHOCTL.
void WatchTerminalEcho(int fd);
// True when the watched terminal echoed the pending Ctrl-C.
bool InterruptEchoed();

// Waits until fd can be read without blocking (or reports its end or an
// error), or until timeout_ms has passed; a negative timeout waits without
// limit. Throws Interrupted as soon as a stop signal is pending, also one that
// arrived just before the wait. False when the time ran out.
bool WaitReadable(int fd, int timeout_ms);

}  // namespace polydiv
