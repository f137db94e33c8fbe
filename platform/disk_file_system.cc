#include "platform/disk_file_system.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <utility>

#include "platform/fd_byte_source.h"
#include "platform/fd_write.h"

namespace polydiv {
namespace {

// An output file is written whole or not at all, whatever a stop signal.
bool WriteContent(int fd, std::string_view bytes) {
  return WriteAll(fd, bytes, StopRule::kIgnore).complete();
}

std::string DirectoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// splitmix64's finalizer: every bit of the input moves every bit of the output.
std::uint64_t Mix(std::uint64_t x) {
  x ^= x >> 30;
  x *= 0xbf58476d1ce4e5b9U;
  x ^= x >> 27;
  x *= 0x94d049bb133111ebU;
  return x ^ (x >> 31);
}

// What tells a file apart from every other, now and later: the mount it is
// reached through and the handle the kernel gives it for NFS, which holds its
// inode number and a generation number that changes when the number is
// reused; one system call, where its device would take a stat() more. Where
// the file system gives no handle, its device, inode number and change time
// to the nanosecond stand in: a file that reuses the number gets a change
// time of its own, though within one tick of a coarse clock two files can
// share it. Hashed into 64 bits, two files share a fingerprint with a chance
// of one in 2^64 / (files written). The same file through a bind mount of
// its directory is another mount, so not known as the run's.
struct Identity {
  std::uint64_t fingerprint = 0;
  bool by_handle = false;  // else by the change time, which a rename changes
};

// The file `path` relative to `dir` (with AT_EMPTY_PATH: the open file
// `dir`) by its mount and handle; nullopt where the file system gives none.
std::optional<std::uint64_t> HandleFingerprint(int dir, const char* path, int flags) noexcept {
  alignas(file_handle) unsigned char buffer[sizeof(file_handle) + MAX_HANDLE_SZ];
  auto* const handle = reinterpret_cast<file_handle*>(buffer);
  handle->handle_bytes = MAX_HANDLE_SZ;
  int mount = 0;
  if (::name_to_handle_at(dir, path, handle, &mount, flags) != 0) return std::nullopt;
  std::uint64_t hash = Mix(static_cast<std::uint64_t>(mount) ^ 0x706f6c79646976U);
  hash = Mix(hash ^ static_cast<std::uint64_t>(handle->handle_type));
  for (unsigned at = 0; at < handle->handle_bytes; at += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, buffer + offsetof(file_handle, f_handle) + at,
                std::min(8U, handle->handle_bytes - at));
    hash = Mix(hash ^ word);
  }
  return hash;
}

std::uint64_t ChangeTimeFingerprint(const struct stat& st) noexcept {
  std::uint64_t hash = Mix(static_cast<std::uint64_t>(st.st_dev) ^ 0x6374696d65U);
  hash = Mix(hash ^ static_cast<std::uint64_t>(st.st_ino));
  hash = Mix(hash ^ static_cast<std::uint64_t>(st.st_ctim.tv_sec));
  return Mix(hash ^ static_cast<std::uint64_t>(st.st_ctim.tv_nsec));
}

// The identity of the file `path` relative to `dir`, of status `st`.
Identity IdentityOf(const struct stat& st, int dir, const char* path, int flags) noexcept {
  if (const std::optional<std::uint64_t> fingerprint = HandleFingerprint(dir, path, flags)) {
    return {*fingerprint, true};
  }
  return {ChangeTimeFingerprint(st), false};
}

// The identity of the open file `fd`; where the change time stands in, with
// its status in `st`.
std::optional<Identity> IdentityOf(int fd, struct stat& st) noexcept {
  if (const std::optional<std::uint64_t> fingerprint = HandleFingerprint(fd, "", AT_EMPTY_PATH)) {
    return Identity{*fingerprint, true};
  }
  if (::fstat(fd, &st) != 0) return std::nullopt;
  return Identity{ChangeTimeFingerprint(st), false};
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

// The data file, read through its own descriptor, closed with it.
class DiskDataFile : public FdByteSource {
 public:
  DiskDataFile(int fd, std::string_view path) : FdByteSource(fd, path), fd_(fd) {}
  ~DiskDataFile() override { ::close(fd_); }
  DiskDataFile(const DiskDataFile&) = delete;
  DiskDataFile& operator=(const DiskDataFile&) = delete;

 private:
  int fd_;
};

}  // namespace

// One output file on the disk, from its start to its name.
class DiskFileSystem::File : public OutputFile {
 public:
  File(DiskFileSystem& disk, std::string target)
      : OutputFile(std::move(target)), disk_(disk), target_(path()) {}
  ~File() override { Discard(); }
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  // Checks the target and opens the file to be written; false when it
  // cannot be created or replaced, with reason() saying why.
  bool Start();
  // The whole file at once, the target checked last where it can be.
  WriteResult WriteWhole(std::string_view content);
  WriteResult TryCommit() noexcept override;
  const FileReason& reason() const { return reason_; }

