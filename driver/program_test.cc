/*
 * Runs the whole program in memory, with the typed input, the files and the graphics replaced by
 * test doubles, and compares console text, standard error, picture names, changed files and exit
 * code with expected values. The expected text is put together by small builders from golden files
 * and from blocks whose terms are known by hand. Tables of cases go through RunDialogue, which
 * sets up the files, parses the command line, calls RunProgram and gathers an Ending. The strings
 * at namespace scope are initialised in their order of definition, so one that uses another has to
 * stand below it.
 */
#include "driver/program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/number_forms.h"
#include "driver/command_line.h"
#include "plot/plot_window.h"
#include "series/result_plot.h"
#include "tests/doubles/platform/memory_file_system.h"
#include "tests/doubles/platform/string_console.h"
#include "tests/doubles/plot/recording_device.h"
#include "tests/support/test_support.h"

namespace polydiv {
namespace {

// The pairs are an argument and the directory expected from it. The empty argument has to stay
// empty: with "/" a file name appended to it would land in the root and not in the current
// directory. An argument that already ends in "/" gets no second one, and the names of 63, 66 and
// 200 characters pin that length makes no difference.
TEST(FormOutputDir, AppendsASlashUnlessTheDirectoryEndsInOne) {
  const std::string sixty_three(63, 'd');
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"out", "out/"},
      {"out/", "out/"},
      // Only "/" separates: the DOS separators are part of the name.
      {"x:", "x:/"},
      {"C:\\OUT\\", "C:\\OUT\\/"},
      {sixty_three, sixty_three + "/"},
      {sixty_three + "xyz", sixty_three + "xyz/"},  // never cut
      {std::string(200, 'd'), std::string(200, 'd') + "/"},
  };
  for (const auto& [argument, dir] : cases) {
    EXPECT_EQ(FormOutputDir(argument), dir) << argument;
  }
}

// Files by path; a path that ends in "/" is a directory.
using Files = std::map<std::string, std::string>;

// Ends in "/" so that file names are appended directly. kPrn is read through this path while the
// objects at namespace scope are being initialised, so this has to be defined before it; the other
// way round ReadFile would be given a string not yet constructed.
const std::string kGolden = std::string(POLYDIV_SOURCE_DIR) + "/tests/golden/";
// Holds no line end: the echo of the first data line follows on the same line, and an empty data
// file leaves the prompt's line open. The interrupt's text brings its own line end in front, hence
// "\nProgram afbrudt\n" in the cases.
const std::string kMenu = "Data til Regneark / Eureka / Begge (1/2/3): ";
// A \x escape takes every hexadecimal digit that follows it. Here a blank ends it; where the next
// letter is one of a to f, as in "Fil \x86" "bnet", the literal has to be split, or the b would
// join the escape.
const std::string kPrompt = "Indtast navn p\x86 datafil: ";
const std::string kNoGraphics = "Fejl - grafikdriver ( BGI fil ) mangler / passer ikke \n";

std::string Ar1Named(const std::string& name) {
  return "#OUTPUT=" + name + "\r\n#N= 1\r\n#D= 1 -0.5\r\n#RUN\r\n";
}
const std::string kAr1 = Ar1Named("ar1");

// What the console shows of Ar1Named's block, up to "Efter Hentdata".
std::string Ar1Echo(const std::string& name) {
  // The echo ends its lines in LF although the data has CR LF. "max N" and "max D" are the highest
  // powers with a coefficient, so one number gives 0, two give 1 and none gives -1. A positive
  // coefficient has a blank in front where a negative one has its sign, which is why 1 and -0.5
  // stand as " 1.00000-0.50000".
  return "#OUTPUT=" + name +
         "\n#N= 1\n#D= 1 -0.5\n#RUN\nmax N:0 max D:1\nN: 1.00000\nD: 1.00000-0.50000\n"
         "Efter Hentdata\n";
}

// The console's lines of the .PRN file of Ar1Named's block.
std::string Ar1Listing(const std::string& name) {
  // The listing is cut out of the golden transcript, from "Fil \x86" up to the line about the
  // Eureka file, so it includes the line that names the finished .PRN file. If the golden file
  // lacks the first text, begin is npos and substr throws.
  const std::string road = ReadFile(kGolden + "road.out");
  const std::size_t begin = road.find("Fil \x86");
  std::string listing = road.substr(begin, road.find("Tal til Eureka") - begin);
  // Puts name in place of the three characters "ar1" in front of ".PRN". The search goes on behind
  // the inserted name; from the same place it would find "ar1.PRN" again when name is itself
  // "ar1", and never end.
  for (std::size_t at = 0; (at = listing.find("ar1.PRN", at)) != std::string::npos;) {
    listing.replace(at, 3, name);
    at += name.size();
  }
  return listing;
}

// The console names the file without the output directory, so one line serves runs with and
// without OUTDIR. The name is the block's name cut at its first point: the block "model.v1" gets
// the line for "model".
std::string EurekaLine(const std::string& name) {
  return "Tal til Eureka ligger i fil: " + name + ".EKA\n";
}
// Here file carries its extension and any directory in the block's own name, such as "a/.PRN", but
// not OUTDIR. The line on standard error for the same failure has the full path, "out/a/.PRN".
std::string NotCreated(const std::string& file) {
  return "Fejl i filnavn - ikke dannet <" + file + ">\n";
}
// Stands where the listing would be: a block without a power series gets no listing, no .PRN file
// and no plot, while its .EKA file is still written when asked for.
std::string NoSeries(const std::string& name) {
  return "Fejl - ingen potensr\x91kke (D[0] = 0) - ikke dannet <" + name + ".PRN>\n";
}

// The .PRN file holds the terms and no name, so the same bytes are expected for a block of
// Ar1Named under another name, such as "next".
const std::string kPrn = ReadFile(kGolden + "ar1.PRN");
std::string EurekaFileNamed(const std::string& name) {
  // The .EKA file carries its own name in a comment line, so the golden bytes have to be adapted
  // to the block's name. If the golden file lacks that line, find returns npos and replace throws
  // std::out_of_range, so such a change cannot go unnoticed.
  std::string eka = ReadFile(kGolden + "ar1.EKA");
  const std::string line = "; fil:ar1.EKA";
  return eka.replace(eka.find(line), line.size(), "; fil:" + name + ".EKA");
}

// A block of D = 4 and N = 2: the series 0.5, 0, 0, ...
const std::string kSecond = "#OUTPUT=second\r\n#N=2\r\n#D=4\r\n#RUN\r\n";
// One number each for N and D gives 0 for both highest powers. The first term is 2 / 4 = 0.5, and
// the rest are 0, as D has no further coefficient to carry a term on.
const std::string kSecondEcho =
    "#OUTPUT=second\n#N=2\n#D=4\n#RUN\nmax N:0 max D:0\nN: 2.00000\nD: 4.00000\nEfter Hentdata\n";
// The listing and the .PRN file of a series t0, 0, 0, ...; t0 as listed.
std::string OneTermListing(const std::string& name, const std::string& t0) {
  std::string listing =
      "Fil \x86"
      "bnet: " +
      name + ".PRN\nB^ 0 " + t0 + "\n";
  // Without --terms a run has 41 terms, t0 to t40. The lag is padded to two places, so 9 is
  // written "B^ 9" and 10 "B^10"; the other listing builders follow the same rule, under which
  // 1000 simply takes four places.
  for (int k = 1; k <= 40; ++k) {
    listing += (k < 10 ? "B^ " : "B^") + std::to_string(k) + " 0.0000000\n";
  }
  return listing + "Tal til regneark ligger i fil: " + name + ".PRN\n";
}
// The caller passes t0 with its leading blank, since a number fills 17 characters in the file: "
// 5.0000000000E-01" is a blank, 12 characters of mantissa and 4 of exponent. Lines end in CR LF,
// unlike the console's.
std::string OneTermPrn(const std::string& t0) {
  std::string prn = t0 + "\r\n";
  for (int k = 1; k <= 40; ++k) prn += " 0.0000000000E+00\r\n";
  return prn;
}
std::string SecondListing() { return OneTermListing("second", "0.5000000"); }
std::string SecondPrn() { return OneTermPrn(" 5.0000000000E-01"); }

// Blocks whose D starts with 0: without a power series (z1, z2), with one
// once the B common to N and D is cancelled (z3: 0.5, 0, ...; z4: zeros).
const std::string kZeros =
    "#OUTPUT=z1\r\n#D= 0 1\r\n#RUN\r\n#OUTPUT=z2\r\n#D= 0\r\n#RUN\r\n"
    "#OUTPUT=z3\r\n#N= 0 1\r\n#D= 0 2\r\n#RUN\r\n#OUTPUT=z4\r\n#N= 0\r\n#D= 0 1\r\n#RUN\r\n";
