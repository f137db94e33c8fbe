// The fuzz checks: each takes arbitrary bytes, runs one part of the program
// on them and compares what it did with a plain reference. A check returns
// an empty text when all is well, else what went wrong. libFuzzer calls them
// through fuzz_main.cc; the test suite replays the seed corpora and every
// input once found to fail (fuzz/regressions/).
#pragma once

#include <string>
#include <string_view>

namespace polydiv::fuzz {

// The bytes as a data file: DataFile and Hentdata block by block, each
// block's console output and state against a reference reading.
std::string CheckDataReader(std::string_view bytes);

// The bytes as a number text: ParseReal against ReferenceParse.
std::string CheckParseReal(std::string_view bytes);

// A value (the first byte 'T': the rest as a decimal text; else the raw bits
// of a double), then a width and a count of decimals: every number form
// against its reference.
std::string CheckNumberForms(std::string_view bytes);

}  // namespace polydiv::fuzz
