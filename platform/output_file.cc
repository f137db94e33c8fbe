#include "platform/output_file.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "common/runtime_error.h"
#include "platform/fd_write.h"

namespace polydiv {
namespace {

bool force_temporary_names = false;

// An output file is written whole or not at all, whatever a stop signal.
bool WriteContent(int fd, std::string_view bytes) {
  return WriteAll(fd, bytes, StopRule::kIgnore).complete();
}

std::string DirectoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// A "."-name beside the target that no other run uses and that fits the
// file system's limit of a name even when the target's name is long.
std::string TemporaryName(const std::string& target) {
  static unsigned counter = 0;
  const std::size_t slash = target.rfind('/');
  const std::string dir = slash == std::string::npos ? "" : target.substr(0, slash + 1);
  std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  char suffix[48];
  std::snprintf(suffix, sizeof suffix, ".%ld.%u.tmp", static_cast<long>(::getpid()), counter++);
  const std::size_t room = NAME_MAX - 1 - std::string_view(suffix).size();
  base.resize(std::min(base.size(), room));
  return dir + "." + base + suffix;
}

// What the file system would refuse, found without asking it: an empty
// path, a NUL byte, a name or a path longer than the limits.
bool NameTooBad(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  const std::size_t name = slash == std::string_view::npos ? path.size() : path.size() - slash - 1;
  return name == 0 || name > NAME_MAX || path.size() >= PATH_MAX ||
         path.find('\0') != std::string_view::npos;
}

// A link(2) answer that means the name cannot be made, where a check of the
// target beforehand would have refused it.
bool RefusesName(int error) {
  return error == ENAMETOOLONG || error == ENOENT || error == ENOTDIR || error == EACCES ||
         error == EPERM || error == EISDIR || error == ELOOP || error == EROFS;
}

}  // namespace

void OutputFile::ForceTemporaryNames(bool force) { force_temporary_names = force; }

OutputFile::~OutputFile() { Discard(); }

bool OutputFile::Create(std::string_view path) {
  Discard();
  target_ = std::string(path);
  content_.clear();
  if (NameTooBad(target_) || !CheckTarget()) return false;
  if (!force_temporary_names) {
    const Opened opened = OpenAnonymous();
    if (opened != Opened::kUnsupported) return opened == Opened::kYes;
  }
  return OpenTemporaryName();
}

OutputFile::Outcome OutputFile::TryWriteWhole(std::string_view path, std::string_view content) {
  OutputFile file;
  if (NameTooBad(path)) return Outcome::kNotCreated;
  file.target_ = std::string(path);
  if (!force_temporary_names) {
    switch (file.OpenAnonymous()) {
      case Opened::kYes:
        file.deferred_ = true;
        return file.Finish(content);
      case Opened::kRefused:
        return Outcome::kNotCreated;
      case Opened::kUnsupported:
        break;
    }
  }
  // A named temporary file needs to know beforehand whether it replaces.
  if (!file.CheckTarget() || !file.OpenTemporaryName()) return Outcome::kNotCreated;
  return file.Finish(content);
}

bool OutputFile::WriteWhole(std::string_view path, std::string_view content) {
  const Outcome outcome = TryWriteWhole(path, content);
  if (outcome == Outcome::kFailed) RaiseRuntimeError(kWriteError);
  return outcome == Outcome::kWritten;
}

// The rules of replacing: only a regular file we may write, kept with its
// permissions; a name that does not exist is new.
bool OutputFile::CheckTarget() noexcept {
  replacing_ = false;
  struct stat st;
  if (::stat(target_.c_str(), &st) != 0) {
    return errno == ENOENT;  // else a name too long, a file where a directory should be, ...
  }
  if (!S_ISREG(st.st_mode) || ::access(target_.c_str(), W_OK) != 0) return false;
  replacing_ = true;
  mode_ = st.st_mode & 07777;
  return true;
}

OutputFile::Opened OutputFile::OpenAnonymous() noexcept {
  fd_ = ::open(DirectoryOf(target_).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  if (fd_ >= 0) {
    anonymous_ = true;
    if (replacing_) ::fchmod(fd_, mode_);
    return Opened::kYes;
  }
  // Only a file system without O_TMPFILE falls back to a named file.
  return errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL ? Opened::kUnsupported
                                                                   : Opened::kRefused;
}

bool OutputFile::OpenTemporaryName() {
  for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
    temporary_ = TemporaryName(target_);
    fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ < 0 && errno != EEXIST) break;
  }
  if (fd_ < 0) {
    temporary_.clear();
    return false;
  }
  anonymous_ = false;
  if (replacing_) ::fchmod(fd_, mode_);
  return true;
}