// The .EKA file of D = 0 a.
std::string EurekaFileOfZeroAnd(const std::string& name, const std::string& a) {
  // A D of two coefficients is written as a polynomial in which b is D[0], here 0, and a is D[1].
  // The common B is not cancelled in this file: z3 has D = 0 2 and gets a = 2 with b = 0, though
  // its listing starts with 1 / 2 = 0.5.
  return "; \r\n; \r\n; fil:" + name +
         ".EKA\r\n\r\n$ COMPLEX = YES\r\nP(x) := Poly(x, a, b)\r\nb =  0.0000000000E+00\r\na =  " +
         a + "\r\n";
}
// A D of one coefficient has no x in it, so this single line with the value takes the place of the
// polynomial.
const std::string kSecondEurekaFile =
    "; \r\n; \r\n; fil:second.EKA\r\n\r\n0`gradsligning:  4.0000000000E+00\r\n";

// The tail of a message, after "warning: ". With nothing in the file there is no line to point at,
// so the cases put only the file's name in front of it.
const std::string kEmptyFile =
    "the file is empty, so it holds no model; a model is a block of #OUTPUT=, #N=, #D= and "
    "#RUN lines; see man polydiv\n";
// The warning of a block with "Ingen behandling" that lacks `missing`.
std::string NotProcessed(const std::string& missing) {
  return "the block is not processed (\"Ingen behandling\"): it has " + missing +
         "; a model needs #OUTPUT=NAME, #N= and #D= with their numbers, and #RUN as its last "
         "line\n";
}

// A series that leaves the range of Real at t2 = 1E+20 * 1E+10.
const std::string kGrow = "#OUTPUT=grow\r\n#N=1\r\n#D=1 -10000000000\r\n#RUN\r\n";

// ar1's first four terms, 1, 0.5, 0.25, 0.125, as --terms=3 lists them and
// writes them to the .PRN file and with --csv to the table.
const std::string kAr1FourListing =
    "Fil \x86"
    "bnet: ar1.PRN\nB^ 0 1.0000000\nB^ 1 0.5000000\nB^ 2 0.2500000\nB^ 3 0.1250000\n"
    "Tal til regneark ligger i fil: ar1.PRN\n";
const std::string kAr1FourPrn =
    " 1.0000000000E+00\r\n 5.0000000000E-01\r\n 2.5000000000E-01\r\n 1.2500000000E-01\r\n";
// The third column is the running sum of the second: 1, then 1 + 0.5 = 1.5, 1.75 and 1.875.
// Numbers have no trailing zeros and lines end in LF, where the .PRN file has a fixed width and CR
// LF.
const std::string kAr1FourTable =
    "lag,weight,cumulative\n0,1,1\n1,0.5,1.5\n2,0.25,1.75\n3,0.125,1.875\n";
const std::string kAr1TableLine = "Tabel (CSV) ligger i fil: ar1.csv\n";

// ar1's 1001 terms 2^-k: from t25 on the listing shows 0.0000000, and from
// t129 on the terms are below the smallest Real, so 0.
std::string Ar1ThousandListing() {
  std::string listing =
      "Fil \x86"
      "bnet: ar1.PRN\n";
  // These are t0 to t24 in seven decimals. t24 is 2^-24, about 0.00000006, and rounds up to the
  // last decimal; t25 is about 0.00000003 and rounds to 0. t8 is exactly 0.00390625, a tie, and is
  // shown as 0.0039063: ties go away from zero, where rounding half to even would give 0.0039062.
  const std::string early[] = {"1.0000000", "0.5000000", "0.2500000", "0.1250000", "0.0625000",
                               "0.0312500", "0.0156250", "0.0078125", "0.0039063", "0.0019531",
                               "0.0009766", "0.0004883", "0.0002441", "0.0001221", "0.0000610",
                               "0.0000305", "0.0000153", "0.0000076", "0.0000038", "0.0000019",
                               "0.0000010", "0.0000005", "0.0000002", "0.0000001", "0.0000001"};
  for (int k = 0; k <= 1000; ++k) {
    // The bound 25 is the length of the table above, so the two have to change together; a larger
    // bound would read past its end.
    listing += (k < 10 ? "B^ " : "B^") + std::to_string(k) + " " +
               (k < 25 ? early[k] : std::string("0.0000000")) + "\n";
  }
  return listing + "Tal til regneark ligger i fil: ar1.PRN\n";
}

// N = 1E-28 over D = 1 - 10B: the terms 10^(k-28), of which the 66th is the
// first the 41 terms without --terms never reach that leaves the range.
const std::string kFar = "#OUTPUT=far\r\n#N=0.0000000000000000000000000001\r\n#D=1 -10\r\n#RUN\r\n";
std::string FarTranscript() {
  // N shows as 0.00000 since 1E-28 is far below five decimals, but the value itself is kept: the
  // terms further down grow from it.
  std::string text =
      "#OUTPUT=far\n#N=0.0000000000000000000000000001\n#D=1 -10\n#RUN\nmax N:0 max D:1\n"
      "N: 0.00000\nD: 1.00000-10.00000\nEfter Hentdata\nFil \x86"
      "bnet: far.PRN\n";
  // The 66 terms t0 to t65 are listed before the error. They fall into three stretches: up to k =
  // 20 a term is at most 1E-8, below half of the last decimal, and shows as 0; from 21 to 27 a
  // single decimal is 1; from 28 on the term is a whole power of ten.
  for (int k = 0; k < 66; ++k) {
    std::string term = "0.0000000";
    if (k >= 28) {
      // For k = 28 the term is 1E+0, a 1 without zeros; k = 65, the last one listed, gives a 1
      // with 37 zeros.
      term.assign(1, '1').append(static_cast<std::size_t>(k - 28), '0').append(".0000000");
    } else if (k >= 21) {
      // The 1 moves one place to the left with each k: 21 sets index 8, the last character of
      // "0.0000000", and 27 sets index 2, the first decimal.
      term[static_cast<std::size_t>(29 - k)] = '1';  // 1E-7 at the last decimal
    }
    text += (k < 10 ? "B^ " : "B^") + std::to_string(k) + " " + term + "\n";
  }
  return text + "Runtime error 205 at SeriesTerm.\n";
}

// One run of the dialogue: the files before, the command line and the keys
// typed, and everything the run shows, writes and ends with.
struct Dialogue {
  // The cases name the members they set, and C++20 wants those names in the order of declaration,
  // so moving a member here breaks the cases that use it. Every member has an initialiser, so a
  // case leaves out what stays empty, 0 or true.
  const char* what = "";
  Files before = {};
  // Views do not own their characters. Literals last for the whole program, but a string built for
  // a case has to live until RunDialogue has returned.
  std::vector<std::string_view> command_line = {};
  // One stream serves everything that is typed, in the order the run reads it: the file name if
  // the prompt asks for it, the menu key unless --choice gives it, then the blocks if they come
  // from standard input, or the key that ends a wait.
  std::string keys = {};  // standard input
  std::string transcript = {};
  Files written = {};         // every file the run made or changed, with its bytes
  std::string failures = {};  // standard error
  // The names of the plots shown, in order. A plot is shown even when its .PRN file could not be
  // created, so a name can stand here without a file in written; a block whose name is empty
  // before its first point adds "".
  std::vector<std::string> pictures = {};
  int exit_code = 0;
  // With false the recording device has no graphics to offer: the run shows kNoGraphics at the
  // first plot and ends with 1, so neither that block's .EKA file nor a later block is reached.
  bool graphics = true;
  std::string full_disk = {};  // a path whose write fails as on a full disk
};

