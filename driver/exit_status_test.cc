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
      {.failures = {}, .ending = 0, .code = 0},
      {.failures = {73}, .ending = 0, .code = 73},
      {.failures = {73, 65}, .ending = 0, .code = 73},
      {.failures = {65, 73}, .ending = 0, .code = 65},
      {.failures = {73},
       .ending = 65,
       .code = 73},  // a bad number after an output that was not created
      {.failures = {}, .ending = 65, .code = 65},  // a bad number alone
      // Ctrl-C, a signal, a runtime error keep their code
      {.failures = {73}, .ending = 255, .code = 255},
      {.failures = {65}, .ending = 205, .code = 205},
      {.failures = {73}, .ending = 1, .code = 1},
  };
  for (const Case& c : cases) {
    ExitStatus status;
    for (int failure : c.failures) status.Fail(failure);
    EXPECT_EQ(status.Ending(c.ending), c.code) << c.ending;
  }
}

}  // namespace
}  // namespace polydiv
