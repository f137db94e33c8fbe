#include "platform/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "common/runtime_error.h"

namespace polydiv {
namespace {

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// A name beside the target that no other run uses.
std::string TemporaryName(const std::string& target) {
  static unsigned counter = 0;
  std::size_t slash = target.rfind('/');
  std::string dir = slash == std::string::npos ? "" : target.substr(0, slash + 1);
  std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  char suffix[48];
  std::snprintf(suffix, sizeof suffix, ".%ld.%u.tmp", static_cast<long>(::getpid()), counter++);
  return dir + "." + base + suffix;
}

}  // namespace

OutputFile::~OutputFile() { Discard(); }

bool OutputFile::Create(std::string_view path) {
  Discard();
  target_ = std::string(path);
  temporary_.clear();
  content_.clear();
  if (target_.empty()) return false;

  fd_ = ::open(target_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd_ >= 0) return true;
  if (errno != EEXIST) return false;

  // Replacing: only a regular file we may write, kept with its permissions.
  struct stat st;
  if (::stat(target_.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  if (::access(target_.c_str(), W_OK) != 0) return false;
  for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
    temporary_ = TemporaryName(target_);
    fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd_ < 0 && errno != EEXIST) break;
  }
  if (fd_ < 0) {
    temporary_.clear();
    return false;
  }
  ::fchmod(fd_, st.st_mode & 07777);
  return true;
}

void OutputFile::Commit() {
  if (fd_ < 0) RaiseRuntimeError(kFileNotOpen);
  bool ok = WriteAll(fd_, content_);
  ok = (::close(fd_) == 0) && ok;
  fd_ = -1;
  if (ok && !temporary_.empty()) ok = ::rename(temporary_.c_str(), target_.c_str()) == 0;
  if (!ok) {
    const std::string& made = temporary_.empty() ? target_ : temporary_;
    ::unlink(made.c_str());
    target_.clear();
    temporary_.clear();
    RaiseRuntimeError(kWriteError);
  }
  target_.clear();
  temporary_.clear();
  content_.clear();
}

void OutputFile::Discard() noexcept {
  if (fd_ < 0) return;
  ::close(fd_);
  fd_ = -1;
  ::unlink((temporary_.empty() ? target_ : temporary_).c_str());
  target_.clear();
  temporary_.clear();
}

}  // namespace polydiv
