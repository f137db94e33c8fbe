// FLINT and GMP cannot go on from an allocation that failed (GMP's manual: the
// allocation functions must neither return nor throw then), so from
// EndOnLibraryOutOfMemory on such a failure ends the program at once.
#pragma once

namespace polydiv {

// "PROGRAM: Runtime error 203 at LOCATION." and the reason on standard
// error, exit 203. No output file is open while the roots are sought, so
// none is left half-written.
void EndOnLibraryOutOfMemory(const char* program);

}  // namespace polydiv