// A run of kZeros with the menu key `key`.
Dialogue ZerosRun(const char* what, const char* key) {
  // Key 1 asks for the .PRN file and the plot, 2 for the .EKA file and 3 for both, so each output
  // is on unless the other is asked for alone.
  const bool prn = *key != '2';
  const bool eka = *key != '1';
  Dialogue d{
      .what = what, .before = {{"zeros.dat", kZeros}}, .command_line = {"zeros.dat"}, .keys = key};
  // z1 and z2 have no #N= line, so the highest power of N is -1 and nothing stands after "N:". z3
  // and z4 are summarised with their coefficients as read, the leading 0 included; the cancelled B
  // first shows in the listing.
  d.transcript =
      kMenu +
      "#OUTPUT=z1\n#D= 0 1\n#RUN\nmax N:-1 max D:1\nN:\nD: 0.00000 1.00000\nEfter Hentdata\n" +
      (prn ? NoSeries("z1") : "") + (eka ? EurekaLine("z1") : "") +
      "#OUTPUT=z2\n#D= 0\n#RUN\nmax N:-1 max D:0\nN:\nD: 0.00000\nEfter Hentdata\n" +
      (prn ? NoSeries("z2") : "") + (eka ? EurekaLine("z2") : "") +
      "#OUTPUT=z3\n#N= 0 1\n#D= 0 2\n#RUN\nmax N:1 max D:1\nN: 0.00000 1.00000\n"
      "D: 0.00000 2.00000\nEfter Hentdata\n" +
      (prn ? OneTermListing("z3", "0.5000000") : "") + (eka ? EurekaLine("z3") : "") +
      "#OUTPUT=z4\n#N= 0\n#D= 0 1\n#RUN\nmax N:0 max D:1\nN: 0.00000\nD: 0.00000 1.00000\n"
      "Efter Hentdata\n" +
      (prn ? OneTermListing("z4", "0.0000000") : "") + (eka ? EurekaLine("z4") : "");
  // A missing power series is a failure only for the outputs that need one. With key 2 the same
  // data leaves standard error empty and the exit code 0.
  if (prn) {
    d.written = {{"z3.PRN", OneTermPrn(" 5.0000000000E-01")},
                 {"z4.PRN", OneTermPrn(" 0.0000000000E+00")}};
    d.failures =
        "polydiv: zeros.dat:2: z1: no power series (D[0] = 0); z1.PRN not created\n"
        "polydiv: zeros.dat:5: z2: no power series (D[0] = 0); z2.PRN not created\n";
    d.pictures = {"z3", "z4"};
    d.exit_code = 65;
  }
  // These entries are added to the map, while the assignment for the .PRN files replaces it as a
  // whole, so that one has to come first. All four blocks get an .EKA file, with or without a
  // power series.
  if (eka) {
    d.written["z1.EKA"] = EurekaFileOfZeroAnd("z1", "1.0000000000E+00");
    d.written["z2.EKA"] = "; \r\n; \r\n; fil:z2.EKA\r\n\r\n0`gradsligning:  0.0000000000E+00\r\n";
    d.written["z3.EKA"] = EurekaFileOfZeroAnd("z3", "2.0000000000E+00");
    d.written["z4.EKA"] = EurekaFileOfZeroAnd("z4", "1.0000000000E+00");
  }
  return d;
}

