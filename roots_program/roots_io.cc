/*
 * Reads a named file or standard input whole, within a size limit, and writes report and problem
 * lines to two descriptors. Report lines are rendered at once but gathered in one buffer, while a
 * problem line first flushes that buffer and then goes straight out. A failed report write is
 * remembered for the life of the output.
 */
#include "roots_program/roots_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/fd_write.h"

namespace polydiv {
namespace {

constexpr std::size_t kBlockSize = 64 * 1024;

}  // namespace

ReadResult FdRootsFiles::Read(std::string_view name) {
  ReadResult result;
  int fd = 0;
  if (name != "-") {
    fd = ::open(std::string(name).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      result.status = ReadResult::kCannotOpen;
      result.error = errno;
      return result;
    }
  }
  // One byte beyond the limit tells a file that is too large.
  char buffer[8192];
  // Ends at the end of the input or once the limit is passed, so an endless input costs at most
  // one buffer beyond it.
  while (result.bytes.size() <= kRootsMaxFileSize) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      result.status = ReadResult::kCannotRead;
      // Taken before close, which may change errno.
      result.error = errno;
      break;
    }
    if (n == 0) break;
    result.bytes.append(buffer, static_cast<std::size_t>(n));
  }
  if (result.status == ReadResult::kOk && result.bytes.size() > kRootsMaxFileSize) {
    result.status = ReadResult::kTooLarge;
  }
  // Standard input is descriptor 0 and stays open.
  if (fd != 0) ::close(fd);
  if (result.status != ReadResult::kOk) result.bytes.clear();
  return result;
}

FdRootsOutput::FdRootsOutput()
    : FdRootsOutput(1, RenderingFor(Environment::OfProcess(), DestinationOf(1)), 2,
                    RenderingFor(Environment::OfProcess(), DestinationOf(2))) {}

FdRootsOutput::FdRootsOutput(int report_fd, Rendering report_rendering, int problem_fd,
                             Rendering problem_rendering)
    : report_fd_(report_fd),
      report_rendering_(report_rendering),
      problem_fd_(problem_fd),
      problem_rendering_(problem_rendering) {}

FdRootsOutput::~FdRootsOutput() { Flush(); }

void FdRootsOutput::Report(std::string_view line) {
  Render(line, report_rendering_, pending_);
  pending_ += '\n';
  // Checked after a whole line, so a block never ends inside one.
  if (pending_.size() >= kBlockSize) Flush();
}

void FdRootsOutput::Problem(std::string_view line) {
  Flush();
  std::string text;
  Render(line, problem_rendering_, text);
  text += '\n';
  WriteAll(problem_fd_, text, StopRule::kIgnore);
}

bool FdRootsOutput::Flush() {
  // After one failure later reports are dropped, and the buffer is emptied either way, so it
  // cannot grow without end.
  if (!report_failed_ && !pending_.empty()) {
    report_failed_ = !WriteAll(report_fd_, pending_, StopRule::kIgnore).complete();
  }
  pending_.clear();
  return !report_failed_;
}

}  // namespace polydiv
