/*
 * Builds lines that start with the program's name and writes them to one file descriptor. Text
 * passes through the same Render as console output, so a path or reason cannot send raw controls
 * unless the rendering is kBytes.
 */
#include "platform/diagnostics.h"

#include <cstring>

#include "platform/fd_write.h"

namespace polydiv {

std::string FailureLine(std::string_view program, std::string_view path, std::string_view reason) {
  std::string line(program);
  line.append(": ").append(path).append(": ").append(reason);
  return line;
}

std::string SystemReason(int error) { return std::strerror(error); }

void Diagnostics::Report(std::string_view message) const {
  std::string line = program_;
  line.append(": ").append(message);
  WriteLine(line);
}

void Diagnostics::WriteLine(std::string_view line) const {
  std::string text;
  Render(line, rendering_, text);
  // Added after Render, which would otherwise turn the line end into a glyph or '?'.
  text += '\n';
  WriteAll(fd_, text, StopRule::kStopAfterGrace);
}

void Diagnostics::ReportFailure(std::string_view path, std::string_view reason) const {
  std::string message(path);
  message.append(": ").append(reason);
  Report(message);
}

// Splits at each '\n' and renders only the pieces between, so line ends survive; a last line
// without one gets none. Everything goes out in a single WriteAll.
void Diagnostics::WriteLines(std::string_view lines) const {
  std::string text;
  while (!lines.empty()) {
    const std::size_t end = lines.find('\n');
    Render(lines.substr(0, end), rendering_, text);
    if (end == std::string_view::npos) break;
    text += '\n';
    lines.remove_prefix(end + 1);
  }
  WriteAll(fd_, text, StopRule::kStopAfterGrace);
}

void Diagnostics::ReportRuntimeError(std::string_view line, const FailureCause& cause) const {
  std::string text(line);
  WriteLines(text += '\n');
  if (cause.empty()) return;
  if (cause.path.empty()) {
    Report(cause.reason);
  } else {
    ReportFailure(cause.path, cause.reason);
  }
}

}  // namespace polydiv
