#include "platform/output_file.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "common/runtime_error.h"
#include "platform/failure_report.h"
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
// path, a NUL byte, a name or a path longer than the limits. The answer is
// the errno value the system would give, 0 for a name it may take.
int NameError(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  const std::size_t name = slash == std::string_view::npos ? path.size() : path.size() - slash - 1;
  if (path.find('\0') != std::string_view::npos) return EINVAL;
  if (name == 0) return path.empty() ? ENOENT : EISDIR;
  return name > NAME_MAX || path.size() >= PATH_MAX ? ENAMETOOLONG : 0;
}

// A link(2) answer that means the name cannot be made, where a check of the
// target beforehand would have refused it.
bool RefusesName(int error) {
  return error == ENAMETOOLONG || error == ENOENT || error == ENOTDIR || error == EACCES ||
         error == EPERM || error == EISDIR || error == ELOOP || error == EROFS;
}

// A rename(2) or link(2) answer by which the system refuses the name rather
// than fails to write: a sticky directory's file of another user (EPERM), a
// mount point (EBUSY), another file system (EXDEV). The file is not
// created and the old one stays; a full disk or an I/O error is a failure.
bool RefusesReplacement(int error) {
  return RefusesName(error) || error == EBUSY || error == EXDEV || error == EMLINK ||
         error == ETXTBSY || error == ENOTEMPTY || error == EEXIST;
}

RunFiles* current_run_files = nullptr;

}  // namespace

RunFiles::RunFiles() : outer_(current_run_files) { current_run_files = this; }

RunFiles::~RunFiles() { current_run_files = outer_; }

RunFiles* RunFiles::Current() { return current_run_files; }

void RunFiles::KeepDataFile(int fd) {
  struct stat st {};
  has_data_file_ = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  if (has_data_file_) data_file_ = {st.st_dev, st.st_ino};
}

void RunFiles::NoteWritten(dev_t device, ino_t inode) { written_.insert({device, inode}); }

const char* RunFiles::RefusalOf(dev_t device, ino_t inode) const {
  const Id id{device, inode};
  if (has_data_file_ && id == data_file_) return "is the data file of this run; not replaced";
  if (written_.contains(id)) return "was written earlier in this run; not replaced";
  return nullptr;
}

void OutputFile::ForceTemporaryNames(bool force) { force_temporary_names = force; }

OutputFile::~OutputFile() { Discard(); }

bool OutputFile::Create(std::string_view path) {
  Discard();
  target_ = std::string(path);
  content_.clear();
  reason_ = Reason();
  if (const int error = NameError(target_); error != 0) return Refuse(Reason::System(error));
  if (!CheckTarget()) return false;
  if (!force_temporary_names) {
    const Opened opened = OpenAnonymous();
    if (opened != Opened::kUnsupported) return opened == Opened::kYes;
  }
  return OpenTemporaryName();
}

OutputFile::Result OutputFile::TryWriteWhole(std::string_view path, std::string_view content) {
  OutputFile file;
  if (const int error = NameError(path); error != 0) {
    return {Outcome::kNotCreated, Reason::System(error)};
  }
  file.target_ = std::string(path);
  const auto result = [&file](Outcome outcome) { return Result{outcome, file.reason_}; };
  if (!force_temporary_names) {
    switch (file.OpenAnonymous()) {
      case Opened::kYes:
        file.deferred_ = true;
        return result(file.Finish(content));
      case Opened::kRefused:
        return result(Outcome::kNotCreated);
      case Opened::kUnsupported:
        break;
    }
  }
  // A named temporary file needs to know beforehand whether it replaces.
  if (!file.CheckTarget() || !file.OpenTemporaryName()) return result(Outcome::kNotCreated);
  return result(file.Finish(content));
}

OutputFile::Result OutputFile::WriteWhole(std::string_view path, std::string_view content) {
  Result result = TryWriteWhole(path, content);
  if (result.outcome == Outcome::kFailed) {
    RaiseRuntimeError(kWriteError, {std::string(path), result.reason.Text()});
  }
  return result;
}