// Gives the anonymous file a name: with AT_EMPTY_PATH, the cheapest, where
// the kernel lets this process use it (CAP_DAC_READ_SEARCH, or since Linux
// 6.10 a file it opened itself); else through /proc, which needs no
// privilege. The first answer decides for the rest of the run.
bool OutputFile::LinkAnonymous(const std::string& name) const noexcept {
  static bool empty_path_refused = false;
  if (!empty_path_refused) {
    if (::linkat(fd_, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0) return true;
    if (errno != ENOENT && errno != EPERM) return false;
    // ENOENT is also the answer for a missing directory: /proc tells.
    empty_path_refused = true;
  }
  char proc_path[32];
  std::snprintf(proc_path, sizeof proc_path, "/proc/self/fd/%d", fd_);
  return ::linkat(AT_FDCWD, proc_path, AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

bool OutputFile::TryCommit() noexcept { return fd_ >= 0 && Finish(content_) == Outcome::kWritten; }

void OutputFile::Commit() {
  if (fd_ < 0) RaiseRuntimeError(kFileNotOpen);
  if (!TryCommit()) RaiseRuntimeError(kWriteError);
}

OutputFile::Outcome OutputFile::Finish(std::string_view content) noexcept {
  const Outcome outcome = Put(content);
  Discard();
  content_.clear();
  return outcome;
}

// Writes the open file and puts it under its name. Whatever fails leaves the
// target as it was; Finish then removes what Put made.
OutputFile::Outcome OutputFile::Put(std::string_view content) noexcept {
  if (!WriteContent(fd_, content)) {
    // A target checked beforehand would have been refused before any write.
    return deferred_ && !CheckTarget() ? Outcome::kNotCreated : Outcome::kFailed;
  }
  if (anonymous_) {
    // A new file goes straight under its name. A name that exists (it did
    // when checked, or another run made it since) is replaced by a rename.
    if (!replacing_) {
      if (LinkAnonymous(target_)) return CloseFile() ? Outcome::kWritten : Outcome::kFailed;
      if (deferred_) {
        // The target's check, now that the name was taken or refused.
        if (errno != EEXIST) {
          if (RefusesName(errno)) return Outcome::kNotCreated;
        } else if (!CheckTarget()) {
          return Outcome::kNotCreated;
        } else if (replacing_) {
          ::fchmod(fd_, mode_);
        }
      }
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
      temporary_ = TemporaryName(target_);
      if (LinkAnonymous(temporary_)) break;
      const bool taken = errno == EEXIST;
      temporary_.clear();
      if (!taken) break;
    }
    if (temporary_.empty()) {
      // No way to name the anonymous file: write a named one instead.
      CloseFile();
      if (!OpenTemporaryName() || !WriteContent(fd_, content)) return Outcome::kFailed;
    }
    anonymous_ = false;
  }
  if (!CloseFile() || ::rename(temporary_.c_str(), target_.c_str()) != 0) return Outcome::kFailed;
  temporary_.clear();
  return Outcome::kWritten;
}

bool OutputFile::CloseFile() noexcept {
  const bool closed = ::close(fd_) == 0;
  fd_ = -1;
  return closed;
}

void OutputFile::Discard() noexcept {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  anonymous_ = false;
  deferred_ = false;
  temporary_.clear();
  target_.clear();
}

}  // namespace polydiv
