// The name and path of a block's output file: the output name without
// anything from its first "." on, with the extension; the path is the output
// directory in front. Nothing is cut: a name the file system refuses is
// reported as a file that could not be created.
#pragma once

#include <string>
#include <string_view>

namespace polydiv {

inline std::string FormOutputName(std::string_view output_name, std::string_view extension) {
  std::string name(output_name.substr(0, output_name.find('.')));
  name += extension;
  return name;
}

inline std::string OutputPath(std::string_view output_dir, std::string_view name) {
  std::string path(output_dir);
  path += name;
  return path;
}

}  // namespace polydiv
