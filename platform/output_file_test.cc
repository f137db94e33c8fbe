#include "platform/output_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "common/runtime_error.h"
#include "tests/support/test_support.h"

namespace polydiv {
namespace {

// Every case runs twice: with O_TMPFILE, and as on a file system without it.
class OutputFileTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override { OutputFile::ForceTemporaryNames(GetParam()); }
  void TearDown() override { OutputFile::ForceTemporaryNames(false); }

  std::string Path(const std::string& name) const { return dir_ / name; }
  std::vector<std::string> Entries() const { return ListDir(dir_.path()); }

  TempDir dir_;
};

TEST_P(OutputFileTest, NewFileHoldsItsContentOnlyAfterCommit) {
  OutputFile f;
  ASSERT_TRUE(f.Create(Path("A.PRN")));
  f.WriteLine("x");
  f.Write("y");
  EXPECT_NE(::access(Path("A.PRN").c_str(), F_OK), 0);  // the name appears complete
  f.Commit();
  EXPECT_EQ(ReadFile(Path("A.PRN")), "x\r\ny");
  EXPECT_EQ(Entries(), std::vector<std::string>{"A.PRN"});
}

TEST_P(OutputFileTest, ReplacingKeepsOldBytesUntilCommitAndThePermissions) {
  WriteFile(Path("A.PRN"), "old");
  ::chmod(Path("A.PRN").c_str(), 0640);
  {
    OutputFile f;
    ASSERT_TRUE(f.Create(Path("A.PRN")));
    f.Write("new");
    EXPECT_EQ(ReadFile(Path("A.PRN")), "old");
    f.Commit();
  }
  EXPECT_EQ(ReadFile(Path("A.PRN")), "new");
  struct stat st;
  ::stat(Path("A.PRN").c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(Entries().size(), 1u);
}

TEST_P(OutputFileTest, AStopBeforeCommitLeavesTheTargetAsItWas) {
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
  OutputFile f;
  EXPECT_FALSE(f.Create(Path("SUB.PRN")));
  EXPECT_FALSE(f.Create(Path("missing/A.PRN")));
  EXPECT_FALSE(f.Create(""));
  if (::geteuid() != 0) {  // root may write anything
    WriteFile(Path("RO.PRN"), "keep");
    ::chmod(Path("RO.PRN").c_str(), 0444);
    EXPECT_FALSE(f.Create(Path("RO.PRN")));
    EXPECT_EQ(ReadFile(Path("RO.PRN")), "keep");
  }
}

TEST_P(OutputFileTest, AFailedWriteIsRuntimeError101AndLeavesNoFile) {
  struct rlimit old_limit;
  ::getrlimit(RLIMIT_FSIZE, &old_limit);
  auto old_handler = ::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = {4, old_limit.rlim_max};
  OutputFile f;
  ASSERT_TRUE(f.Create(Path("BIG.PRN")));
  f.Write("more than four bytes");
  ::setrlimit(RLIMIT_FSIZE, &small);
  int code = 0;
  try {
    f.Commit();
  } catch (const RuntimeError& e) {
    code = e.code();
  }
  ::setrlimit(RLIMIT_FSIZE, &old_limit);
  ::signal(SIGXFSZ, old_handler);
  EXPECT_EQ(code, 101);
  EXPECT_TRUE(Entries().empty());
}

TEST_P(OutputFileTest, NamesTheFileSystemRefusesAreRefusedWithNothingTouched) {
  WriteFile(Path("data"), "keep");
  OutputFile f;
  EXPECT_FALSE(f.Create(Path(std::string("data\0.PRN", 9))));
  EXPECT_FALSE(f.Create(Path(std::string(300, 'n') + ".PRN")));
  EXPECT_EQ(ReadFile(Path("data")), "keep");
  EXPECT_EQ(Entries(), std::vector<std::string>{"data"});
  // The longest name there is gets a temporary name that fits beside it.
  const std::string longest = std::string(251, 'n') + ".PRN";
  for (int round = 0; round < 2; ++round) {  // new, then replaced
    ASSERT_TRUE(f.Create(Path(longest)));
    f.Write("x");
    f.Commit();
  }
  EXPECT_EQ(ReadFile(Path(longest)), "x");
  EXPECT_EQ(Entries().size(), 2u);
}

TEST_P(OutputFileTest, AFileAnotherRunCompletedMeanwhileStaysOrIsReplacedWhole) {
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

INSTANTIATE_TEST_SUITE_P(Kinds, OutputFileTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& param) {
                           return param.param ? "TemporaryNames" : "Anonymous";
                         });

}  // namespace
}  // namespace polydiv
