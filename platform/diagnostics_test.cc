#include "platform/diagnostics.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/test_support.h"

namespace polydiv {
namespace {

// Each line as the console would show it: a control byte of a path is no
// control on the terminal.
TEST(Diagnostics, EveryLineInTheProgramsNameAndTheLocalesRendering) {
  Pipe errors;
  const Diagnostics c_locale("polydiv", errors.write_fd(), Rendering::kCodePage);
  c_locale.ReportFailure("out/a\x1b[2J.PRN", "No such file or directory");
  c_locale.Report("POLYDIV_GRAPHICS=x is not understood");
  c_locale.WriteLines("Usage: polydiv\n\x07Try\n");
  c_locale.WriteLine("a\nb.EKA:1: filen er tom");  // a file's name with a line end in it
  EXPECT_EQ(ReadAvailable(errors.read_fd()),
            "polydiv: out/a?[2J.PRN: No such file or directory\n"
            "polydiv: POLYDIV_GRAPHICS=x is not understood\n"
            "Usage: polydiv\n?Try\n"
            "a?b.EKA:1: filen er tom\n");
  const Diagnostics utf8("polydiv-roots", errors.write_fd(), Rendering::kUtf8);
  utf8.ReportFailure("p\x86.png", "Is a directory");
  EXPECT_EQ(ReadAvailable(errors.read_fd()), "polydiv-roots: p\xc3\xa5.png: Is a directory\n");
}

}  // namespace
}  // namespace polydiv
