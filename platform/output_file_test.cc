#include "platform/output_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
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
class OutputFileTest : public ::testing::TestWithParam<Kind> {
 protected:
  void SetUp() override { OutputFile::ForceTemporaryNames(GetParam().temporary_names); }
  void TearDown() override { OutputFile::ForceTemporaryNames(false); }

  std::string Path(const std::string& name) const { return dir_ / name; }
  std::vector<std::string> Entries() const { return ListDir(dir_.path()); }

  // Writes `content` to `name` in the form of the case; false when the file
  // is not created. `before_complete` runs while the file is being written,
  // for WriteWhole just before it.
  bool Put(
      const std::string& name, std::string_view content,
      const std::function<void()>& before_complete = [] {}) const {
    if (GetParam().form == Form::kWriteWhole) {
      before_complete();
      return OutputFile::WriteWhole(Path(name), content);
    }
    OutputFile f;
    if (!f.Create(Path(name))) return false;
    f.Write(content);
    before_complete();
    f.Commit();
    return true;
  }

  TempDir dir_;
};

// What happens between Create and Commit, where there is such a moment.
class OutputFileStopTest : public OutputFileTest {};

TEST_P(OutputFileTest, NewFileHoldsItsContentOnlyAfterCommit) {
  ASSERT_TRUE(Put("A.PRN", "x\r\ny", [&] {
    EXPECT_NE(::access(Path("A.PRN").c_str(), F_OK), 0);  // the name appears complete
  }));
  EXPECT_EQ(ReadFile(Path("A.PRN")), "x\r\ny");
  EXPECT_EQ(Entries(), std::vector<std::string>{"A.PRN"});
}

TEST_P(OutputFileTest, ReplacingKeepsOldBytesUntilCommitAndThePermissions) {
  WriteFile(Path("A.PRN"), "old");
  ::chmod(Path("A.PRN").c_str(), 0640);
  ASSERT_TRUE(Put("A.PRN", "new", [&] { EXPECT_EQ(ReadFile(Path("A.PRN")), "old"); }));
  EXPECT_EQ(ReadFile(Path("A.PRN")), "new");
  struct stat st;
  ::stat(Path("A.PRN").c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(Entries().size(), 1u);
}

TEST_P(OutputFileStopTest, AStopBeforeCommitLeavesTheTargetAsItWas) {
  WriteFile(Path("OLD.PRN"), "old");
  {
    OutputFile replaced, fresh;
    ASSERT_TRUE(replaced.Create(Path("OLD.PRN")));
    ASSERT_TRUE(fresh.Create(Path("NEW.PRN")));
    replaced.Write("half");
    fresh.Write("half");
  }
  EXPECT_EQ(ReadFile(Path("OLD.PRN")), "old");
  EXPECT_EQ(Entries(), std::vector<std::string>{"OLD.PRN"});
}

TEST_P(OutputFileTest, TargetsThatCannotBeWrittenAreRefused) {
  ::mkdir(Path("SUB.PRN").c_str(), 0755);
  WriteFile(Path("FILE"), "keep");
  EXPECT_FALSE(Put("SUB.PRN", "x"));
  EXPECT_FALSE(Put("missing/A.PRN", "x"));
  EXPECT_FALSE(Put("FILE/A.PRN", "x"));
  EXPECT_FALSE(Put("SUB.PRN/", "x"));
  EXPECT_FALSE(OutputFile().Create(""));
  EXPECT_FALSE(OutputFile::WriteWhole("", "x"));
  std::vector<std::string> entries = {"FILE", "SUB.PRN"};
  if (::geteuid() != 0) {  // root may write anything
    WriteFile(Path("RO.PRN"), "keep");
    ::chmod(Path("RO.PRN").c_str(), 0444);
    EXPECT_FALSE(Put("RO.PRN", "x"));
    EXPECT_EQ(ReadFile(Path("RO.PRN")), "keep");
    ::chmod(Path("SUB.PRN").c_str(), 0555);
    EXPECT_FALSE(Put("SUB.PRN/A.PRN", "x"));  // no permission to the directory
    ::chmod(Path("SUB.PRN").c_str(), 0755);
    entries = {"FILE", "RO.PRN", "SUB.PRN"};
  }
  EXPECT_EQ(ReadFile(Path("FILE")), "keep");
  EXPECT_EQ(Entries(), entries);  // nothing left behind
  EXPECT_EQ(ListDir(Path("SUB.PRN")), std::vector<std::string>{});
}

TEST_P(OutputFileTest, AFailedWriteIsRuntimeError101AndLeavesNoFile) {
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

TEST_P(OutputFileTest, NamesTheFileSystemRefusesAreRefusedWithNothingTouched) {
  WriteFile(Path("data"), "keep");
  EXPECT_FALSE(Put(std::string("data\0.PRN", 9), "x"));
  EXPECT_FALSE(Put(std::string(300, 'n') + ".PRN", "x"));
  EXPECT_FALSE(Put(std::string(4100, 'n').replace(100, 1, "/"), "x"));  // a path too long
  EXPECT_EQ(ReadFile(Path("data")), "keep");
  EXPECT_EQ(Entries(), std::vector<std::string>{"data"});
  // The longest name there is gets a temporary name that fits beside it.
  const std::string longest = std::string(251, 'n') + ".PRN";
  for (int round = 0; round < 2; ++round) ASSERT_TRUE(Put(longest, "x"));  // new, then replaced
  EXPECT_EQ(ReadFile(Path(longest)), "x");
  EXPECT_EQ(Entries().size(), 2u);
}

TEST_P(OutputFileStopTest, AFileAnotherRunCompletedMeanwhileStaysOrIsReplacedWhole) {
  {
    OutputFile stopped;
    ASSERT_TRUE(stopped.Create(Path("A.PRN")));
    stopped.Write("mine");
    WriteFile(Path("A.PRN"), "theirs");
  }  // a stop before Commit
  EXPECT_EQ(ReadFile(Path("A.PRN")), "theirs");
  ::unlink(Path("A.PRN").c_str());

  OutputFile later;
  ASSERT_TRUE(later.Create(Path("A.PRN")));
  later.Write("mine");
  WriteFile(Path("A.PRN"), "theirs");
  later.Commit();  // the last one complete wins
  EXPECT_EQ(ReadFile(Path("A.PRN")), "mine");
  EXPECT_EQ(Entries(), std::vector<std::string>{"A.PRN"});
}

std::string KindName(const ::testing::TestParamInfo<Kind>& param) { return Describe(param.param); }

INSTANTIATE_TEST_SUITE_P(Kinds, OutputFileTest,
                         ::testing::Values(Kind{Form::kCreateCommit, false},
                                           Kind{Form::kCreateCommit, true},
                                           Kind{Form::kWriteWhole, false},
                                           Kind{Form::kWriteWhole, true}),
                         KindName);
INSTANTIATE_TEST_SUITE_P(Kinds, OutputFileStopTest,
                         ::testing::Values(Kind{Form::kCreateCommit, false},
                                           Kind{Form::kCreateCommit, true}),
                         KindName);

}  // namespace
}  // namespace polydiv
