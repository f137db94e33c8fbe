#include "driver/exit_status.h"

#include <gtest/gtest.h>

#include <vector>

namespace polydiv {
namespace {

TEST(ExitStatus, TheFirstFailureDecidesUnlessTheRunEndsOtherwise) {
  struct Case {
    std::vector<int> failures;
    int ending;
    int code;
  };
  const Case cases[] = {
      {{}, 0, 0},        {{73}, 0, 73},  {{73, 65}, 0, 73},
      {{65, 73}, 0, 65}, {{73}, 65, 73},  // a bad number after an output that was not created
      {{}, 65, 65},                       // a bad number alone
      {{73}, 255, 255},                   // Ctrl-C, a signal, a runtime error keep their code
      {{65}, 205, 205},  {{73}, 1, 1},
  };
  for (const Case& c : cases) {
    ExitStatus status;
    for (int failure : c.failures) status.Fail(failure);
    EXPECT_EQ(status.Ending(c.ending), c.code) << c.ending;
  }
}

}  // namespace
}  // namespace polydiv