// The cases share no state, as RunDialogue gives each of them a file system, a console and a
// device of its own, so a case can be added or moved without touching the others.
std::vector<Dialogue> Dialogues() {
  // The transcript of one ar1 block under key 3. It starts with the menu prompt, so the cases use
  // it without kMenu in front, and the case with a bad number appends its second block to it.
  const std::string road = ReadFile(kGolden + "road.out");
  const std::string long_name(70, 'f');
  // 39 zeros and "12" make 41 characters. The value would be only 12; it is the length that makes
  // the run a bad number, and the messages show all 41 characters.
  const std::string long_run = std::string(39, '0') + "12";
  std::string wide = "#N=";
  // This makes 22 numbers, one more than a line may have.
  for (int i = 0; i < 22; ++i) wide += " 1";
  const std::string taken = Ar1Named("taken");
  const std::string z = "#OUTPUT=z\r\n#D= 0 1\r\n#RUN\r\n";
  const std::string z_echo =
      "#OUTPUT=z\n#D= 0 1\n#RUN\nmax N:-1 max D:1\nN:\nD: 0.00000 1.00000\nEfter Hentdata\n";
  // Several cases turn on what is left in the input. After Enter or "-" at the prompt the menu
  // takes one key and the blocks follow right behind it. The wait after a plot must not read then,
  // or it would swallow the start of the block "next". Without graphics the wait passes over "abc"
  // and ends at "\r", or at the end of input. Where a runtime error stops a file, the case expects
  // that file to be absent or, like out/grow.PRN, to keep its old bytes.
  return {
      {.what = "the road of one block: all outputs",
       .before = {{"ar1.dat", kAr1}, {"out/", ""}},
       .command_line = {"ar1.dat", "out"},
       .keys = "3",
       .transcript = road,
       .written = {{"out/ar1.PRN", kPrn}, {"out/ar1.EKA", EurekaFileNamed("ar1")}},
       .pictures = {"ar1"}},
      {.what = "other keys are dropped; 2 is the .EKA alone",
       .before = {{"ar1.dat", kAr1}, {"out/", ""}},
       .command_line = {"ar1.dat", "out/"},
       .keys = "x0 4\x7f"
               "2",
       .transcript = kMenu + Ar1Echo("ar1") + EurekaLine("ar1"),
       .written = {{"out/ar1.EKA", EurekaFileNamed("ar1")}}},
      {.what = "1 is the .PRN and the plot",
       .before = {{"ar1.dat", kAr1}, {"out/", ""}},
       .command_line = {"ar1.dat", "out"},
       .keys = "1",
       .transcript = kMenu + Ar1Echo("ar1") + Ar1Listing("ar1"),
       .written = {{"out/ar1.PRN", kPrn}},
       .pictures = {"ar1"}},
      {.what = "--choice answers the menu",
       .before = {{"ar1.dat", kAr1}, {"out/", ""}},
       .command_line = {"--choice=3", "ar1.dat", "out"},
       .transcript = road,
       .written = {{"out/ar1.PRN", kPrn}, {"out/ar1.EKA", EurekaFileNamed("ar1")}},
       .pictures = {"ar1"}},
      {.what = "the prompt asks for the name; without OUTDIR the files are here",
       .before = {{"ar1.dat", kAr1}},
       .keys = "ar1.dat\n2",
       .transcript = kPrompt + kMenu + Ar1Echo("ar1") + EurekaLine("ar1"),
       .written = {{"ar1.EKA", EurekaFileNamed("ar1")}}},
      {.what = "Enter alone at the prompt reads the blocks from standard input",
       .before = {{"out/", ""}},
       .command_line = {"", "out"},
       .keys = "\r\n2" + kAr1,
       .transcript = kPrompt + kMenu + Ar1Echo("ar1") + EurekaLine("ar1"),
       .written = {{"out/ar1.EKA", EurekaFileNamed("ar1")}}},
      {.what = "- at the prompt reads standard input too",
       .before = {{"out/", ""}},
       .command_line = {"", "out"},
       .keys = "-\n2" + kAr1,
       .transcript = kPrompt + kMenu + Ar1Echo("ar1") + EurekaLine("ar1"),
       .written = {{"out/ar1.EKA", EurekaFileNamed("ar1")}}},
      {.what = "with the blocks on standard input the plot's wait reads none of them",
       .before = {{"out/", ""}},
       .command_line = {"--choice=1", "-", "out"},
       .keys = kAr1 + Ar1Named("next"),
       .transcript =
           kMenu + Ar1Echo("ar1") + Ar1Listing("ar1") + Ar1Echo("next") + Ar1Listing("next"),
       .written = {{"out/ar1.PRN", kPrn}, {"out/next.PRN", kPrn}},
       .pictures = {"ar1", "next"}},
      {.what = "a data file that cannot be opened",
       .command_line = {"nope.dat"},
       .keys = "3",
       .transcript = "Fejl - datafil <nope.dat> kan ikke \x86"
                     "bnes\n",
       .failures = "polydiv: nope.dat: No such file or directory\n",
       .exit_code = 66},
      {.what = "a directory as the data file",
       .before = {{"folder.dat/", ""}},
       .command_line = {"folder.dat"},
       .keys = "3",
       .transcript = "Fejl - datafil <folder.dat> kan ikke \x86"
                     "bnes\n",
       .failures = "polydiv: folder.dat: Is a directory\n",
       .exit_code = 66},
      {.what = "a long name typed at the prompt is kept whole",
       .keys = long_name + "\n",
       .transcript = kPrompt + "Fejl - datafil <" + long_name +
                     "> kan ikke \x86"
                     "bnes\n",
       .failures = "polydiv: " + long_name + ": No such file or directory\n",
       .exit_code = 66},
      {.what = "Esc at the menu",
       .before = {{"ar1.dat", kAr1}},
       .command_line = {"ar1.dat"},
       .keys = "\x1b",
       .transcript = kMenu + "\nProgram afbrudt\n"},
      {.what = "the end of input at the menu acts as Esc",
       .before = {{"ar1.dat", kAr1}},
       .command_line = {"ar1.dat"},
       .transcript = kMenu + "\nProgram afbrudt\n"},
      {.what = "no name and no input", .transcript = kPrompt + kMenu + "\nProgram afbrudt\n"},
      {.what = "an empty data file: the prompt line stays open",
       .before = {{"empty.dat", ""}},
       .command_line = {"empty.dat"},
       .keys = "3",
       .transcript = kMenu,
       .failures = "polydiv: empty.dat: warning: " + kEmptyFile},
      {.what = "a Ctrl-Z ends the file",
       .before = {{"ctrlz.dat", "\x1A#OUTPUT=x\r\n"}},
       .command_line = {"ctrlz.dat"},
       .keys = "3",
       .transcript = kMenu,
       .failures = "polydiv: ctrlz.dat: warning: " + kEmptyFile},
      {.what = "incomplete blocks are reported and skipped",
       .before =
           {{"blocks.dat",
             "#OUTPUT=nonum\r\n#N=\r\n#RUN\r\n#N=1\r\n#RUN\r\n#OUTPUT=onlyd\r\n#D=0.5\r\n#RUN\r\n"
             "\r\n; after the last run\r\n"},
            {"out/", ""}},
       .command_line = {"blocks.dat", "out"},
       .keys = "2",
       .transcript = ReadFile(kGolden + "incomplete.out"),
       .written =
           {{"out/onlyd.EKA",
             "; \r\n; \r\n; fil:onlyd.EKA\r\n\r\n0`gradsligning:  5.0000000000E-01\r\n"}},  // Each
                                                                                            // with
                                                                                            // its
                                                                                            // reason;
                                                                                            // the
                                                                                            // comment
                                                                                            // after
                                                                                            // the
                                                                                            // last
                                                                                            // #RUN
                                                                                            // is
                                                                                            // silent.
       .failures = "polydiv: blocks.dat:1: warning: " +
                   NotProcessed("no coefficient (no number on a #N= or "
                                "#D= line)") +
                   "polydiv: blocks.dat:4: warning: " + NotProcessed("no #OUTPUT= name")},
      {.what = "a bad number ends the run; the files before it stay",
       .before = {{"bad.dat", kAr1 + "#OUTPUT=b\r\n#N=1 1-2\r\n#RUN\r\n"}, {"out/", ""}},
       .command_line = {"bad.dat", "out"},
       .keys = "3",
       .transcript = road + "#OUTPUT=b\n#N=1 1-2\nFejl i inddata tal:1-2\n",
       .written = {{"out/ar1.PRN", kPrn}, {"out/ar1.EKA", EurekaFileNamed("ar1")}},
       .failures = "polydiv: bad.dat:6: b: bad number 1-2\n",
       .pictures = {"ar1"},
       .exit_code = 65},
      {.what = "22 numbers on a line end the run",
       .before = {{"wide.dat", wide + "\r\n"}},
       .command_line = {"wide.dat"},
       .keys = "3",
       .transcript = kMenu + wide + "\nFejl i inddata: mere end 21 tal p\x86 linjen\n",
       .failures = "polydiv: wide.dat:1: more than 21 numbers on a line\n",
       .exit_code = 65},
      {.what = "a number run of 41 characters is a bad number, shown whole",
       .before = {{"long.dat", "#OUTPUT=zero\r\n#N= " + long_run + "\r\n#D= 1\r\n#RUN\r\n"}},
       .command_line = {"long.dat"},
       .keys = "3",
       .transcript =
           kMenu + "#OUTPUT=zero\n#N= " + long_run + "\nFejl i inddata tal:" + long_run + "\n",
       .failures = "polydiv: long.dat:2: zero: bad number " + long_run + "\n",
       .exit_code = 65},
      {.what = "a series out of range is runtime error 205 after the terms listed",
       .before = {{"grow.dat", kAr1 + kGrow}, {"out/", ""}, {"out/grow.PRN", "old bytes"}},
       .command_line = {"grow.dat", "out"},
       .keys = "1",
       .transcript = kMenu + Ar1Echo("ar1") + Ar1Listing("ar1") +
                     "#OUTPUT=grow\n#N=1\n#D=1 -10000000000\n#RUN\nmax N:0 max D:1\nN: 1.00000\n"
                     "D: 1.00000-10000000000.00000\nEfter Hentdata\nFil \x86"
                     "bnet: grow.PRN\nB^ 0 1.0000000\nB^ 1 10000000000.0000000\nB^ 2 1" +
                     std::string(20, '0') + ".0000000\nRuntime error 205 at SeriesTerm.\n",
       .written = {{"out/ar1.PRN", kPrn}},
       .failures = "polydiv: grow.dat:7: grow: term 3 grows beyond 1.7E+38\n",
       .pictures = {"ar1"},
       .exit_code = 205},
      {.what = "a name taken by a directory is reported and the run goes on",
       .before = {{"two.dat", kAr1 + kSecond}, {"out/", ""}, {"out/ar1.PRN/", ""}},
       .command_line = {"two.dat", "out"},
       .keys = "3",
       .transcript = kMenu + Ar1Echo("ar1") + NotCreated("ar1.PRN") + EurekaLine("ar1") +
                     kSecondEcho + SecondListing() + EurekaLine("second"),
       .written = {{"out/ar1.EKA", EurekaFileNamed("ar1")},
                   {"out/second.PRN", SecondPrn()},
                   {"out/second.EKA", kSecondEurekaFile}},
       .failures = "polydiv: out/ar1.PRN: Is a directory\n",
       .pictures = {"ar1", "second"},
       .exit_code = 73},
      {.what = "a missing OUTDIR: no file, each named",
       .before = {{"two.dat", kAr1 + kSecond}},
       .command_line = {"two.dat", "missing"},
       .keys = "2",
       .transcript =
           kMenu + Ar1Echo("ar1") + NotCreated("ar1.EKA") + kSecondEcho + NotCreated("second.EKA"),
       .failures = "polydiv: missing/ar1.EKA: No such file or directory\n"
                   "polydiv: missing/second.EKA: No such file or directory\n",
       .exit_code = 73},
      {.what = "OUTDIR x: is a directory like any other",
       .before = {{"ar1.dat", kAr1}, {"x:/", ""}},
       .command_line = {"--choice=2", "ar1.dat", "x:"},
       .transcript = kMenu + Ar1Echo("ar1") + EurekaLine("ar1"),
       .written = {{"x:/ar1.EKA", EurekaFileNamed("ar1")}}},
      {.what = "two blocks of one name: the later does not replace the earlier's files",
       .before = {{"versions.dat", Ar1Named("model.v1") + Ar1Named("model.v2")}},
       .command_line = {"versions.dat"},
       .keys = "2",
       .transcript = kMenu + Ar1Echo("model.v1") + EurekaLine("model") + Ar1Echo("model.v2") +
                     NotCreated("model.EKA"),
       .written = {{"model.EKA", EurekaFileNamed("model")}},
       .failures = "polydiv: model.EKA: was written earlier in this run; not replaced\n",
       .exit_code = 73},
      {.what = "a name empty before its first point is refused, and the run goes on",
       .before = {{"empty.dat", Ar1Named(".hidden") + Ar1Named(".") + Ar1Named("../model") +
                                    Ar1Named("a/../b") + kSecond},
                  {"out/", ""},
                  {"out/a/", ""}},
       .command_line = {"empty.dat", "out"},
       .keys = "3",
       .transcript = kMenu + Ar1Echo(".hidden") + NotCreated(".PRN") + NotCreated(".EKA") +
                     Ar1Echo(".") + NotCreated(".PRN") + NotCreated(".EKA") + Ar1Echo("../model") +
                     NotCreated(".PRN") + NotCreated(".EKA") + Ar1Echo("a/../b") +
                     NotCreated("a/.PRN") + NotCreated("a/.EKA") + kSecondEcho + SecondListing() +
                     EurekaLine("second"),
       .written = {{"out/second.PRN", SecondPrn()}, {"out/second.EKA", kSecondEurekaFile}},
       .failures =
           [] {
             // Two lines for each of the four refused blocks, the .PRN file before the .EKA file.
             // Cut at the first point, ".hidden", "." and "../model" leave nothing, and "a/../b"
             // leaves "a/", whose last part is empty as well.
             std::string lines;
             for (const char* path : {"out/.PRN", "out/.EKA", "out/.PRN", "out/.EKA", "out/.PRN",
                                      "out/.EKA", "out/a/.PRN", "out/a/.EKA"}) {
               lines += std::string("polydiv: ") + path +
                        ": the name is empty before its \".\"; not created\n";
             }
             return lines;
           }(),
       .pictures = {"", "", "", "", "second"},
       .exit_code = 73},
      {.what = "no output replaces the data file",
       .before = {{"ar1.EKA", kAr1}},
       .command_line = {"ar1.EKA"},
       .keys = "2",
       .transcript = kMenu + Ar1Echo("ar1") + NotCreated("ar1.EKA"),
       .failures = "polydiv: ar1.EKA: is the data file of this run; not replaced\n",
       .exit_code = 73},
      {.what = "a D without a power series, after a file not created: 73 decides",
       .before = {{"taken.dat", taken + z}, {"out/", ""}, {"out/taken.PRN/", ""}},
       .command_line = {"taken.dat", "out"},
       .keys = "3",
       .transcript = kMenu + Ar1Echo("taken") + NotCreated("taken.PRN") + EurekaLine("taken") +
                     z_echo + NoSeries("z") + EurekaLine("z"),
       .written = {{"out/taken.EKA", EurekaFileNamed("taken")},
                   {"out/z.EKA", EurekaFileOfZeroAnd("z", "1.0000000000E+00")}},
       .failures = "polydiv: out/taken.PRN: Is a directory\n"
                   "polydiv: taken.dat:6: z: no power series (D[0] = 0); out/z.PRN not created\n",
       .pictures = {"taken"},
       .exit_code = 73},
      {.what = "a D without a power series first: 65 decides, the run goes on",
       .before = {{"noseries.dat", z + taken}, {"out/", ""}, {"out/taken.PRN/", ""}},
       .command_line = {"--choice=1", "noseries.dat", "out"},
       .transcript = kMenu + z_echo + NoSeries("z") + Ar1Echo("taken") + NotCreated("taken.PRN"),
       .failures = "polydiv: noseries.dat:2: z: no power series (D[0] = 0); out/z.PRN not created\n"
                   "polydiv: out/taken.PRN: Is a directory\n",
       .pictures = {"taken"},
       .exit_code = 65},
      {.what = "a file not created, then a bad number: 73 decides",
       .before = {{"thenbad.dat", taken + "#N= x1-2\r\n"}, {"out/", ""}, {"out/taken.PRN/", ""}},
       .command_line = {"thenbad.dat", "out"},
       .keys = "1",
       .transcript = kMenu + Ar1Echo("taken") + NotCreated("taken.PRN") +
                     "#N= x1-2\nFejl i inddata tal:1-2\n",
       .failures =
           "polydiv: out/taken.PRN: Is a directory\npolydiv: thenbad.dat:5: bad number 1-2\n",
       .pictures = {"taken"},
       .exit_code = 73},
      ZerosRun("a D without a power series: no .PRN, no listing, no plot, 65", "1"),
      ZerosRun("a D without a power series: its .EKA as usual", "2"),
      ZerosRun("a D without a power series: the .EKA files of every block", "3"),
      {.what = "without graphics the run ends after the .PRN file, at a control key",
       .before = {{"two.dat", kAr1 + kSecond}, {"out/", ""}},
       .command_line = {"two.dat", "out"},
       .keys = "3abc\r",
       .transcript = kMenu + Ar1Echo("ar1") + Ar1Listing("ar1") + kNoGraphics,
       .written = {{"out/ar1.PRN", kPrn}},
       .exit_code = 1,
       .graphics = false},
      {.what = "a .PRN file that cannot be written is runtime error 101 after its listing",
       .before = {{"ar1.dat", kAr1}, {"out/", ""}},
       .command_line = {"ar1.dat", "out"},
       .keys = "1",
       .transcript = kMenu + Ar1Echo("ar1") +
                     Ar1Listing("ar1").substr(0, Ar1Listing("ar1").rfind("Tal til")) +
                     "Runtime error 101 at WriteSpreadsheetFile.\n",
       .failures =
           "polydiv: out/ar1.PRN: No space left on device\n"
           "polydiv: ar1.dat:3: ar1: stopped by runtime error 101 at WriteSpreadsheetFile\n",
       .exit_code = 101,
       .full_disk = "out/ar1.PRN"},
      {.what = "--csv: a table that cannot be written is runtime error 101 after the .PRN file",
       .before = {{"ar1.dat", kAr1}, {"out/", ""}},
       .command_line = {"--csv", "--terms=3", "ar1.dat", "out"},
       .keys = "1",
       .transcript =
           kMenu + Ar1Echo("ar1") + kAr1FourListing + "Runtime error 101 at WriteTableFile.\n",
       .written = {{"out/ar1.PRN", kAr1FourPrn}},
       .failures = "polydiv: out/ar1.csv: No space left on device\n"
                   "polydiv: ar1.dat:3: ar1: stopped by runtime error 101 at WriteTableFile\n",
       .exit_code = 101,
       .full_disk = "out/ar1.csv"},
      {.what = "a .EKA file that cannot be written is runtime error 101; the run ends",
       .before = {{"two.dat", kAr1 + kSecond}, {"out/", ""}},
       .command_line = {"two.dat", "out"},
       .keys = "2",
       .transcript = kMenu + Ar1Echo("ar1") + "Runtime error 101 at WriteEurekaFile.\n",
       .failures = "polydiv: out/ar1.EKA: No space left on device\n"
                   "polydiv: two.dat:3: ar1: stopped by runtime error 101 at WriteEurekaFile\n",
       .exit_code = 101,
       .full_disk = "out/ar1.EKA"},
      {.what = "--terms=3: four terms in the .PRN file and the listing, the plot as ever",
       .before = {{"ar1.dat", kAr1}, {"out/", ""}},
       .command_line = {"--terms=3", "--choice=3", "ar1.dat", "out"},
       .transcript = kMenu + Ar1Echo("ar1") + kAr1FourListing + EurekaLine("ar1"),
       .written = {{"out/ar1.PRN", kAr1FourPrn}, {"out/ar1.EKA", EurekaFileNamed("ar1")}},
       .pictures = {"ar1"}},
      {.what = "--terms 1000: lags of four digits; from t129 on below the smallest Real",
       .before = {{"ar1.dat", kAr1}},
       .command_line = {"--terms", "1000", "--choice=1", "ar1.dat"},
       .transcript = kMenu + Ar1Echo("ar1") + Ar1ThousandListing(),
       .written = {{"ar1.PRN",
                    [] {
                      // The golden file already has t0 to t40, so the loop goes on at 41.
                      std::string prn = kPrn;
                      // 2^-41 .. 2^-128 as the file writes them, then zeros.
                      for (int k = 41; k <= 1000; ++k) {
                        // A power of two is exact in a double, so no rounding in the argument can
                        // disturb the digits compared. The 17 matches the 17 characters of the
                        // zero written from t129 on.
                        prn +=
                            std::string(k <= 128 ? FormatScientific(std::ldexp(1.0, -k), 17).view()
                                                 : " 0.0000000000E+00") +
                            "\r\n";
                      }
                      return prn;
                    }()}},
       .pictures = {"ar1"}},
      {.what = "--csv: the table beside the .PRN file, named once it is complete",
       .before = {{"ar1.dat", kAr1}, {"out/", ""}},
       .command_line = {"--choice=1", "--csv", "--terms=3", "ar1.dat", "out"},
       .transcript = kMenu + Ar1Echo("ar1") + kAr1FourListing + kAr1TableLine,
       .written = {{"out/ar1.PRN", kAr1FourPrn}, {"out/ar1.csv", kAr1FourTable}},
       .pictures = {"ar1"}},
      // Every console text of a run in English, checked by hand against the
      // glossary; the files are the Danish run's, byte for byte.
      {.what = "--english: the console in English, the files unchanged",
       .before = {{"m.dat", kAr1 + "#OUTPUT=z\r\n#D= 0 1\r\n#RUN\r\n#N= 1\r\n#RUN\r\n"
                                   "#OUTPUT=b\r\n#N=1 1-2\r\n#RUN\r\n"}},
       .command_line = {"--english", "--csv", "--terms=3"},
       .keys = "m.dat\n3",
       .transcript = ReadFile(kGolden + "english.out"),
       .written = {{"ar1.PRN", kAr1FourPrn},
                   {"ar1.csv", kAr1FourTable},
                   {"ar1.EKA", EurekaFileNamed("ar1")},
                   {"z.EKA", EurekaFileOfZeroAnd("z", "1.0000000000E+00")}},
       .failures = "polydiv: m.dat:6: z: no power series (D[0] = 0); z.PRN not created\n"
                   "polydiv: m.dat:8: warning: the block is not processed (\"No processing\"): "
                   "it has no #OUTPUT= name; a model needs #OUTPUT=NAME, #N= and #D= with their "
                   "numbers, and #RUN as its last line\n"
                   "polydiv: m.dat:11: b: bad number 1-2\n",
       .pictures = {"ar1"},
       .exit_code = 65},
      {.what = "--csv without the .PRN file (menu key 2) writes no table",
       .before = {{"ar1.dat", kAr1}},
       .command_line = {"--csv", "--choice=2", "ar1.dat"},
       .transcript = kMenu + Ar1Echo("ar1") + EurekaLine("ar1"),
       .written = {{"ar1.EKA", EurekaFileNamed("ar1")}}},
      {.what = "--csv: a table that cannot be created is reported, the .PRN file written",
       .before = {{"ar1.dat", kAr1}, {"out/", ""}, {"out/ar1.csv/", ""}},
       .command_line = {"--csv", "--terms=3", "ar1.dat", "out"},
       .keys = "3",
       .transcript = kMenu + Ar1Echo("ar1") + "Fil \x86" + "bnet: ar1.PRN\n" +
                     NotCreated("ar1.csv") + kAr1FourListing.substr(kAr1FourListing.find("B^ 0")) +
                     EurekaLine("ar1"),
       .written = {{"out/ar1.PRN", kAr1FourPrn}, {"out/ar1.EKA", EurekaFileNamed("ar1")}},
       .failures = "polydiv: out/ar1.csv: Is a directory\n",
       .pictures = {"ar1"},
       .exit_code = 73},
      {.what = "--csv: the table does not replace a data file of its name",
       .before = {{"ar1.csv", kAr1}},
       .command_line = {"--csv", "--terms=3", "--choice=1", "ar1.csv"},
       .transcript = kMenu + Ar1Echo("ar1") + "Fil \x86" + "bnet: ar1.PRN\n" +
                     NotCreated("ar1.csv") + kAr1FourListing.substr(kAr1FourListing.find("B^ 0")),
       .written = {{"ar1.PRN", kAr1FourPrn}},
       .failures = "polydiv: ar1.csv: is the data file of this run; not replaced\n",
       .pictures = {"ar1"},
       .exit_code = 73},
      {.what = "--csv: a .PRN file that cannot be created leaves the table",
       .before = {{"ar1.dat", kAr1}, {"ar1.PRN/", ""}},
       .command_line = {"--csv", "--terms=3", "--choice=1", "ar1.dat"},
       .transcript = kMenu + Ar1Echo("ar1") + NotCreated("ar1.PRN") + kAr1TableLine,
       .written = {{"ar1.csv", kAr1FourTable}},
       .failures = "polydiv: ar1.PRN: Is a directory\n",
       .pictures = {"ar1"},
       .exit_code = 73},
      {.what = "--terms=70: a term beyond the 41st out of range is runtime error 205 at it",
       .before = {{"far.dat", kFar}},
       .command_line = {"--terms=70", "--csv", "--choice=1", "far.dat"},
       .transcript = kMenu + FarTranscript(),
       .failures = "polydiv: far.dat:3: far: term 66 grows beyond 1.7E+38\n",
       .exit_code = 205},
      {.what = "without --terms the same series is 41 terms and a plot",
       .before = {{"far.dat", kFar}},
       .command_line = {"--choice=1", "far.dat"},
       .transcript =
           [] {
             // Takes the text of the longer run up to the first lag beyond 40, which drops t41 to
             // t65 and the runtime error, and closes it with the line of a finished file: term 66
             // is not reached here, so nothing fails.
             std::string text = kMenu + FarTranscript();
             text.resize(text.find("B^41"));
             return text + "Tal til regneark ligger i fil: far.PRN\n";
           }(),
       .written = {{"far.PRN",
                    [] {
                      std::string prn;
                      for (int k = 0; k <= 40; ++k) {
                        // The exponent is k - 28, written as a sign and at least two digits: t0
                        // has E-28, t19 E-09, t28 E+00 and t40 E+12. The sign is chosen apart from
                        // the digits, so these come from the absolute value.
                        prn += " 1.0000000000E" + std::string(k < 28 ? "-" : "+") +
                               (std::abs(k - 28) < 10 ? "0" : "") +
                               std::to_string(std::abs(k - 28)) + "\r\n";
                      }
                      return prn;
                    }()}},
       .pictures = {"far"}},
      {.what = "without graphics the end of input ends the wait",
       .before = {{"ar1.dat", kAr1}, {"out/", ""}},
       .command_line = {"ar1.dat", "out"},
       .keys = "3",
       .transcript = kMenu + Ar1Echo("ar1") + Ar1Listing("ar1") + kNoGraphics,
       .written = {{"out/ar1.PRN", kPrn}},
       .exit_code = 1,
       .graphics = false},
  };
}

