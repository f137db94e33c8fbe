#include "platform/disk_file_system.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/runtime_error.h"
#include "tests/support/test_support.h"

namespace polydiv {
namespace {

// A file is written by Create, Write and Commit, or in one go by WriteWhole.
enum class Form { kCreateCommit, kWriteWhole };

struct Kind {
  Form form;
  bool temporary_names;  // as on a file system without O_TMPFILE
};

std::string Describe(const Kind& kind) {
  return std::string(kind.form == Form::kWriteWhole ? "WriteWhole" : "CreateCommit") +
         (kind.temporary_names ? "TemporaryNames" : "Anonymous");
}
void PrintTo(const Kind& kind, std::ostream* out) { *out << Describe(kind); }

// Every case runs for each form, with O_TMPFILE and without.
class DiskFileSystemTest : public ::testing::TestWithParam<Kind> {
 protected:
  static DiskFileSystem::Options Options(bool keep_written = true) {
    return {.named_temporaries = GetParam().temporary_names, .keep_written = keep_written};
  }

  std::string Path(const std::string& name) const { return dir_ / name; }
  std::vector<std::string> Entries() const { return ListDir(dir_.path()); }

  // Writes `content` to `name` in the form of the case; false when the file
  // is not created. `before_complete` runs while the file is being written,
  // for WriteWhole just before it.
  bool Put(
      const std::string& name, std::string_view content,
      const std::function<void()>& before_complete = [] {}) const {
    return Written(name, content, before_complete).empty();
  }
  // Put, with why the file was not created; empty when it was.
  std::string Written(
      const std::string& name, std::string_view content,
      const std::function<void()>& before_complete = [] {}) const {
    return WrittenBy(disk_, name, content, before_complete);
  }
  // Written, through another file system than the test's.
  std::string WrittenBy(
      DiskFileSystem& disk, const std::string& name, std::string_view content,
      const std::function<void()>& before_complete = [] {}) const {
    if (GetParam().form == Form::kWriteWhole) {
      before_complete();
      const WriteResult result = disk.WriteWhole(Path(name), content);
      return result.written() ? "" : result.reason.Text();
    }
    FileSystem::Started started = disk.Create(Path(name));
    if (!started.file) return started.reason.Text();
    started.file->Write(content);
    before_complete();
    const WriteResult result = started.file->Commit();
    return result.written() ? "" : result.reason.Text();
  }

