// polydiv-roots FILE.EKA...: the roots of the denominator in each .EKA file
// that polydiv wrote, and whether the model is stable.
#include <string_view>
#include <vector>

#include "roots/roots_io.h"
#include "roots/roots_program.h"

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  polydiv::FdRootsFiles files;
  polydiv::FdRootsOutput output;
  int code = polydiv::RunRoots(args, files, output);
  if (!output.Flush()) {
    output.Problem("polydiv-roots: standarduddata kan ikke skrives");
    code = polydiv::kRootsOutputError;
  }
  return code;
}