// The rules of replacing: only a regular file we may write, kept with its
// permissions, and never one the run must keep; a name that does not exist
// is new.
bool OutputFile::CheckTarget() noexcept {
  replacing_ = false;
  struct stat st;
  if (::stat(target_.c_str(), &st) != 0) {
    // Else a name too long, a file where a directory should be, ...; a
    // missing directory is found when the file is opened.
    return errno == ENOENT || Refuse(Reason::System(errno));
  }
  if (S_ISDIR(st.st_mode)) return Refuse(Reason::System(EISDIR));
  if (!S_ISREG(st.st_mode)) return Refuse(Reason::Rule("is not a regular file; not replaced"));
  if (const RunFiles* run = RunFiles::Current(); run != nullptr) {
    if (const char* rule = run->RefusalOf(st.st_dev, st.st_ino)) return Refuse(Reason::Rule(rule));
  }
  if (::access(target_.c_str(), W_OK) != 0) return Refuse(Reason::System(errno));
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
  if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) return Opened::kUnsupported;
  Refuse(Reason::System(errno));
  return Opened::kRefused;
}

bool OutputFile::OpenTemporaryName() {
  for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
    temporary_ = TemporaryName(target_);
    fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ < 0 && errno != EEXIST) break;
  }
  if (fd_ < 0) {
    Refuse(Reason::System(errno));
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

OutputFile::Result OutputFile::TryCommit() noexcept {
  if (fd_ < 0) return {Outcome::kFailed, Reason::System(EBADF)};
  const Outcome outcome = Finish(content_);
  return {outcome, reason_};
}

bool OutputFile::Commit() {
  if (fd_ < 0) RaiseRuntimeError(kFileNotOpen);
  std::string path = target_;
  const Result result = TryCommit();
  if (result.outcome == Outcome::kFailed) {
    RaiseRuntimeError(kWriteError, {std::move(path), result.reason.Text()});
  }
  return result.written();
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
    const int error = errno;
    // A target checked beforehand would have been refused before any write.
    return deferred_ && !CheckTarget() ? Outcome::kNotCreated : Failed(error);
  }
  if (anonymous_) {
    // A new file goes straight under its name. A name that exists (it did
    // when checked, or another run made it since) is replaced by a rename.
    if (!replacing_) {
      if (LinkAnonymous(target_)) {
        struct stat st {};
        ::fstat(fd_, &st);
        return CloseFile() ? Written(st.st_dev, st.st_ino) : Failed(errno);
      }
      const int error = errno;
      if (deferred_) {
        // The target's check, now that the name was taken or refused.
        if (error != EEXIST) {
          if (RefusesName(error)) return NotCreated(error);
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
      if (!OpenTemporaryName()) return Outcome::kFailed;
      if (!WriteContent(fd_, content)) return Failed(errno);
    }
    anonymous_ = false;
  }
  struct stat st {};
  ::fstat(fd_, &st);
  if (!CloseFile()) return Failed(errno);
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
    const int error = errno;
    return RefusesReplacement(error) ? NotCreated(error) : Failed(error);
  }
  temporary_.clear();
  return Written(st.st_dev, st.st_ino);
}

OutputFile::Outcome OutputFile::Written(dev_t device, ino_t inode) noexcept {
  RunFiles* run = RunFiles::Current();
  if (run == nullptr) return Outcome::kWritten;
  try {
    run->NoteWritten(device, inode);
  } catch (...) {  // out of memory: the file stays written, unguarded
  }
  return Outcome::kWritten;
}

std::string OutputFile::Reason::Text() const {
  return rule_ != nullptr ? std::string(rule_) : SystemReason(error_);
}

bool OutputFile::Refuse(Reason reason) noexcept {
  reason_ = reason;
  return false;
}

OutputFile::Outcome OutputFile::NotCreated(int error) noexcept {
  Refuse(Reason::System(error));
  return Outcome::kNotCreated;
}

OutputFile::Outcome OutputFile::Failed(int error) noexcept {
  Refuse(Reason::System(error));
  return Outcome::kFailed;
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
