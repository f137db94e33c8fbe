// Runs the real polydiv binary as a user would: arguments, bytes on standard
// input (a pipe), a working directory and extra environment; collects standard
// output and standard error as bytes, and the exit code.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace polydiv::testing {

struct RunResult {
  std::string out;
  std::string err;
  int exit_code = -1;  // 128 + signal when killed by one
};

struct RunOptions {
  std::vector<std::string> args;
  std::string input;
  std::string cwd = ".";
  std::vector<std::pair<std::string, std::string>> env;
  bool close_stdout = false;    // standard output is a pipe closed at once
  bool stdout_to_full = false;  // standard output is /dev/full
  bool no_stdout = false;       // the program starts with file descriptor 1 closed
};

RunResult RunPolydiv(const RunOptions& options);

// A fresh directory under /tmp, removed with its content at destruction.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& bytes);
// The names in a directory, sorted; empty when it does not exist.
std::vector<std::string> ListDir(const std::string& path);

}  // namespace polydiv::testing
