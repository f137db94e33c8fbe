// The files and output streams of polydiv-roots on Linux: files read whole
// through their descriptors, lines rendered for what each output stream is
// (platform/code_page_865.h), as polydiv's console renders them.
#pragma once

#include <string>
#include <string_view>

#include "platform/code_page_865.h"
#include "roots_program/roots_program.h"

namespace polydiv {

class FdRootsFiles : public RootsFiles {
 public:
  ReadResult Read(std::string_view name) override;
};

class FdRootsOutput : public RootsOutput {
 public:
  // Rendered for what file descriptors 1 and 2 are.
  FdRootsOutput();
  FdRootsOutput(int report_fd, Rendering report_rendering, int problem_fd,
                Rendering problem_rendering);
  ~FdRootsOutput() override;
  FdRootsOutput(const FdRootsOutput&) = delete;
  FdRootsOutput& operator=(const FdRootsOutput&) = delete;

  void Report(std::string_view line) override;
  // Writes out the reports before it, so that the two streams keep their
  // order on a terminal.
  void Problem(std::string_view line) override;

  // Writes out the reports; false once a write of them has failed.
  bool Flush();

 private:
  int report_fd_;
  Rendering report_rendering_;
  int problem_fd_;
  Rendering problem_rendering_;
  std::string pending_;
  bool report_failed_ = false;
};

}  // namespace polydiv