 private:
  using Outcome = WriteResult::Outcome;
  enum class Opened { kYes, kRefused, kUnsupported };

  bool CheckTarget() noexcept;
  Opened OpenAnonymous() noexcept;
  bool OpenTemporaryName();
  Outcome Finish(std::string_view content) noexcept;
  Outcome Put(std::string_view content) noexcept;
  std::optional<Outcome> LinkNew() noexcept;
  std::optional<Outcome> NameTemporarily(std::string_view content) noexcept;
  Outcome RenameIntoPlace() noexcept;
  // Names the next temporary file: temporary_ beside the target, relative
  // to directory_; false, with errno, when the directory cannot be opened.
  bool NextTemporary() noexcept;
  bool CloseFile() noexcept;
  void Discard() noexcept;
  // Notes why, and answers false or the outcome, so that a step can end with it.
  bool Refuse(FileReason reason) noexcept;
  Outcome NotCreated(int error) noexcept;
  Outcome Failed(int error) noexcept;
  // The file complete under its name, noted for the run.
  Outcome Written(std::uint64_t fingerprint) noexcept;
  WriteResult Result(Outcome outcome) const noexcept { return {outcome, reason_}; }

  DiskFileSystem& disk_;
  const std::string& target_;
  int fd_ = -1;
  bool anonymous_ = false;  // fd_ is an O_TMPFILE file without a name yet
  bool replacing_ = false;  // the target existed when checked
  bool deferred_ = false;   // the target is checked only when linked
  mode_t mode_ = 0;         // the permissions of the file replaced
  // The "."-name written, when there is one, relative to directory_: the
  // current directory, or the target's where the temporary's whole path
  // would be longer than the target's and than the system takes.
  std::string temporary_;
  int directory_ = AT_FDCWD;
  FileReason reason_;
};

FileSystem::Opened DiskFileSystem::OpenDataFile(const std::string& path) {
  // A NUL byte would cut the name: no such file can be opened.
  if (path.find('\0') != std::string::npos) return {nullptr, FileReason::System(EINVAL)};
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {nullptr, FileReason::System(errno)};
  struct stat st {};
  const bool known = ::fstat(fd, &st) == 0;
  if (!known || S_ISDIR(st.st_mode)) {
    const int error = known ? EISDIR : errno;
    ::close(fd);
    return {nullptr, FileReason::System(error)};
  }
  KeepDataFile(fd);
  return {std::make_unique<DiskDataFile>(fd, path), {}};
}

void DiskFileSystem::KeepStandardInput() { KeepDataFile(STDIN_FILENO); }

void DiskFileSystem::KeepDataFile(int fd) {
  struct stat st {};
  has_data_file_ = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  if (!has_data_file_) return;
  data_file_ = {st.st_dev, st.st_ino};
  // A run may read several files in turn (polydiv-roots does), each closed
  // once read: those before the last are known by their fingerprint, which a
  // reused inode number does not share. Out of memory, one stays unguarded.
  if (const std::optional<Identity> identity = IdentityOf(fd, st))
    read_.Insert(identity->fingerprint);
}

const char* DiskFileSystem::RefusalOf(const std::string& path,
                                      const struct stat& st) const noexcept {
  // The data file stays open all run: its inode number is its own.
  if (has_data_file_ && st.st_dev == data_file_.device && st.st_ino == data_file_.inode) {
    return "is the data file of this run; not replaced";
  }
  if (written_.size() == 0 && read_.size() <= 1) return nullptr;
  const std::uint64_t fingerprint =
      IdentityOf(st, AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW).fingerprint;
  if (read_.Contains(fingerprint)) return "is the data file of this run; not replaced";
  if (written_.Contains(fingerprint)) return "was written earlier in this run; not replaced";
  return nullptr;
}

void DiskFileSystem::NoteWritten(std::uint64_t fingerprint) noexcept {
  // Out of memory, the file stays written, unguarded.
  if (options_.keep_written) written_.Insert(fingerprint);
}

std::string DiskFileSystem::TemporaryName(std::string_view base) {
  char suffix[48];
  std::snprintf(suffix, sizeof suffix, ".%ld.%u.tmp", static_cast<long>(::getpid()),
                temporaries_++);
  const std::size_t room = NAME_MAX - 1 - std::string_view(suffix).size();
  std::string name(".");
  name.append(base.substr(0, room)).append(suffix);
  return name;
}

// With AT_EMPTY_PATH, the cheapest, where the kernel lets this process use it
// (CAP_DAC_READ_SEARCH, or since Linux 6.10 a file it opened itself); else
// through /proc, which needs no privilege. The first answer decides for the
// rest of the run.
bool DiskFileSystem::LinkAnonymous(int fd, int dir, const std::string& name) noexcept {
  if (!empty_path_refused_) {
    if (::linkat(fd, "", dir, name.c_str(), AT_EMPTY_PATH) == 0) return true;
    if (errno != ENOENT && errno != EPERM) return false;
    // ENOENT is also the answer for a missing directory: /proc tells.
    empty_path_refused_ = true;
  }
  char proc_path[32];
  std::snprintf(proc_path, sizeof proc_path, "/proc/self/fd/%d", fd);
  return ::linkat(AT_FDCWD, proc_path, dir, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

FileSystem::Started DiskFileSystem::Create(std::string_view path) {
  auto file = std::make_unique<File>(*this, std::string(path));
  if (!file->Start()) return {nullptr, file->reason()};
  return {std::move(file), {}};
}

WriteResult DiskFileSystem::TryWriteWhole(std::string_view path, std::string_view content) {
  File file(*this, std::string(path));
  return file.WriteWhole(content);
}

bool DiskFileSystem::File::Start() {
  if (const int error = NameError(target_); error != 0) return Refuse(FileReason::System(error));
  if (!CheckTarget()) return false;
  if (!disk_.options_.named_temporaries) {
    const Opened opened = OpenAnonymous();
    if (opened != Opened::kUnsupported) return opened == Opened::kYes;
  }
  return OpenTemporaryName();
}

WriteResult DiskFileSystem::File::WriteWhole(std::string_view content) {
  if (const int error = NameError(target_); error != 0) return Result(NotCreated(error));
  if (!disk_.options_.named_temporaries) {
    switch (OpenAnonymous()) {
      case Opened::kYes:
        deferred_ = true;
        return Result(Finish(content));
      case Opened::kRefused:
        return Result(Outcome::kNotCreated);
      case Opened::kUnsupported:
        break;
    }
  }
  // A named temporary file needs to know beforehand whether it replaces.
  if (!CheckTarget() || !OpenTemporaryName()) return Result(Outcome::kNotCreated);
  return Result(Finish(content));
}

// The rules of replacing: only a regular file we may write, kept with its
// permissions, and never one the run must keep; a name that does not exist
// is new.
bool DiskFileSystem::File::CheckTarget() noexcept {
  replacing_ = false;
  struct stat st {};
  if (::stat(target_.c_str(), &st) != 0) {
    // Else a name too long, a file where a directory should be, ...; a
    // missing directory is found when the file is opened.
    return errno == ENOENT || Refuse(FileReason::System(errno));
  }
  if (S_ISDIR(st.st_mode)) return Refuse(FileReason::System(EISDIR));
  if (!S_ISREG(st.st_mode)) return Refuse(FileReason::Rule("is not a regular file; not replaced"));
  if (const char* rule = disk_.RefusalOf(target_, st)) {
    return Refuse(FileReason::Rule(rule));
  }
  if (::access(target_.c_str(), W_OK) != 0) return Refuse(FileReason::System(errno));
  replacing_ = true;
  mode_ = st.st_mode & 07777;
  return true;
}

DiskFileSystem::File::Opened DiskFileSystem::File::OpenAnonymous() noexcept {
  fd_ = ::open(DirectoryOf(target_).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  if (fd_ >= 0) {
    anonymous_ = true;
    if (replacing_) ::fchmod(fd_, mode_);
    return Opened::kYes;
  }
  // Only a file system without O_TMPFILE falls back to a named file.
  if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) return Opened::kUnsupported;
  Refuse(FileReason::System(errno));
  return Opened::kRefused;
}

bool DiskFileSystem::File::OpenTemporaryName() {
  for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
    if (!NextTemporary()) break;
    fd_ = ::openat(directory_, temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ < 0 && errno != EEXIST) break;
  }
  if (fd_ < 0) {
    Refuse(FileReason::System(errno));
    temporary_.clear();
    return false;
  }
  anonymous_ = false;
  if (replacing_) ::fchmod(fd_, mode_);
  return true;
}

WriteResult DiskFileSystem::File::TryCommit() noexcept {
  if (fd_ < 0) return {Outcome::kFailed, FileReason::System(EBADF)};
  return Result(Finish(content()));
}

DiskFileSystem::File::Outcome DiskFileSystem::File::Finish(std::string_view content) noexcept {
  const Outcome outcome = Put(content);
  Discard();
  return outcome;
}

// Writes the open file and puts it under its name. Whatever fails leaves the
// target as it was; Finish then removes what Put made.
DiskFileSystem::File::Outcome DiskFileSystem::File::Put(std::string_view content) noexcept {
  if (!WriteContent(fd_, content)) {
    const int error = errno;
    // A target checked beforehand would have been refused before any write.
    return deferred_ && !CheckTarget() ? Outcome::kNotCreated : Failed(error);
  }
  if (anonymous_) {
    if (!replacing_) {
      if (const std::optional<Outcome> linked = LinkNew()) return *linked;
    }
    if (const std::optional<Outcome> failed = NameTemporarily(content)) return *failed;
  }
  return RenameIntoPlace();
}

// A new file goes straight under its name. A name that exists (it did when
// checked, or another run made it since) is left to a rename: nullopt.
std::optional<DiskFileSystem::File::Outcome> DiskFileSystem::File::LinkNew() noexcept {
  if (disk_.LinkAnonymous(fd_, AT_FDCWD, target_)) {
    // Linked: its change time is now that of its name.
    struct stat st {};
    const std::optional<Identity> identity = IdentityOf(fd_, st);
    if (!CloseFile()) return Failed(errno);
    return identity ? Written(identity->fingerprint) : Outcome::kWritten;
  }
  const int error = errno;
  if (!deferred_) return std::nullopt;
  // The target's check, now that the name was taken or refused.
  if (error != EEXIST) {
    if (RefusesName(error)) return NotCreated(error);
    return std::nullopt;
  }
  if (!CheckTarget()) return Outcome::kNotCreated;
  if (replacing_) ::fchmod(fd_, mode_);
  return std::nullopt;
}

// The anonymous file under a temporary "."-name beside the target, or,
// where it can have none, a named temporary file written instead; the
// outcome where neither could be made.
std::optional<DiskFileSystem::File::Outcome> DiskFileSystem::File::NameTemporarily(
    std::string_view content) noexcept {
  for (int attempt = 0; attempt < 100; ++attempt) {
    if (!NextTemporary()) break;
    if (disk_.LinkAnonymous(fd_, directory_, temporary_)) break;
    const bool taken = errno == EEXIST;
    temporary_.clear();
    if (!taken) break;
  }
  if (!temporary_.empty()) {
    anonymous_ = false;
    return std::nullopt;
  }
  CloseFile();
  if (!OpenTemporaryName()) return Outcome::kFailed;
  if (!WriteContent(fd_, content)) return Failed(errno);
  return std::nullopt;
}

// The complete temporary file renamed over the target.
DiskFileSystem::File::Outcome DiskFileSystem::File::RenameIntoPlace() noexcept {
  struct stat st {};
  std::optional<Identity> identity = IdentityOf(fd_, st);
  if (!CloseFile()) return Failed(errno);
  if (::renameat(directory_, temporary_.c_str(), AT_FDCWD, target_.c_str()) != 0) {
    const int error = errno;
    return RefusesReplacement(error) ? NotCreated(error) : Failed(error);
  }
  temporary_.clear();
  if (identity && !identity->by_handle) {
    // The rename gave the file a new change time; a file that took the name
    // since is not this one.
    struct stat now {};
    const bool same =
        ::stat(target_.c_str(), &now) == 0 && now.st_dev == st.st_dev && now.st_ino == st.st_ino;
    identity = same ? std::optional(Identity{ChangeTimeFingerprint(now), false}) : std::nullopt;
  }
  return identity ? Written(identity->fingerprint) : Outcome::kWritten;
}

DiskFileSystem::File::Outcome DiskFileSystem::File::Written(std::uint64_t fingerprint) noexcept {
  disk_.NoteWritten(fingerprint);
  return Outcome::kWritten;
}

bool DiskFileSystem::File::NextTemporary() noexcept {
  const std::size_t slash = target_.rfind('/');
  const std::size_t name_at = slash == std::string::npos ? 0 : slash + 1;
  try {
    std::string name = disk_.TemporaryName(std::string_view(target_).substr(name_at));
    if (name_at + name.size() < PATH_MAX) {
      temporary_ = target_.substr(0, name_at) + name;
      return true;
    }
    if (directory_ == AT_FDCWD) {
      const int dir = ::open(DirectoryOf(target_).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
      if (dir < 0) return false;
      directory_ = dir;
    }
    temporary_ = std::move(name);
    return true;
  } catch (const std::bad_alloc&) {
    errno = ENOMEM;
    return false;
  }
}

bool DiskFileSystem::File::Refuse(FileReason reason) noexcept {
  reason_ = reason;
  return false;
}

DiskFileSystem::File::Outcome DiskFileSystem::File::NotCreated(int error) noexcept {
  Refuse(FileReason::System(error));
  return Outcome::kNotCreated;
}

DiskFileSystem::File::Outcome DiskFileSystem::File::Failed(int error) noexcept {
  Refuse(FileReason::System(error));
  return Outcome::kFailed;
}

bool DiskFileSystem::File::CloseFile() noexcept {
  const bool closed = ::close(fd_) == 0;
  fd_ = -1;
  return closed;
}

void DiskFileSystem::File::Discard() noexcept {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) ::unlinkat(directory_, temporary_.c_str(), 0);
  if (directory_ != AT_FDCWD) ::close(directory_);
  directory_ = AT_FDCWD;
  anonymous_ = false;
  deferred_ = false;
  temporary_.clear();
}

}  // namespace polydiv