// The picture names a run showed, in order.
std::vector<std::string> Pictures(const RecordingDevice& device) {
  std::vector<std::string> names;
  for (const std::string& call : device.calls()) {
    // The recorded call opens with 13 characters, up to and with the first quote, and closes with
    // 2, the quote and the parenthesis, so the name is the length less 15: ShowPicture("ar1") has
    // 18 characters and leaves 3. A plot without a name adds an empty string to the list, and
    // other calls on the device are passed over.
    if (call.starts_with("ShowPicture(\"")) names.push_back(call.substr(13, call.size() - 15));
  }
  return names;
}

// What a run showed, wrote and ended with.
struct Ending {
  // No case expects -1, so an Ending that was never filled in cannot pass for a finished run.
  int exit_code = -1;
  std::string transcript;
  std::string failures;
  std::vector<std::string> pictures;
  Files written;
};

// Runs one case from a fresh state and returns what came of it. It leaves the comparison to the
// callers, because some of them pass only the files, the command line and the keys and keep their
// expectations elsewhere.
Ending RunDialogue(const Dialogue& d) {
  MemoryFileSystem files;
  for (const auto& [path, bytes] : d.before) {
    if (path.ends_with('/')) {
      // The "/" at the end only marks a directory in a case; the file system double is given the
      // path without it, so "out/" is entered as "out".
      files.directories().insert(path.substr(0, path.size() - 1));
    } else {
      files.files()[path] = bytes;
    }
  }
  // ENOSPC is the error that standard error shows as "No space left on device". It is set for
  // writing, not for creating, so these cases end in runtime error 101 and not in the line of a
  // file that could not be created.
  if (!d.full_disk.empty()) files.failing_writes()[d.full_disk] = ENOSPC;
  StringConsole console(d.keys);
  PlotWindow window;
  window.Init();
  RecordingDevice device(d.graphics);
  // Lets PlotResult draw on the recording device, which keeps the calls that Pictures reads
  // afterwards. The lambda holds references to window and device, so both have to outlive the call
  // of RunProgram.
  const PlotStep plot = [&](const PlotInput& input, Console& plot_console) {
    PlotResult(input, plot_console, window, device);
  };
  const CommandLine line = ParseCommandLine(d.command_line);
  // A command line that asks for something other than a run would make the rest of the case
  // meaningless. This is an EXPECT because an ASSERT can be used only in a function that returns
  // void.
  EXPECT_EQ(line.action, CommandLine::Action::kRun);

  Ending ending;
  ending.exit_code = RunProgram(line, console, files, plot);
  ending.transcript = console.output();
  ending.failures = console.failures();
  ending.pictures = Pictures(device);
  // Keeps what differs from the start: new paths, and old paths with other bytes. A data file left
  // alone does not appear, and neither does out/grow.PRN, whose "old bytes" outlast the failed
  // run; had it been emptied, it would show up here and fail the case.
  for (const auto& [path, bytes] : files.files()) {
    const auto before = d.before.find(path);
    if (before == d.before.end() || before->second != bytes) ending.written[path] = bytes;
  }
  return ending;
}

