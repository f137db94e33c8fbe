/*
 * Checks which operation a runtime error is reported at, by opening scoped locations around a
 * raise and reading back the report line or the current name. The cases hold only while a scope
 * gives back its outer name however it ends, and while the thread running the tests has no
 * location open when a case starts.
 */
#include "common/runtime_error.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace polydiv {
namespace {

// Opens no location of its own, so the line names whatever the caller has open at that moment.
std::string RaisedAt() {
  try {
    RaiseRuntimeError(kRangeCheck);
  } catch (const RuntimeError& error) {
    return error.line();
  }
  return "no error";
}

TEST(ErrorLocation, TheInnermostNamesTheErrorAndTheOuterComesBackAfterIt) {
  EXPECT_EQ(RaisedAt(), "Runtime error 201 at polydiv.");
  {
    ErrorLocation outer("PlotResult");
    EXPECT_EQ(RaisedAt(), "Runtime error 201 at PlotResult.");
    {
      ErrorLocation inner("DrawAxes");
      EXPECT_EQ(RaisedAt(), "Runtime error 201 at DrawAxes.");
    }
    EXPECT_EQ(RaisedAt(), "Runtime error 201 at PlotResult.");
  }
  EXPECT_EQ(ErrorLocation::Current(), std::string("polydiv"));
}

TEST(ErrorLocation, AnErrorThrownOutOfItsLocationLeavesTheOuterOne) {
  ErrorLocation outer("PlotResult");
  try {
    ErrorLocation inner("SeriesTerm");
    RaiseRuntimeError(kRealOverflow);
  } catch (const RuntimeError& error) {
    // inner is already gone here, since unwinding destroys it before the handler runs; the error
    // keeps its own copy of the name.
    EXPECT_EQ(error.location(), "SeriesTerm");
  }
  EXPECT_EQ(ErrorLocation::Current(), std::string("PlotResult"));
}

TEST(ErrorLocation, EachThreadHasItsOwn) {
  ErrorLocation here("ReadKey");
  std::string there;
  // Joined within the statement, so there is written before it is read.
  std::thread([&] { there = ErrorLocation::Current(); }).join();
  EXPECT_EQ(there, "polydiv");
  EXPECT_EQ(ErrorLocation::Current(), std::string("ReadKey"));
}

TEST(RuntimeError, TheLineHasTheCodeInThreeDigits) {
  EXPECT_EQ(RuntimeError(kWriteError, "WriteEurekaFile").line(),
            "Runtime error 101 at WriteEurekaFile.");
  EXPECT_EQ(RuntimeError(5, "ReadLine").line(), "Runtime error 005 at ReadLine.");
  EXPECT_STREQ(RuntimeError(kRealOverflow, "SeriesTerm").what(),
               "Runtime error 205 at SeriesTerm.");
}

}  // namespace
}  // namespace polydiv
