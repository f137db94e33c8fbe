// The names of a block's outputs: the output name without anything from its
// first "." on, with the file's extension; the path is the output directory
// in front. Nothing is cut: a name the file system refuses is reported as a
// file that could not be created.
#pragma once

#include <string>
#include <string_view>

namespace polydiv {

// One output file of a block: its name as the console and the file itself
// show it ("ar1.PRN"), and its whole path.
struct OutputTarget {
  std::string name;
  std::string path;
};

// The outputs of one block.
struct BlockOutputs {
  OutputTarget spreadsheet;  // <name>.PRN
  OutputTarget eureka;       // <name>.EKA
  std::string picture;       // <name>: the plot's picture
};

inline BlockOutputs NameOutputs(std::string_view output_name, std::string_view output_dir) {
  const std::string base(output_name.substr(0, output_name.find('.')));
  const auto target = [&](std::string_view extension) {
    OutputTarget file{base + std::string(extension), std::string(output_dir)};
    file.path += file.name;
    return file;
  };
  return {target(".PRN"), target(".EKA"), base};
}

}  // namespace polydiv
