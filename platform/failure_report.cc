/*
 * Joins the failure line as raw bytes, then renders it and adds the line end, so that everything
 * goes out through a single WriteAll call.
 */
#include "platform/failure_report.h"

#include <cstring>

#include "platform/fd_write.h"

namespace polydiv {

std::string FailureLine(std::string_view program, std::string_view path, std::string_view reason) {
  std::string line(program);
  line.append(": ").append(path).append(": ").append(reason);
  return line;
}

void ReportFailure(int fd, std::string_view program, std::string_view path, std::string_view reason,
                   Rendering rendering) {
  std::string text;
  Render(FailureLine(program, path, reason), rendering, text);
  text += '\n';
  // A pending stop signal alone does not suppress the line; only the end of its grace time does.
  WriteAll(fd, text, StopRule::kStopAfterGrace);
}

std::string SystemReason(int error) { return std::strerror(error); }

}  // namespace polydiv
