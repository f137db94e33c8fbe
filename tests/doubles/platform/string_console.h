// StringConsole: a Console over strings, for tests and fuzzing. Output is
// collected as the bytes a pipe would receive; input is given in advance.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/byte_source.h"
#include "platform/console.h"
#include "platform/diagnostics.h"
#include "tests/doubles/platform/memory_byte_source.h"

namespace polydiv {

class StringConsole : public Console {
 public:
  explicit StringConsole(std::string input = "") : input_(std::move(input)), stdin_(input_) {}

  void Write(std::string_view text) override { output_.append(text); }
  void EndLine() override { output_.push_back('\n'); }

  std::optional<std::string> ReadLine() override {
    if (stdin_.Peek() == ByteSource::kEnd) return std::nullopt;
    std::string line;
    for (int c; (c = stdin_.Get()) != ByteSource::kEnd && c != '\n';) {
      line.push_back(static_cast<char>(c));
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
  }

  int ReadKey() override {
    int c = stdin_.Get();
    return c == ByteSource::kEnd ? kEndOfInput : c;
  }

  // As a run without a terminal: with the data on standard input nobody is
  // there to press Enter, and the wait reads none of the data.
  void WaitForEnter(const std::function<void()>& resized) override {
    if (!data_from_input_) Console::WaitForEnter(resized);
  }

  ByteSource& DataFromStandardInput() override {
    data_from_input_ = true;
    return stdin_;
  }
  void Flush() override {}

  // Collected as the lines standard error would receive.
  void ReportFailure(std::string_view path, std::string_view reason) override {
    failures_ += (path.empty() ? std::string(kProgramName) + ": " + std::string(reason)
                               : FailureLine(kProgramName, path, reason)) +
                 "\n";
  }
  void ReportWithoutOutput(std::string_view line, const FailureCause& cause) override {
    (failures_ += line) += "\n";
    if (!cause.empty()) ReportFailure(cause.path, cause.reason);
  }

  const std::string& output() const { return output_; }
  void clear_output() { output_.clear(); }
  const std::string& failures() const { return failures_; }

 private:
  std::string input_;
  MemoryByteSource stdin_;
  std::string output_;
  std::string failures_;
  bool data_from_input_ = false;
};

}  // namespace polydiv
