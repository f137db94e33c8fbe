// FileOutcome: how writing an output file of a block ended, the console
// line for a file that could not be created, and the start of a file that
// reports it.
#pragma once

#include <memory>
#include <string_view>
#include <utility>

#include "common/texts.h"
#include "platform/console.h"
#include "platform/file_system.h"
#include "series/output_name.h"

namespace polydiv {

enum class FileOutcome {
  kWritten,
  kNotCreated,  // the file system refused the name or the directory
};

// The console's line names the file as the block does; standard error gets
// the whole path as tried and the reason.
inline void ReportUncreatedFile(std::string_view name, std::string_view path,
                                std::string_view reason, Console& console) {
  console.Write(texts::kNotCreated.text());
  console.Write(name);
  console.WriteLine(">");
  console.ReportFailure(path, reason);
}

// The output file `target` started, or nullptr where its name is refused or
// the file system cannot create it, which the console and standard error
// are told.
inline std::unique_ptr<OutputFile> StartOutputFile(const OutputTarget& target, FileSystem& files,
                                                   Console& console) {
  if (target.refusal != nullptr) {
    ReportUncreatedFile(target.name, target.path, target.refusal, console);
    return nullptr;
  }
  FileSystem::Started started = files.Create(target.path);
  if (!started.file) {
    ReportUncreatedFile(target.name, target.path, started.reason.Text(), console);
  }
  return std::move(started.file);
}

}  // namespace polydiv
