#include "platform/output_file.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/runtime_error.h"

namespace polydiv {
namespace {

class OutputFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/polydiv-output-XXXXXX";
    dir_ = ::mkdtemp(pattern);
  }
  void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }

  std::string Path(const std::string& name) const { return dir_ + "/" + name; }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static void Put(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    DIR* d = ::opendir(dir_.c_str());
    while (dirent* e = ::readdir(d)) {
      std::string n = e->d_name;
      if (n != "." && n != "..") names.push_back(n);
    }
    ::closedir(d);
    return names;
  }

  std::string dir_;
};

TEST_F(OutputFileTest, NewFileHoldsItsContentOnlyAfterCommit) {
  OutputFile f;
  ASSERT_TRUE(f.Create(Path("A.PRN")));
  f.WriteLine("x");
  f.Write("y");
  EXPECT_EQ(Read(Path("A.PRN")), "");
  f.Commit();
  EXPECT_EQ(Read(Path("A.PRN")), "x\r\ny");
  EXPECT_EQ(Entries(), std::vector<std::string>{"A.PRN"});
}

TEST_F(OutputFileTest, ReplacingKeepsOldBytesUntilCommitAndThePermissions) {
  Put(Path("A.PRN"), "old");
  ::chmod(Path("A.PRN").c_str(), 0640);
  {
    OutputFile f;
    ASSERT_TRUE(f.Create(Path("A.PRN")));
    f.Write("new");
    EXPECT_EQ(Read(Path("A.PRN")), "old");
    f.Commit();
  }
  EXPECT_EQ(Read(Path("A.PRN")), "new");
  struct stat st;
  ::stat(Path("A.PRN").c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(Entries().size(), 1u);
}

TEST_F(OutputFileTest, AStopBeforeCommitLeavesTheTargetAsItWas) {
  Put(Path("OLD.PRN"), "old");
  {
    OutputFile replaced, fresh;
    ASSERT_TRUE(replaced.Create(Path("OLD.PRN")));
    ASSERT_TRUE(fresh.Create(Path("NEW.PRN")));
    replaced.Write("half");
    fresh.Write("half");
  }
  EXPECT_EQ(Read(Path("OLD.PRN")), "old");
  EXPECT_EQ(Entries(), std::vector<std::string>{"OLD.PRN"});
}

TEST_F(OutputFileTest, TargetsThatCannotBeWrittenAreRefused) {
  ::mkdir(Path("SUB.PRN").c_str(), 0755);
  OutputFile f;
  EXPECT_FALSE(f.Create(Path("SUB.PRN")));
  EXPECT_FALSE(f.Create(Path("missing/A.PRN")));
  EXPECT_FALSE(f.Create(""));
  if (::geteuid() != 0) {  // root may write anything
    Put(Path("RO.PRN"), "keep");
    ::chmod(Path("RO.PRN").c_str(), 0444);
    EXPECT_FALSE(f.Create(Path("RO.PRN")));
    EXPECT_EQ(Read(Path("RO.PRN")), "keep");
  }
}

TEST_F(OutputFileTest, AFailedWriteIsRuntimeError101AndLeavesNoFile) {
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

}  // namespace
}  // namespace polydiv