  TempDir dir_;
  mutable DiskFileSystem disk_{Options()};
};

// What happens between Create and Commit, where there is such a moment.
class DiskFileSystemStopTest : public DiskFileSystemTest {};

TEST_P(DiskFileSystemTest, NewFileHoldsItsContentOnlyAfterCommit) {
  ASSERT_TRUE(Put("A.PRN", "x\r\ny", [&] {
    EXPECT_NE(::access(Path("A.PRN").c_str(), F_OK), 0);  // the name appears complete
  }));
  EXPECT_EQ(ReadFile(Path("A.PRN")), "x\r\ny");
  EXPECT_EQ(Entries(), std::vector<std::string>{"A.PRN"});
}

TEST_P(DiskFileSystemTest, ReplacingKeepsOldBytesUntilCommitAndThePermissions) {
  WriteFile(Path("A.PRN"), "old");
  ::chmod(Path("A.PRN").c_str(), 0640);
  ASSERT_TRUE(Put("A.PRN", "new", [&] { EXPECT_EQ(ReadFile(Path("A.PRN")), "old"); }));
  EXPECT_EQ(ReadFile(Path("A.PRN")), "new");
  struct stat st;
  ::stat(Path("A.PRN").c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(Entries().size(), 1u);
}

TEST_P(DiskFileSystemStopTest, AStopBeforeCommitLeavesTheTargetAsItWas) {
  WriteFile(Path("OLD.PRN"), "old");
  {
    FileSystem::Started replaced = disk_.Create(Path("OLD.PRN"));
    FileSystem::Started fresh = disk_.Create(Path("NEW.PRN"));
    ASSERT_TRUE(replaced.file && fresh.file);
    replaced.file->Write("half");
    fresh.file->Write("half");
  }
  EXPECT_EQ(ReadFile(Path("OLD.PRN")), "old");
  EXPECT_EQ(Entries(), std::vector<std::string>{"OLD.PRN"});
}

// Each refusal comes with the reason standard error gets.
TEST_P(DiskFileSystemTest, TargetsThatCannotBeWrittenAreRefusedWithTheirReason) {
  ::mkdir(Path("SUB.PRN").c_str(), 0755);
  WriteFile(Path("FILE"), "keep");
  ::mkfifo(Path("FIFO.PRN").c_str(), 0644);
  const std::pair<const char*, const char*> cases[] = {
      {"SUB.PRN", "Is a directory"},
      {"missing/A.PRN", "No such file or directory"},
      {"FILE/A.PRN", "Not a directory"},
      {"SUB.PRN/", "Is a directory"},
      {"FIFO.PRN", "is not a regular file; not replaced"},
  };
  for (const auto& [name, reason] : cases) EXPECT_EQ(Written(name, "x"), reason) << name;
  const FileSystem::Started empty = disk_.Create("");
  EXPECT_FALSE(empty.file);
  EXPECT_EQ(empty.reason.Text(), "No such file or directory");
  EXPECT_EQ(disk_.WriteWhole("", "x").reason.Text(), "No such file or directory");
  std::vector<std::string> entries = {"FIFO.PRN", "FILE", "SUB.PRN"};
  if (::geteuid() != 0) {  // root may write anything
    WriteFile(Path("RO.PRN"), "keep");
    ::chmod(Path("RO.PRN").c_str(), 0444);
    EXPECT_EQ(Written("RO.PRN", "x"), "Permission denied");
    EXPECT_EQ(ReadFile(Path("RO.PRN")), "keep");
    ::chmod(Path("SUB.PRN").c_str(), 0555);
    // No permission to the directory.
    EXPECT_EQ(Written("SUB.PRN/A.PRN", "x"), "Permission denied");
    ::chmod(Path("SUB.PRN").c_str(), 0755);
    entries = {"FIFO.PRN", "FILE", "RO.PRN", "SUB.PRN"};
  }
  EXPECT_EQ(ReadFile(Path("FILE")), "keep");
  EXPECT_EQ(Entries(), entries);  // nothing left behind
  EXPECT_EQ(ListDir(Path("SUB.PRN")), std::vector<std::string>{});
}

TEST_P(DiskFileSystemTest, AFailedWriteIsRuntimeError101AndLeavesNoFile) {
  struct rlimit old_limit;
  ::getrlimit(RLIMIT_FSIZE, &old_limit);
  auto old_handler = ::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = {4, old_limit.rlim_max};
  ::mkdir(Path("SUB.PRN").c_str(), 0755);
  int code = 0;
  bool refused_created = true;
  try {
    // A name that is refused stays "not created" when the write would fail.
    refused_created =
        Put("SUB.PRN", "more than four bytes", [&] { ::setrlimit(RLIMIT_FSIZE, &small); });
    Put("BIG.PRN", "more than four bytes", [&] { ::setrlimit(RLIMIT_FSIZE, &small); });
  } catch (const RuntimeError& e) {
    code = e.code();
  }
  ::setrlimit(RLIMIT_FSIZE, &old_limit);
  ::signal(SIGXFSZ, old_handler);
  EXPECT_FALSE(refused_created);
  EXPECT_EQ(code, 101);
  EXPECT_EQ(Entries(), std::vector<std::string>{"SUB.PRN"});
}

TEST_P(DiskFileSystemTest, NamesTheFileSystemRefusesAreRefusedWithNothingTouched) {
  WriteFile(Path("data"), "keep");
  EXPECT_EQ(Written(std::string("data\0.PRN", 9), "x"), "Invalid argument");
  EXPECT_EQ(Written(std::string(300, 'n') + ".PRN", "x"), "File name too long");
  // A path too long.
  EXPECT_EQ(Written(std::string(100, 'n') + "/" + std::string(3999, 'n'), "x"),
            "File name too long");
  EXPECT_EQ(ReadFile(Path("data")), "keep");
  EXPECT_EQ(Entries(), std::vector<std::string>{"data"});
  // The longest name there is gets a temporary name that fits beside it.
  const std::string longest = std::string(251, 'n') + ".PRN";
  ASSERT_TRUE(Put(longest, "x"));
  DiskFileSystem next_run(Options());
  ASSERT_EQ(WrittenBy(next_run, longest, "x"), "");  // replaced
  EXPECT_EQ(ReadFile(Path(longest)), "x");
  EXPECT_EQ(Entries().size(), 2u);
}

TEST_P(DiskFileSystemStopTest, AFileAnotherRunCompletedMeanwhileStaysOrIsReplacedWhole) {
  {
    FileSystem::Started stopped = disk_.Create(Path("A.PRN"));
    ASSERT_TRUE(stopped.file);
    stopped.file->Write("mine");
    WriteFile(Path("A.PRN"), "theirs");
  }  // a stop before Commit
  EXPECT_EQ(ReadFile(Path("A.PRN")), "theirs");
  ::unlink(Path("A.PRN").c_str());

  FileSystem::Started later = disk_.Create(Path("A.PRN"));
  ASSERT_TRUE(later.file);
  later.file->Write("mine");
  WriteFile(Path("A.PRN"), "theirs");
  later.file->Commit();  // the last one complete wins
  EXPECT_EQ(ReadFile(Path("A.PRN")), "mine");
  EXPECT_EQ(Entries(), std::vector<std::string>{"A.PRN"});
}

// The data file a run opened (under any of its names) and the files it wrote
// are never replaced by it; each refusal says which rule it keeps.
TEST_P(DiskFileSystemTest, TheRunsOwnFilesAreNeverReplaced) {
  WriteFile(Path("data.dat"), "data");
  ASSERT_EQ(::symlink("data.dat", Path("link.PRN").c_str()), 0);
  ASSERT_EQ(::link(Path("data.dat").c_str(), Path("hard.PRN").c_str()), 0);
  const FileSystem::Opened data = disk_.OpenDataFile(Path("data.dat"));
  ASSERT_TRUE(data.source);
  EXPECT_EQ(data.source->Get(), 'd');
  for (const char* name : {"data.dat", "./data.dat", "link.PRN", "hard.PRN"}) {
    EXPECT_EQ(Written(name, "x"), "is the data file of this run; not replaced") << name;
  }
  ASSERT_TRUE(Put("A.PRN", "first"));
  for (const char* name : {"A.PRN", "./A.PRN"}) {
    EXPECT_EQ(Written(name, "second"), "was written earlier in this run; not replaced") << name;
  }
  EXPECT_EQ(ReadFile(Path("A.PRN")), "first");
  EXPECT_EQ(ReadFile(Path("data.dat")), "data");

  DiskFileSystem next_run(Options());
  EXPECT_EQ(WrittenBy(next_run, "A.PRN", "next run"), "");  // another run may replace it
  EXPECT_EQ(ReadFile(Path("A.PRN")), "next run");
  // Without the rule of the files written, a later file replaces an earlier one.
  DiskFileSystem pictures(Options(/*keep_written=*/false));
  EXPECT_EQ(WrittenBy(pictures, "A.PRN", "one"), "");
  EXPECT_EQ(WrittenBy(pictures, "A.PRN", "two"), "");
  EXPECT_EQ(ReadFile(Path("A.PRN")), "two");
  EXPECT_EQ(Entries(), (std::vector<std::string>{"A.PRN", "data.dat", "hard.PRN", "link.PRN"}));
}

// Real disk: a file that takes the inode number of a file the run wrote, once
// that one is gone, is another file and may be replaced.
TEST_P(DiskFileSystemTest, AFileThatReusesTheNumberOfAFileWrittenIsNotRefused) {
  // The file system hands out a freed number again soon, unless another
  // process takes it first: then the run writes another file and tries again.
  std::string reused;
  for (int round = 0; round < 100 && reused.empty(); ++round) {
    const std::string mine = std::to_string(round) + ".PRN";
    ASSERT_TRUE(Put(mine, "mine"));
    struct stat st {};
    ::stat(Path(mine).c_str(), &st);
    ::unlink(Path(mine).c_str());
    // The files that do not get the number stay, so that the next one may.
    for (int i = 0; i < 20 && reused.empty(); ++i) {
      const std::string file = Path(std::to_string(round) + "." + std::to_string(i));
      WriteFile(file, "theirs");
      struct stat other {};
      if (::stat(file.c_str(), &other) == 0 && other.st_ino == st.st_ino) reused = file;
    }
  }
  if (reused.empty()) GTEST_SKIP() << "the file system gave the inode number to no new file";
  ASSERT_EQ(::rename(reused.c_str(), Path("y.PRN").c_str()), 0);
  EXPECT_EQ(Written("y.PRN", "replaced"), "");
  EXPECT_EQ(ReadFile(Path("y.PRN")), "replaced");
  // The run's own file is still refused.
  ASSERT_TRUE(Put("z.PRN", "mine"));
  EXPECT_EQ(Written("z.PRN", "again"), "was written earlier in this run; not replaced");
}

// Real disk: a path as long as the system takes, new and replaced; the
// temporary name never makes it longer.
TEST_P(DiskFileSystemTest, PathsUpToTheSystemsLimitAreWrittenAndReplaced) {
  // Directories of 200 bytes down to a path of about 3900 bytes.
  std::string dir = dir_.path();
  while (dir.size() < 3850) {
    dir += "/" + std::string(200, 'd');
    ASSERT_EQ(::mkdir(dir.c_str(), 0755), 0) << dir.size();
  }
  for (const std::size_t length : {4083U, 4090U, 4095U}) {
    const std::string target = dir + "/" + std::string(length - dir.size() - 5, 'n') + ".PRN";
    ASSERT_EQ(target.size(), length);
    const auto write = [&](DiskFileSystem& disk, std::string_view content) {
      if (GetParam().form == Form::kWriteWhole) return disk.WriteWhole(target, content).written();
      FileSystem::Started started = disk.Create(target);
      if (!started.file) return false;
      started.file->Write(content);
      return started.file->Commit().written();
    };
    EXPECT_TRUE(write(disk_, "new")) << length;
    DiskFileSystem next_run(Options());
    EXPECT_TRUE(write(next_run, "replaced")) << length;
    EXPECT_EQ(ReadFile(target), "replaced") << length;
  }
  EXPECT_EQ(ListDir(dir).size(), 3U);  // no temporary left
  // One byte more is more than the system takes.
  EXPECT_EQ(Written(dir.substr(dir_.path().size() + 1) + "/" +
                        std::string(4096 - dir.size() - 5, 'n') + ".PRN",
                    "x"),
            "File name too long");
}

// A data file that cannot be opened comes with the system's reason.
TEST(DiskDataFileTest, ADataFileThatCannotBeOpenedSaysWhy) {
  TempDir dir;
  ::mkdir((dir / "dir").c_str(), 0755);
  const std::pair<std::string, const char*> cases[] = {
      {dir / "missing.dat", "No such file or directory"},
      {dir / "dir", "Is a directory"},
      {dir / std::string("a\0b", 3), "Invalid argument"},
  };
  DiskFileSystem disk;
  for (const auto& [path, reason] : cases) {
    const FileSystem::Opened opened = disk.OpenDataFile(path);
    EXPECT_FALSE(opened.source) << path;
    EXPECT_EQ(opened.reason.Text(), reason) << path;
  }
}

// A replacement the system refuses at the rename is a file not created, the
// old file kept: a sticky directory's file of another user (EPERM) and a
// mount point (EBUSY). Both need root to set up; each runs in a child.
TEST_P(DiskFileSystemTest, AReplacementTheSystemRefusesIsNotCreatedAndKeepsTheOldFile) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to make another user's file or a mount";
  constexpr int kSkipped = 2;
  const auto expect = [this](const std::string& name, const std::string& reason,
                             const std::string& kept) {
    return Written(name, "new") == reason && ReadFile(Path(name)) == kept ? 0 : 1;
  };
  const int sticky = RunInChild([&] {
    ::chmod(dir_.path().c_str(), 0755);
    ::mkdir(Path("sticky").c_str(), 0755);
    ::chmod(Path("sticky").c_str(), 01777);
    WriteFile(Path("sticky/A.PRN"), "old");
    ::chmod(Path("sticky/A.PRN").c_str(), 0666);  // nobody may write it, not rename over it
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) return kSkipped;
    return expect("sticky/A.PRN", "Operation not permitted", "old");
  });
  EXPECT_EQ(sticky, 0) << "sticky directory";
  const int mounted = RunInChild([&] {
    WriteFile(Path("A.PRN"), "old");
    WriteFile(Path("over"), "over");
    if (::unshare(CLONE_NEWNS) != 0 ||
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount(Path("over").c_str(), Path("A.PRN").c_str(), nullptr, MS_BIND, nullptr) != 0) {
      return kSkipped;
    }
    return expect("A.PRN", "Device or resource busy", "over");
  });
  if (mounted == kSkipped) std::printf("no bind mount could be made: EBUSY not tried\n");
  EXPECT_TRUE(mounted == 0 || mounted == kSkipped) << "mount point";
  EXPECT_EQ(ListDir(Path("sticky")), std::vector<std::string>{"A.PRN"});  // no temporary left
}

std::string KindName(const ::testing::TestParamInfo<Kind>& param) { return Describe(param.param); }

INSTANTIATE_TEST_SUITE_P(
    Kinds, DiskFileSystemTest,
    ::testing::Values(Kind{.form = Form::kCreateCommit, .temporary_names = false},
                      Kind{.form = Form::kCreateCommit, .temporary_names = true},
                      Kind{.form = Form::kWriteWhole, .temporary_names = false},
                      Kind{.form = Form::kWriteWhole, .temporary_names = true}),
    KindName);
INSTANTIATE_TEST_SUITE_P(
    Kinds, DiskFileSystemStopTest,
    ::testing::Values(Kind{.form = Form::kCreateCommit, .temporary_names = false},
                      Kind{.form = Form::kCreateCommit, .temporary_names = true}),
    KindName);

}  // namespace
}  // namespace polydiv