TEST(RunProgram, Dialogues) {
  for (const Dialogue& d : Dialogues()) {
    // Names the case in the failure messages. The EXPECT checks below do not stop the loop, so one
    // run of the test shows every case that differs, and each part in which it does.
    SCOPED_TRACE(d.what);
    const Ending ending = RunDialogue(d);
    EXPECT_EQ(ending.exit_code, d.exit_code);
    EXPECT_EQ(ending.transcript, d.transcript);
    EXPECT_EQ(ending.failures, d.failures);
    EXPECT_EQ(ending.pictures, d.pictures);
    EXPECT_EQ(ending.written, d.written);
  }
}

// The mistakes a new user makes, each read by the rules as always (the
// transcript and the exit code as they were), each told on standard error
// with its file and line; with --strict the first warning ends the run there
// with 65, after the console's lines up to it and nothing more.
struct Mistake {
  // RunMistake names the data file m.dat and passes the key as --choice, so nothing is typed in
  // these cases. The order of the lines in failures matters beyond the plain comparison: the first
  // one is taken as the place where --strict ends the run.
  const char* what;
  std::string data;  // m.dat
  std::string key;   // the menu key, as --choice
  std::string transcript;
  std::string failures{};  // standard error
  int exit_code = 0;
};

// The console's lines of a block of `lines` whose summary is `summary`.
std::string Echoed(const std::string& lines, const std::string& summary) {
  // The summary is the three lines from "max N:" to "D:", with their line ends. Data without a
  // single directive still gets them, with -1 for both powers and nothing after "N:" and "D:".
  return lines + summary + "Efter Hentdata\n";
}

// The warning about `written` at `line` of m.dat, a directive not in capitals.
std::string NotInCapitals(int line, const std::string& written, const std::string& directive) {
  // The message quotes the directive as the data spells it, with the "=" where it has one: "#n="
  // but "#Run".
  return "polydiv: m.dat:" + std::to_string(line) + ": warning: \"" + written +
         "\" is read as plain text, not as a directive: directives are written in capitals, \"" +
         directive + "\"\n";
}

// 1/(1 - 10B): the terms 10^k, of which t38 leaves the range of Real.
std::string ExplodingListing() {
  std::string listing =
      "Fil \x86"
      "bnet: explode.PRN\n";
  // t37, a 1 with 37 zeros, is the last term listed. The run stops at t38, so no line says that
  // the .PRN file is finished.
  for (int k = 0; k < 38; ++k) {
    listing += (k < 10 ? "B^ " : "B^") + std::to_string(k) + " 1" +
               std::string(static_cast<std::size_t>(k), '0') + ".0000000\n";
  }
  return listing + "Runtime error 205 at SeriesTerm.\n";
}

