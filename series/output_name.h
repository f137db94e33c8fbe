// The name and path of a block's output file: the output name without
// anything from its first "." on, with the extension, cut to 64 characters;
// the path is the output directory in front, cut to 79 characters.
#pragma once

#include <string>
#include <string_view>

#include "common/bounded_text.h"

namespace polydiv {

inline NameText FormOutputName(std::string_view output_name, std::string_view extension) {
  NameText name = output_name.substr(0, output_name.find('.'));
  name += extension;
  return name;
}

inline BoundedText<79> OutputPath(const NameText& output_dir, const NameText& name) {
  BoundedText<79> path = output_dir;
  path += name;
  return path;
}

}  // namespace polydiv
