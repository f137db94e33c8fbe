// TranscriptConsole: a console and a standard error in one transcript, for
// the tests of a whole run that writes both: every line in the order it was
// written, "out LINE" for the console's and "err LINE" for those of
// diagnostics(). Diagnostics write to a pipe, which is read before each
// line of the console's, so the two streams keep the order the program gave
// them.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/code_page_865.h"
#include "platform/diagnostics.h"
#include "tests/doubles/platform/string_console.h"
#include "tests/support/test_support.h"

namespace polydiv {

class TranscriptConsole : public StringConsole {
 public:
  // Standard error in the name of `program`, its bytes as written.
  explicit TranscriptConsole(std::string_view program)
      : diagnostics_(program, errors_.write_fd(), Rendering::kBytes) {}

  const Diagnostics& diagnostics() const { return diagnostics_; }

  void Write(std::string_view text) override {
    TakeErrors();
    StringConsole::Write(text);
  }
  void EndLine() override {
    TakeErrors();
    lines_.push_back("out " + output());
    clear_output();
  }

  // A line of a test double's own ("picture ..."), in its place among them.
  void Note(std::string line) {
    TakeErrors();
    lines_.push_back(std::move(line));
  }

  const std::vector<std::string>& lines() {
    TakeErrors();
    return lines_;
  }
  void clear_lines() {
    TakeErrors();
    lines_.clear();
  }

 private:
  void TakeErrors() {
    const std::string errors = ReadAvailable(errors_.read_fd());
    for (std::size_t start = 0; start < errors.size();) {
      const std::size_t end = errors.find('\n', start);
      lines_.push_back("err " + errors.substr(start, end - start));
      start = end == std::string::npos ? errors.size() : end + 1;
    }
  }

  Pipe errors_;
  Diagnostics diagnostics_;
  std::vector<std::string> lines_;
};

}  // namespace polydiv