std::vector<Mistake> Mistakes() {
  // Opens a message that has a line number; messages about the file as a whole start with
  // "polydiv: m.dat: " and are written out in their cases.
  const std::string w = "polydiv: m.dat:";
  std::string thirty = "#N=";
  // This makes 30 numbers where a line may have 21. The run ends at that line, so the data of the
  // case needs neither #D= nor #RUN.
  for (int i = 0; i < 30; ++i) thirty += " 1";
  // A character that cannot stand in a number, such as a comma or an e, ends it. So "1 -0,5" is 1,
  // -0 and 5, which makes the highest power of D 2, and "-1e-3" is -1 and -3. A comma that only
  // separates, as in "1,-0.5", is read by the same rule but gives no warning, and neither do
  // commas in comments and on a #TEKST1= line; the last case pins that.
  return {
      {.what = "a decimal comma is two numbers",
       .data = "#OUTPUT=m\r\n#N= 1\r\n#D= 1 -0,5\r\n#RUN\r\n",
       .key = "2",
       .transcript = kMenu +
                     Echoed("#OUTPUT=m\n#N= 1\n#D= 1 -0,5\n#RUN\n",
                            "max N:0 max D:2\nN: 1.00000\nD: 1.00000 0.00000 5.00000\n") +
                     EurekaLine("m"),
       .failures =
           w + "3: warning: \"-0,5\" reads as the numbers -0 and 5; the decimal mark is \".\", as "
               "in -0.5\n"},
      {.what = "an exponent is two numbers",
       .data = "#OUTPUT=m\r\n#N= 1\r\n#D= 1 -1e-3\r\n#RUN\r\n",
       .key = "2",
       .transcript = kMenu +
                     Echoed("#OUTPUT=m\n#N= 1\n#D= 1 -1e-3\n#RUN\n",
                            "max N:0 max D:2\nN: 1.00000\nD: 1.00000-1.00000-3.00000\n") +
                     EurekaLine("m"),
       .failures = w + "3: warning: \"-1e-3\" reads as the numbers -1 and -3; there is no exponent "
                       "notation: write -0.001\n"},
      {.what = "a comment after the numbers gives them one more",
       .data = "#OUTPUT=m\r\n#N= 1\r\n#D= 1 -0.5 ; phi=0.5\r\n#RUN\r\n",
       .key = "2",
       .transcript = kMenu +
                     Echoed("#OUTPUT=m\n#N= 1\n#D= 1 -0.5 ; phi=0.5\n#RUN\n",
                            "max N:0 max D:2\nN: 1.00000\nD: 1.00000-0.50000 0.50000\n") +
                     EurekaLine("m"),
       .failures =
           w + "3: warning: \"; phi=0.5\" after the numbers is read as coefficients too, from 0.5 "
               "for B^2 on; put a comment on a line of its own\n"},
      {.what = "without #N= every term is 0",
       .data = "#OUTPUT=m\r\n#D= 1 -0.5\r\n#RUN\r\n",
       .key = "1",
       .transcript =
           kMenu +
           Echoed("#OUTPUT=m\n#D= 1 -0.5\n#RUN\n", "max N:-1 max D:1\nN:\nD: 1.00000-0.50000\n") +
           OneTermListing("m", "0.0000000"),
       .failures =
           w +
           "1: warning: the block has no #N= line with a number, so N is 0 and every term is 0; "
           "write #N= 1 for N(B) = 1\n"},
      {.what = "directives in lower and mixed case are text",
       .data = "#OUTPUT=m\r\n#n= 1\r\n#D= 1 -0.5\r\n#Run\r\n",
       .key = "2",
       .transcript = kMenu +
                     Echoed("#OUTPUT=m\n#n= 1\n#D= 1 -0.5\n#Run\n",
                            "max N:-1 max D:1\nN:\nD: 1.00000-0.50000\n") +
                     "Ingen behandling\n",
       .failures = NotInCapitals(2, "#n=", "#N=") + NotInCapitals(4, "#Run", "#RUN") + w +
                   "1: warning: " + NotProcessed("no #RUN line at its end")},
      {.what = "a file of directives in lower case holds none",
       .data = "#output=m\r\n#n= 1\r\n#d= 1 -0.5\r\n#run\r\n",
       .key = "2",
       .transcript = kMenu +
                     Echoed("#output=m\n#n= 1\n#d= 1 -0.5\n#run\n", "max N:-1 max D:-1\nN:\nD:\n") +
                     "Ingen behandling\n",
       .failures =
           NotInCapitals(1, "#output=", "#OUTPUT=") + NotInCapitals(2, "#n=", "#N=") +
           NotInCapitals(3, "#d=", "#D=") + NotInCapitals(4, "#run", "#RUN") +
           "polydiv: m.dat: warning: no directive in the file (#OUTPUT=, #N=, #D=, #RUN), so "
           "it holds no model; see man polydiv\n"},
      {.what = "a block without #RUN",
       .data = "#OUTPUT=m\r\n#N= 1\r\n#D= 1 -0.5\r\n",
       .key = "3",
       .transcript = kMenu +
                     Echoed("#OUTPUT=m\n#N= 1\n#D= 1 -0.5\n",
                            "max N:0 max D:1\nN: 1.00000\nD: 1.00000-0.50000\n") +
                     "Ingen behandling\n",
       .failures = w + "1: warning: " + NotProcessed("no #RUN line at its end")},
      {.what = "#RUN on a #D= line is not seen",
       .data = "#OUTPUT=m\r\n#N= 1\r\n#D= 1 -0.5 #RUN\r\n",
       .key = "2",
       .transcript = kMenu +
                     Echoed("#OUTPUT=m\n#N= 1\n#D= 1 -0.5 #RUN\n",
                            "max N:0 max D:1\nN: 1.00000\nD: 1.00000-0.50000\n") +
                     "Ingen behandling\n",
       .failures =
           w +
           "3: warning: \"#RUN\" on a #D= line is not seen, so the block goes on: the numbers "
           "take the whole line; put #RUN on a line of its own\n" +
           w + "1: warning: " + NotProcessed("no #RUN line at its end")},
      {.what = "a second #D= line replaces the first",
       .data = "#OUTPUT=m\r\n#N= 1\r\n#D= 1 -1.2\r\n#D= 0.5\r\n#RUN\r\n",
       .key = "2",
       .transcript = kMenu +
                     Echoed("#OUTPUT=m\n#N= 1\n#D= 1 -1.2\n#D= 0.5\n#RUN\n",
                            "max N:0 max D:0\nN: 1.00000\nD: 0.50000\n") +
                     EurekaLine("m"),
       .failures =
           w +
           "4: warning: a second #D= line in the block replaces the #D= of line 3, which is not "
           "used; one #D= line holds all the coefficients, up to 21\n"},
      {.what = "a second directive on a line is not seen",
       .data = "#OUTPUT=m\r\n#N= 1 #D= 1 -0.5\r\n#RUN\r\n",
       .key = "2",
       .transcript = kMenu +
                     Echoed("#OUTPUT=m\n#N= 1 #D= 1 -0.5\n#RUN\n",
                            "max N:2 max D:-1\nN: 1.00000 1.00000-0.50000\nD:\n") +
                     EurekaLine("m"),
       .failures =
           w +
           "2: warning: \"#D=\" is not seen: a line counts only one directive, here \"#N=\"; put "
           "each directive on a line of its own\n"},
      {.what = "an empty data file",
       .data = "",
       .key = "3",
       .transcript = kMenu,
       .failures = "polydiv: m.dat: warning: " + kEmptyFile},
      {.what = "a file of comma-separated values",
       .data = "model,n0,d0,d1\r\nar1,1,1,-0.5\r\n",
       .key = "3",
       .transcript = kMenu +
                     Echoed("model,n0,d0,d1\nar1,1,1,-0.5\n", "max N:-1 max D:-1\nN:\nD:\n") +
                     "Ingen behandling\n",
       .failures =
           "polydiv: m.dat: warning: no directive in the file (#OUTPUT=, #N=, #D=, #RUN), so it "
           "holds no model; it looks like comma-separated values, but a model is a block of "
           "#OUTPUT=, #N=, #D= and #RUN lines; see man polydiv\n"},
      {.what = "a series that grows beyond the range names its model and term",
       .data = "#OUTPUT=explode\r\n#N= 1\r\n#D= 1 -10\r\n#RUN\r\n",
       .key = "1",
       .transcript = kMenu +
                     Echoed("#OUTPUT=explode\n#N= 1\n#D= 1 -10\n#RUN\n",
                            "max N:0 max D:1\nN: 1.00000\nD: 1.00000-10.00000\n") +
                     ExplodingListing(),
       .failures = w + "3: explode: term 38 grows beyond 1.7E+38\n",
       .exit_code = 205},
      {.what = "30 numbers on a line",
       .data = "#OUTPUT=wide\r\n" + thirty + "\r\n",
       .key = "2",
       .transcript =
           kMenu + "#OUTPUT=wide\n" + thirty + "\nFejl i inddata: mere end 21 tal p\x86 linjen\n",
       .failures = w + "2: wide: more than 21 numbers on a line\n",
       .exit_code = 65},
      {.what = "what reads as meant is silent",
       .data = "; 2 models, 0,5 and 1e-3 in a comment\r\n#OUTPUT=m\r\n#TEKST1=phi = 0,5; 1e-3\r\n"
               "#N= 1\r\n#D= 1,-0.5\r\n#RUN\r\n; the end, version 2\r\n\r\n",
       .key = "2",
       .transcript = kMenu +
                     Echoed("; 2 models, 0,5 and 1e-3 in a comment\n#OUTPUT=m\n#TEKST1=phi = 0,5; "
                            "1e-3\n#N= 1\n#D= 1,-0.5\n#RUN\n",
                            "max N:0 max D:1\nN: 1.00000\nD: 1.00000-0.50000\n") +
                     EurekaLine("m") +
                     Echoed("; the end, version 2\n\n", "max N:-1 max D:-1\nN:\nD:\n") +
                     "Ingen behandling\n"},
  };
}

