// The names of a block's outputs: the output name without anything from its
// first "." on, with the file's extension; the path is the output directory
// in front. Nothing is cut: a name the file system refuses is reported as a
// file that could not be created. So is a name empty before its "." in the
// file's own part of the path ("#OUTPUT=.hidden", "../model" and "a/../b"
// give ".PRN" and "a/.PRN"), which would make a hidden file.
#pragma once

#include <string>
#include <string_view>

namespace polydiv {

// One output file of a block: its name as the console and the file itself
// show it ("ar1.PRN"), and its whole path.
struct OutputTarget {
  std::string name;
  std::string path;
  // Why the file is not created whatever the file system says; nullptr
  // when it may be.
  const char* refusal = nullptr;
};

inline constexpr const char* kEmptyName = "the name is empty before its \".\"; not created";

// The outputs of one block.
struct BlockOutputs {
  OutputTarget spreadsheet;  // <name>.PRN
  OutputTarget table;        // <name>.csv, with --csv
  OutputTarget eureka;       // <name>.EKA
  std::string picture;       // <name>: the plot's picture
};

inline BlockOutputs NameOutputs(std::string_view output_name, std::string_view output_dir) {
  const std::string base(output_name.substr(0, output_name.find('.')));
  const bool empty = base.size() == base.rfind('/') + 1;  // also when there is no "/"
  const auto target = [&](std::string_view extension) {
    OutputTarget file{base + std::string(extension), std::string(output_dir)};
    file.path += file.name;
    if (empty) file.refusal = kEmptyName;
    return file;
  };
  // The picture of such a block has no name either.
  return {target(".PRN"), target(".csv"), target(".EKA"), empty ? std::string() : base};
}

}  // namespace polydiv
