// MemoryFileSystem: the files of a run in memory, for the tests of whole
// runs. Files and directories are known by their path as given ("out/a.PRN"
// lies in the directory "out"; a name without "/" in the current one, which
// always exists). It keeps the run's own rules, by path: no output replaces
// the data file opened or a file written earlier. A path can be set to fail
// as a full disk does, so that its write is runtime error 101.
#pragma once

#include <cerrno>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "platform/file_system.h"
#include "tests/doubles/platform/memory_byte_source.h"

namespace polydiv {

class MemoryFileSystem : public FileSystem {
 public:
  using Files = std::map<std::string, std::string, std::less<>>;

  // Every file and its bytes, by path.
  Files& files() { return files_; }
  std::set<std::string, std::less<>>& directories() { return directories_; }
  // Paths whose content cannot be written, with the system's error.
  std::map<std::string, int, std::less<>>& failing_writes() { return failing_writes_; }

  Opened OpenDataFile(const std::string& path) override {
    if (directories_.contains(path)) return {nullptr, FileReason::System(EISDIR)};
    const auto file = files_.find(path);
    if (file == files_.end()) return {nullptr, FileReason::System(ENOENT)};
    data_file_ = path;
    return {std::make_unique<MemoryByteSource>(file->second), {}};
  }
  void KeepStandardInput() override {}

  Started Create(std::string_view path) override {
    if (const auto refusal = RefusalOf(path)) return {nullptr, *refusal};
    return {std::make_unique<File>(*this, std::string(path)), {}};
  }
  WriteResult TryWriteWhole(std::string_view path, std::string_view content) override {
    if (const auto refusal = RefusalOf(path)) return {WriteResult::Outcome::kNotCreated, *refusal};
    return Put(path, content);
  }

 private:
  class File : public OutputFile {
   public:
    File(MemoryFileSystem& files, std::string path) : OutputFile(std::move(path)), files_(files) {}
    WriteResult TryCommit() noexcept override { return files_.Put(path(), content()); }

   private:
    MemoryFileSystem& files_;
  };

  // Why `path` cannot be created or replaced; nullopt when it can.
  std::optional<FileReason> RefusalOf(std::string_view path) const {
    const std::size_t slash = path.rfind('/');
    const std::string_view dir = slash == std::string_view::npos ? "" : path.substr(0, slash);
    if (path.empty() || (!dir.empty() && !directories_.contains(dir))) {
      return FileReason::System(ENOENT);
    }
    if (slash + 1 == path.size() || directories_.contains(path)) return FileReason::System(EISDIR);
    if (path == data_file_) return FileReason::Rule("is the data file of this run; not replaced");
    if (written_.contains(path)) {
      return FileReason::Rule("was written earlier in this run; not replaced");
    }
    return std::nullopt;
  }

  WriteResult Put(std::string_view path, std::string_view content) {
    if (const auto failing = failing_writes_.find(path); failing != failing_writes_.end()) {
      return {WriteResult::Outcome::kFailed, FileReason::System(failing->second)};
    }
    files_.insert_or_assign(std::string(path), std::string(content));
    written_.emplace(path);
    return {};
  }

  Files files_;
  std::set<std::string, std::less<>> directories_;
  std::map<std::string, int, std::less<>> failing_writes_;
  std::string data_file_;
  std::set<std::string, std::less<>> written_;
};

}  // namespace polydiv