Ending RunMistake(const Mistake& m, bool strict) {
  std::vector<std::string_view> command_line = {"m.dat"};
  // Has to be a named string, since command_line holds only views: a temporary built in the call
  // of insert would be gone before RunDialogue reads it.
  const std::string choice = "--choice=" + m.key;
  // Options go in front of the file name, so with strict the command line reads --strict
  // --choice=2 m.dat.
  command_line.insert(command_line.begin(), choice);
  if (strict) command_line.insert(command_line.begin(), "--strict");
  return RunDialogue({.what = m.what, .before = {{"m.dat", m.data}}, .command_line = command_line});
}

TEST(RunProgram, MistakesAreReadAsAlwaysAndToldOnStandardError) {
  // Each case runs twice, on files of its own each time: as a plain run against the table, then
  // with --strict, whose expected result is derived from the table's first message.
  for (const Mistake& m : Mistakes()) {
    SCOPED_TRACE(m.what);
    const Ending ending = RunMistake(m, false);
    EXPECT_EQ(ending.exit_code, m.exit_code);
    EXPECT_EQ(ending.transcript, m.transcript);
    EXPECT_EQ(ending.failures, m.failures);

    // --strict: the first warning is an error and the run ends there.
    const Ending strict = RunMistake(m, true);
    // Takes the first line with its line end. Where failures is empty, find returns npos and npos
    // + 1 wraps to 0, so first is empty too and the case is treated as one without a warning.
    const std::string first = m.failures.substr(0, m.failures.find('\n') + 1);
    const std::size_t warning = first.find(": warning: ");
    // The option acts on warnings alone. A case that is silent, or whose first message is already
    // an error, such as a series beyond the range, has to end just as it did without it.
    if (warning == std::string::npos) {
      EXPECT_EQ(strict.exit_code, ending.exit_code);
      EXPECT_EQ(strict.transcript, ending.transcript);
      EXPECT_EQ(strict.failures, ending.failures);
      continue;
    }
    EXPECT_EQ(strict.exit_code, 65);
    // The text ": warning: " has 11 characters, and the 12 also takes off the line end. So
    // "polydiv: m.dat:3: warning: TEXT" becomes "polydiv: m.dat:3: error: TEXT [--strict]". The
    // comparison is with the whole of standard error, so a second message would fail it.
    EXPECT_EQ(strict.failures, first.substr(0, warning) + ": error: " +
                                   first.substr(warning + 11, first.size() - warning - 12) +
                                   " [--strict]\n");
    // The place of the stop differs from case to case, so the check is that the console text is a
    // beginning of the full one, with nothing added about the stop. The next test pins the exact
    // place for two cases.
    EXPECT_TRUE(m.transcript.starts_with(strict.transcript)) << strict.transcript;
  }
}

// Where --strict ends the run: right after the line warned about, or after
// "Ingen behandling"; the files of the blocks before it stay.
TEST(RunProgram, StrictEndsAtTheFirstWarningAndKeepsTheFilesBefore) {
  const struct {
    std::string data;
    std::string transcript;
    Files written;
  } cases[] = {
      {.data = kAr1 + "#OUTPUT=m\r\n#D= 1 -0,5\r\n#RUN\r\n",
       .transcript = kMenu + Ar1Echo("ar1") + EurekaLine("ar1") + "#OUTPUT=m\n#D= 1 -0,5\n",
       .written = {{"ar1.EKA", EurekaFileNamed("ar1")}}},
      {.data = kAr1 + "#OUTPUT=m\r\n#D= 1\r\n",
       .transcript = kMenu + Ar1Echo("ar1") + EurekaLine("ar1") +
                     "#OUTPUT=m\n#D= 1\nmax N:-1 max D:0\nN:\nD: 1.00000\nEfter Hentdata\n"
                     "Ingen behandling\n",
       .written = {{"ar1.EKA", EurekaFileNamed("ar1")}}},
  };
  for (const auto& c : cases) {
    const Ending ending = RunDialogue(
        {.before = {{"m.dat", c.data}}, .command_line = {"--strict", "--choice=2", "m.dat"}});
    EXPECT_EQ(ending.exit_code, 65);
    EXPECT_EQ(ending.transcript, c.transcript);
    EXPECT_EQ(ending.written, c.written);
  }
}

// Standard input is "<stdin>" in the lines about its contents.
TEST(RunProgram, DataFromStandardInputIsNamedStdin) {
  const Ending ending =
      RunDialogue({.command_line = {"--choice=2", "-"}, .keys = "#OUTPUT=m\r\n#D= 1,5\r\n"});
  EXPECT_EQ(ending.failures,
            "polydiv: <stdin>:2: warning: \"1,5\" reads as the numbers 1 and 5; the decimal mark "
            "is \".\", as in 1.5\n"
            "polydiv: <stdin>:1: warning: " +
                NotProcessed("no #RUN line at its end"));
}

// Any bytes, lines of ten million bytes: echoed as far as a line holds them,
// and the run ends as it should.
TEST(RunProgram, HostileBytesNeverCrashOrHang) {
  std::string binary;
  // The counter is an int because a char of eight bits cannot reach 256, and the loop would not
  // end. The bytes include the line ends 0x0A and 0x0D and also 0x1A, the Ctrl-Z that ends a data
  // file.
  for (int i = 0; i < 256; ++i) binary += static_cast<char>(i);
  // A line holds 255 bytes. "#N=1 " takes 5 of them, which leaves 250 digits in the number
  // reported as bad; "#TEKST1=" takes 8 and leaves 247 letters. The rest is dropped up to the line
  // end, so the #RUN after the long text is still a line of its own. Only the end of the
  // transcript is compared, which spares spelling out the echo of the binary bytes.
  const struct {
    std::string data;
    int exit_code;
    std::string transcript_end;
  } cases[] = {
      {.data = binary + binary + "\r\n#RUN",
       .exit_code = 0,
       .transcript_end = "Efter Hentdata\nIngen behandling\n"},
      {.data = "#OUTPUT=long\r\n#N=1 " + std::string(10'000'000, '5') + "\r\n",
       .exit_code = 65,  // The whole run as the line's 255 bytes hold it.
       .transcript_end = "Fejl i inddata tal:" + std::string(250, '5') + "\n"},
      {.data = "#TEKST1=" + std::string(10'000'000, 'x') + "\r\n#RUN\r\n",
       .exit_code = 0,
       .transcript_end = kMenu + "#TEKST1=" + std::string(247, 'x') +
                         "\n#RUN\nmax N:-1 max D:-1\nN:\nD:\nEfter Hentdata\nIngen behandling\n"},
  };
  for (const auto& c : cases) {
    const Ending ending =
        RunDialogue({.before = {{"data.dat", c.data}}, .command_line = {"data.dat"}, .keys = "3"});
    // These cases have no name, so the expected end is added to the message to tell them apart.
    EXPECT_EQ(ending.exit_code, c.exit_code) << c.transcript_end;
    EXPECT_TRUE(ending.transcript.ends_with(c.transcript_end)) << c.transcript_end;
    // Key 3 asks for every output, yet no block here gets that far: the first and third runs end
    // in "Ingen behandling", and the bad number ends the second before its block is complete.
    EXPECT_TRUE(ending.written.empty());
  }
}

}  // namespace
}  // namespace polydiv
