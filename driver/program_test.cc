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

const std::string kGolden = std::string(POLYDIV_SOURCE_DIR) + "/tests/golden/";
const std::string kMenu = "Data til Regneark / Eureka / Begge (1/2/3): ";
const std::string kPrompt = "Indtast navn p\x86 datafil: ";
const std::string kNoGraphics = "Fejl - grafikdriver ( BGI fil ) mangler / passer ikke \n";

std::string Ar1Named(const std::string& name) {
  return "#OUTPUT=" + name + "\r\n#N= 1\r\n#D= 1 -0.5\r\n#RUN\r\n";
}
const std::string kAr1 = Ar1Named("ar1");

// What the console shows of Ar1Named's block, up to "Efter Hentdata".
std::string Ar1Echo(const std::string& name) {
  return "#OUTPUT=" + name +
         "\n#N= 1\n#D= 1 -0.5\n#RUN\nmax N:0 max D:1\nN: 1.00000\nD: 1.00000-0.50000\n"
         "Efter Hentdata\n";
}

// The console's lines of the .PRN file of Ar1Named's block.
std::string Ar1Listing(const std::string& name) {
  const std::string road = ReadFile(kGolden + "road.out");
  const std::size_t begin = road.find("Fil \x86");
  std::string listing = road.substr(begin, road.find("Tal til Eureka") - begin);
  for (std::size_t at = 0; (at = listing.find("ar1.PRN", at)) != std::string::npos;) {
    listing.replace(at, 3, name);
    at += name.size();
  }
  return listing;
}

std::string EurekaLine(const std::string& name) {
  return "Tal til Eureka ligger i fil: " + name + ".EKA\n";
}
std::string NotCreated(const std::string& file) {
  return "Fejl i filnavn - ikke dannet <" + file + ">\n";
}
std::string NoSeries(const std::string& name) {
  return "Fejl - ingen potensr\x91kke (D[0] = 0) - ikke dannet <" + name + ".PRN>\n";
}

const std::string kPrn = ReadFile(kGolden + "ar1.PRN");
std::string EkaNamed(const std::string& name) {
  std::string eka = ReadFile(kGolden + "ar1.EKA");
  const std::string line = "; fil:ar1.EKA";
  return eka.replace(eka.find(line), line.size(), "; fil:" + name + ".EKA");
}

// A block of D = 4 and N = 2: the series 0.5, 0, 0, ...
const std::string kSecond = "#OUTPUT=second\r\n#N=2\r\n#D=4\r\n#RUN\r\n";
const std::string kSecondEcho =
    "#OUTPUT=second\n#N=2\n#D=4\n#RUN\nmax N:0 max D:0\nN: 2.00000\nD: 4.00000\nEfter Hentdata\n";
// The listing and the .PRN file of a series t0, 0, 0, ...; t0 as listed.
std::string OneTermListing(const std::string& name, const std::string& t0) {
  std::string listing =
      "Fil \x86"
      "bnet: " +
      name + ".PRN\nB^ 0 " + t0 + "\n";
  for (int k = 1; k <= 40; ++k) {
    listing += (k < 10 ? "B^ " : "B^") + std::to_string(k) + " 0.0000000\n";
  }
  return listing + "Tal til regneark ligger i fil: " + name + ".PRN\n";
}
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
std::string EkaOfZeroAnd(const std::string& name, const std::string& a) {
  return "; \r\n; \r\n; fil:" + name +
         ".EKA\r\n\r\n$ COMPLEX = YES\r\nP(x) := Poly(x, a, b)\r\nb =  0.0000000000E+00\r\na =  " +
         a + "\r\n";
}
const std::string kSecondEka =
    "; \r\n; \r\n; fil:second.EKA\r\n\r\n0`gradsligning:  4.0000000000E+00\r\n";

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
const std::string kAr1FourTable =
    "lag,weight,cumulative\n0,1,1\n1,0.5,1.5\n2,0.25,1.75\n3,0.125,1.875\n";
const std::string kAr1TableLine = "Tabel (CSV) ligger i fil: ar1.csv\n";

// ar1's 1001 terms 2^-k: from t25 on the listing shows 0.0000000, and from
// t129 on the terms are below the smallest Real, so 0.
std::string Ar1ThousandListing() {
  std::string listing =
      "Fil \x86"
      "bnet: ar1.PRN\n";
  const std::string early[] = {"1.0000000", "0.5000000", "0.2500000", "0.1250000", "0.0625000",
                               "0.0312500", "0.0156250", "0.0078125", "0.0039063", "0.0019531",
                               "0.0009766", "0.0004883", "0.0002441", "0.0001221", "0.0000610",
                               "0.0000305", "0.0000153", "0.0000076", "0.0000038", "0.0000019",
                               "0.0000010", "0.0000005", "0.0000002", "0.0000001", "0.0000001"};
  for (int k = 0; k <= 1000; ++k) {
    listing += (k < 10 ? "B^ " : "B^") + std::to_string(k) + " " +
               (k < 25 ? early[k] : std::string("0.0000000")) + "\n";
  }
  return listing + "Tal til regneark ligger i fil: ar1.PRN\n";
}

// N = 1E-28 over D = 1 - 10B: the terms 10^(k-28), of which the 66th is the
// first the 41 terms without --terms never reach that leaves the range.
const std::string kFar = "#OUTPUT=far\r\n#N=0.0000000000000000000000000001\r\n#D=1 -10\r\n#RUN\r\n";
std::string FarTranscript() {
  std::string text =
      "#OUTPUT=far\n#N=0.0000000000000000000000000001\n#D=1 -10\n#RUN\nmax N:0 max D:1\n"
      "N: 0.00000\nD: 1.00000-10.00000\nEfter Hentdata\nFil \x86"
      "bnet: far.PRN\n";
  for (int k = 0; k < 66; ++k) {
    std::string term = "0.0000000";
    if (k >= 28) {
      term.assign(1, '1').append(static_cast<std::size_t>(k - 28), '0').append(".0000000");
    } else if (k >= 21) {
      term[static_cast<std::size_t>(29 - k)] = '1';  // 1E-7 at the last decimal
    }
    text += (k < 10 ? "B^ " : "B^") + std::to_string(k) + " " + term + "\n";
  }
  return text + "Runtime error 205 at SeriesTerm.\n";
}

// One run of the dialogue: the files before, the command line and the keys
// typed, and everything the run shows, writes and ends with.
struct Dialogue {
  const char* what = "";
  Files before = {};
  std::vector<std::string_view> command_line = {};
  std::string keys = {};  // standard input
  std::string transcript = {};
  Files written = {};         // every file the run made or changed, with its bytes
  std::string failures = {};  // standard error
  std::vector<std::string> pictures = {};
  int exit_code = 0;
  bool graphics = true;
  std::string full_disk = {};  // a path whose write fails as on a full disk
};

// A run of kZeros with the menu key `key`.
Dialogue ZerosRun(const char* what, const char* key) {
  const bool prn = *key != '2';
  const bool eka = *key != '1';
  Dialogue d{what, {{"zeros.dat", kZeros}}, {"zeros.dat"}, key};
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
  if (prn) {
    d.written = {{"z3.PRN", OneTermPrn(" 5.0000000000E-01")},
                 {"z4.PRN", OneTermPrn(" 0.0000000000E+00")}};
    d.failures =
        "polydiv: zeros.dat:2: z1: no power series (D[0] = 0); z1.PRN not created\n"
        "polydiv: zeros.dat:5: z2: no power series (D[0] = 0); z2.PRN not created\n";
    d.pictures = {"z3", "z4"};
    d.exit_code = 65;
  }
  if (eka) {
    d.written["z1.EKA"] = EkaOfZeroAnd("z1", "1.0000000000E+00");
    d.written["z2.EKA"] = "; \r\n; \r\n; fil:z2.EKA\r\n\r\n0`gradsligning:  0.0000000000E+00\r\n";
    d.written["z3.EKA"] = EkaOfZeroAnd("z3", "2.0000000000E+00");
    d.written["z4.EKA"] = EkaOfZeroAnd("z4", "1.0000000000E+00");
  }
  return d;
}

std::vector<Dialogue> Dialogues() {
  const std::string road = ReadFile(kGolden + "road.out");
  const std::string long_name(70, 'f');
  const std::string long_run = std::string(39, '0') + "12";
  std::string wide = "#N=";
  for (int i = 0; i < 22; ++i) wide += " 1";
  const std::string taken = Ar1Named("taken");
  const std::string z = "#OUTPUT=z\r\n#D= 0 1\r\n#RUN\r\n";
  const std::string z_echo =
      "#OUTPUT=z\n#D= 0 1\n#RUN\nmax N:-1 max D:1\nN:\nD: 0.00000 1.00000\nEfter Hentdata\n";
  return {
      {"the road of one block: all outputs",
       {{"ar1.dat", kAr1}, {"out/", ""}},
       {"ar1.dat", "out"},
       "3",
       road,
       {{"out/ar1.PRN", kPrn}, {"out/ar1.EKA", EkaNamed("ar1")}},
       "",
       {"ar1"}},
      {"other keys are dropped; 2 is the .EKA alone",
       {{"ar1.dat", kAr1}, {"out/", ""}},
       {"ar1.dat", "out/"},
       "x0 4\x7f"
       "2",
       kMenu + Ar1Echo("ar1") + EurekaLine("ar1"),
       {{"out/ar1.EKA", EkaNamed("ar1")}}},
      {"1 is the .PRN and the plot",
       {{"ar1.dat", kAr1}, {"out/", ""}},
       {"ar1.dat", "out"},
       "1",
       kMenu + Ar1Echo("ar1") + Ar1Listing("ar1"),
       {{"out/ar1.PRN", kPrn}},
       "",
       {"ar1"}},
      {"--choice answers the menu",
       {{"ar1.dat", kAr1}, {"out/", ""}},
       {"--choice=3", "ar1.dat", "out"},
       "",
       road,
       {{"out/ar1.PRN", kPrn}, {"out/ar1.EKA", EkaNamed("ar1")}},
       "",
       {"ar1"}},
      {"the prompt asks for the name; without OUTDIR the files are here",
       {{"ar1.dat", kAr1}},
       {},
       "ar1.dat\n2",
       kPrompt + kMenu + Ar1Echo("ar1") + EurekaLine("ar1"),
       {{"ar1.EKA", EkaNamed("ar1")}}},
      {"Enter alone at the prompt reads the blocks from standard input",
       {{"out/", ""}},
       {"", "out"},
       "\r\n2" + kAr1,
       kPrompt + kMenu + Ar1Echo("ar1") + EurekaLine("ar1"),
       {{"out/ar1.EKA", EkaNamed("ar1")}}},
      {"- at the prompt reads standard input too",
       {{"out/", ""}},
       {"", "out"},
       "-\n2" + kAr1,
       kPrompt + kMenu + Ar1Echo("ar1") + EurekaLine("ar1"),
       {{"out/ar1.EKA", EkaNamed("ar1")}}},
      {"with the blocks on standard input the plot's wait reads none of them",
       {{"out/", ""}},
       {"--choice=1", "-", "out"},
       kAr1 + Ar1Named("next"),
       kMenu + Ar1Echo("ar1") + Ar1Listing("ar1") + Ar1Echo("next") + Ar1Listing("next"),
       {{"out/ar1.PRN", kPrn}, {"out/next.PRN", kPrn}},
       "",
       {"ar1", "next"}},
      {"a data file that cannot be opened",
       {},
       {"nope.dat"},
       "3",
       "Fejl - datafil <nope.dat> kan ikke \x86"
       "bnes\n",
       {},
       "polydiv: nope.dat: No such file or directory\n",
       {},
       66},
      {"a directory as the data file",
       {{"folder.dat/", ""}},
       {"folder.dat"},
       "3",
       "Fejl - datafil <folder.dat> kan ikke \x86"
       "bnes\n",
       {},
       "polydiv: folder.dat: Is a directory\n",
       {},
       66},
      {"a long name typed at the prompt is kept whole",
       {},
       {},
       long_name + "\n",
       kPrompt + "Fejl - datafil <" + long_name +
           "> kan ikke \x86"
           "bnes\n",
       {},
       "polydiv: " + long_name + ": No such file or directory\n",
       {},
       66},
      {"Esc at the menu", {{"ar1.dat", kAr1}}, {"ar1.dat"}, "\x1b", kMenu + "\nProgram afbrudt\n"},
      {"the end of input at the menu acts as Esc",
       {{"ar1.dat", kAr1}},
       {"ar1.dat"},
       "",
       kMenu + "\nProgram afbrudt\n"},
      {"no name and no input", {}, {}, "", kPrompt + kMenu + "\nProgram afbrudt\n"},
      {"an empty data file: the prompt line stays open",
       {{"empty.dat", ""}},
       {"empty.dat"},
       "3",
       kMenu,
       {},
       "polydiv: empty.dat: warning: " + kEmptyFile},
      {"a Ctrl-Z ends the file",
       {{"ctrlz.dat", "\x1A#OUTPUT=x\r\n"}},
       {"ctrlz.dat"},
       "3",
       kMenu,
       {},
       "polydiv: ctrlz.dat: warning: " + kEmptyFile},
      {"incomplete blocks are reported and skipped",
       {{"blocks.dat",
         "#OUTPUT=nonum\r\n#N=\r\n#RUN\r\n#N=1\r\n#RUN\r\n#OUTPUT=onlyd\r\n#D=0.5\r\n#RUN\r\n"
         "\r\n; after the last run\r\n"},
        {"out/", ""}},
       {"blocks.dat", "out"},
       "2",
       ReadFile(kGolden + "incomplete.out"),
       {{"out/onlyd.EKA",
         "; \r\n; \r\n; fil:onlyd.EKA\r\n\r\n0`gradsligning:  5.0000000000E-01\r\n"}},
       // Each with its reason; the comment after the last #RUN is silent.
       "polydiv: blocks.dat:1: warning: " +
           NotProcessed("no coefficient (no number on a #N= or "
                        "#D= line)") +
           "polydiv: blocks.dat:4: warning: " + NotProcessed("no #OUTPUT= name")},
      {"a bad number ends the run; the files before it stay",
       {{"bad.dat", kAr1 + "#OUTPUT=b\r\n#N=1 1-2\r\n#RUN\r\n"}, {"out/", ""}},
       {"bad.dat", "out"},
       "3",
       road + "#OUTPUT=b\n#N=1 1-2\nFejl i inddata tal:1-2\n",
       {{"out/ar1.PRN", kPrn}, {"out/ar1.EKA", EkaNamed("ar1")}},
       "polydiv: bad.dat:6: b: bad number 1-2\n",
       {"ar1"},
       65},
      {"22 numbers on a line end the run",
       {{"wide.dat", wide + "\r\n"}},
       {"wide.dat"},
       "3",
       kMenu + wide + "\nFejl i inddata: mere end 21 tal p\x86 linjen\n",
       {},
       "polydiv: wide.dat:1: more than 21 numbers on a line\n",
       {},
       65},
      {"a number run of 41 characters is a bad number, shown whole",
       {{"long.dat", "#OUTPUT=zero\r\n#N= " + long_run + "\r\n#D= 1\r\n#RUN\r\n"}},
       {"long.dat"},
       "3",
       kMenu + "#OUTPUT=zero\n#N= " + long_run + "\nFejl i inddata tal:" + long_run + "\n",
       {},
       "polydiv: long.dat:2: zero: bad number " + long_run + "\n",
       {},
       65},
      {"a series out of range is runtime error 205 after the terms listed",
       {{"grow.dat", kAr1 + kGrow}, {"out/", ""}, {"out/grow.PRN", "old bytes"}},
       {"grow.dat", "out"},
       "1",
       kMenu + Ar1Echo("ar1") + Ar1Listing("ar1") +
           "#OUTPUT=grow\n#N=1\n#D=1 -10000000000\n#RUN\nmax N:0 max D:1\nN: 1.00000\n"
           "D: 1.00000-10000000000.00000\nEfter Hentdata\nFil \x86"
           "bnet: grow.PRN\nB^ 0 1.0000000\nB^ 1 10000000000.0000000\nB^ 2 1" +
           std::string(20, '0') + ".0000000\nRuntime error 205 at SeriesTerm.\n",
       {{"out/ar1.PRN", kPrn}},
       "polydiv: grow.dat:7: grow: term 3 grows beyond 1.7E+38\n",
       {"ar1"},
       205},
      {"a name taken by a directory is reported and the run goes on",
       {{"two.dat", kAr1 + kSecond}, {"out/", ""}, {"out/ar1.PRN/", ""}},
       {"two.dat", "out"},
       "3",
       kMenu + Ar1Echo("ar1") + NotCreated("ar1.PRN") + EurekaLine("ar1") + kSecondEcho +
           SecondListing() + EurekaLine("second"),
       {{"out/ar1.EKA", EkaNamed("ar1")},
        {"out/second.PRN", SecondPrn()},
        {"out/second.EKA", kSecondEka}},
       "polydiv: out/ar1.PRN: Is a directory\n",
       {"ar1", "second"},
       73},
      {"a missing OUTDIR: no file, each named",
       {{"two.dat", kAr1 + kSecond}},
       {"two.dat", "missing"},
       "2",
       kMenu + Ar1Echo("ar1") + NotCreated("ar1.EKA") + kSecondEcho + NotCreated("second.EKA"),
       {},
       "polydiv: missing/ar1.EKA: No such file or directory\n"
       "polydiv: missing/second.EKA: No such file or directory\n",
       {},
       73},
      {"OUTDIR x: is a directory like any other",
       {{"ar1.dat", kAr1}, {"x:/", ""}},
       {"--choice=2", "ar1.dat", "x:"},
       "",
       kMenu + Ar1Echo("ar1") + EurekaLine("ar1"),
       {{"x:/ar1.EKA", EkaNamed("ar1")}}},
      {"two blocks of one name: the later does not replace the earlier's files",
       {{"versions.dat", Ar1Named("model.v1") + Ar1Named("model.v2")}},
       {"versions.dat"},
       "2",
       kMenu + Ar1Echo("model.v1") + EurekaLine("model") + Ar1Echo("model.v2") +
           NotCreated("model.EKA"),
       {{"model.EKA", EkaNamed("model")}},
       "polydiv: model.EKA: was written earlier in this run; not replaced\n",
       {},
       73},
      {"a name empty before its first point is refused, and the run goes on",
       {{"empty.dat",
         Ar1Named(".hidden") + Ar1Named(".") + Ar1Named("../model") + Ar1Named("a/../b") + kSecond},
        {"out/", ""},
        {"out/a/", ""}},
       {"empty.dat", "out"},
       "3",
       kMenu + Ar1Echo(".hidden") + NotCreated(".PRN") + NotCreated(".EKA") + Ar1Echo(".") +
           NotCreated(".PRN") + NotCreated(".EKA") + Ar1Echo("../model") + NotCreated(".PRN") +
           NotCreated(".EKA") + Ar1Echo("a/../b") + NotCreated("a/.PRN") + NotCreated("a/.EKA") +
           kSecondEcho + SecondListing() + EurekaLine("second"),
       {{"out/second.PRN", SecondPrn()}, {"out/second.EKA", kSecondEka}},
       [] {
         std::string lines;
         for (const char* path : {"out/.PRN", "out/.EKA", "out/.PRN", "out/.EKA", "out/.PRN",
                                  "out/.EKA", "out/a/.PRN", "out/a/.EKA"}) {
           lines += std::string("polydiv: ") + path +
                    ": the name is empty before its \".\"; not created\n";
         }
         return lines;
       }(),
       {"", "", "", "", "second"},
       73},
      {"no output replaces the data file",
       {{"ar1.EKA", kAr1}},
       {"ar1.EKA"},
       "2",
       kMenu + Ar1Echo("ar1") + NotCreated("ar1.EKA"),
       {},
       "polydiv: ar1.EKA: is the data file of this run; not replaced\n",
       {},
       73},
      {"a D without a power series, after a file not created: 73 decides",
       {{"taken.dat", taken + z}, {"out/", ""}, {"out/taken.PRN/", ""}},
       {"taken.dat", "out"},
       "3",
       kMenu + Ar1Echo("taken") + NotCreated("taken.PRN") + EurekaLine("taken") + z_echo +
           NoSeries("z") + EurekaLine("z"),
       {{"out/taken.EKA", EkaNamed("taken")}, {"out/z.EKA", EkaOfZeroAnd("z", "1.0000000000E+00")}},
       "polydiv: out/taken.PRN: Is a directory\n"
       "polydiv: taken.dat:6: z: no power series (D[0] = 0); out/z.PRN not created\n",
       {"taken"},
       73},
      {"a D without a power series first: 65 decides, the run goes on",
       {{"noseries.dat", z + taken}, {"out/", ""}, {"out/taken.PRN/", ""}},
       {"--choice=1", "noseries.dat", "out"},
       "",
       kMenu + z_echo + NoSeries("z") + Ar1Echo("taken") + NotCreated("taken.PRN"),
       {},
       "polydiv: noseries.dat:2: z: no power series (D[0] = 0); out/z.PRN not created\n"
       "polydiv: out/taken.PRN: Is a directory\n",
       {"taken"},
       65},
      {"a file not created, then a bad number: 73 decides",
       {{"thenbad.dat", taken + "#N= x1-2\r\n"}, {"out/", ""}, {"out/taken.PRN/", ""}},
       {"thenbad.dat", "out"},
       "1",
       kMenu + Ar1Echo("taken") + NotCreated("taken.PRN") + "#N= x1-2\nFejl i inddata tal:1-2\n",
       {},
       "polydiv: out/taken.PRN: Is a directory\npolydiv: thenbad.dat:5: bad number 1-2\n",
       {"taken"},
       73},
      ZerosRun("a D without a power series: no .PRN, no listing, no plot, 65", "1"),
      ZerosRun("a D without a power series: its .EKA as usual", "2"),
      ZerosRun("a D without a power series: the .EKA files of every block", "3"),
      {"without graphics the run ends after the .PRN file, at a control key",
       {{"two.dat", kAr1 + kSecond}, {"out/", ""}},
       {"two.dat", "out"},
       "3abc\r",
       kMenu + Ar1Echo("ar1") + Ar1Listing("ar1") + kNoGraphics,
       {{"out/ar1.PRN", kPrn}},
       "",
       {},
       1,
       false},
      {"a .PRN file that cannot be written is runtime error 101 after its listing",
       {{"ar1.dat", kAr1}, {"out/", ""}},
       {"ar1.dat", "out"},
       "1",
       kMenu + Ar1Echo("ar1") + Ar1Listing("ar1").substr(0, Ar1Listing("ar1").rfind("Tal til")) +
           "Runtime error 101 at WriteSpreadsheetFile.\n",
       {},
       "polydiv: out/ar1.PRN: No space left on device\n"
       "polydiv: ar1.dat:3: ar1: stopped by runtime error 101 at WriteSpreadsheetFile\n",
       {},
       101,
       true,
       "out/ar1.PRN"},
      {"--csv: a table that cannot be written is runtime error 101 after the .PRN file",
       {{"ar1.dat", kAr1}, {"out/", ""}},
       {"--csv", "--terms=3", "ar1.dat", "out"},
       "1",
       kMenu + Ar1Echo("ar1") + kAr1FourListing + "Runtime error 101 at WriteTableFile.\n",
       {{"out/ar1.PRN", kAr1FourPrn}},
       "polydiv: out/ar1.csv: No space left on device\n"
       "polydiv: ar1.dat:3: ar1: stopped by runtime error 101 at WriteTableFile\n",
       {},
       101,
       true,
       "out/ar1.csv"},
      {"a .EKA file that cannot be written is runtime error 101; the run ends",
       {{"two.dat", kAr1 + kSecond}, {"out/", ""}},
       {"two.dat", "out"},
       "2",
       kMenu + Ar1Echo("ar1") + "Runtime error 101 at WriteEurekaFile.\n",
       {},
       "polydiv: out/ar1.EKA: No space left on device\n"
       "polydiv: two.dat:3: ar1: stopped by runtime error 101 at WriteEurekaFile\n",
       {},
       101,
       true,
       "out/ar1.EKA"},
      {"--terms=3: four terms in the .PRN file and the listing, the plot as ever",
       {{"ar1.dat", kAr1}, {"out/", ""}},
       {"--terms=3", "--choice=3", "ar1.dat", "out"},
       "",
       kMenu + Ar1Echo("ar1") + kAr1FourListing + EurekaLine("ar1"),
       {{"out/ar1.PRN", kAr1FourPrn}, {"out/ar1.EKA", EkaNamed("ar1")}},
       "",
       {"ar1"}},
      {"--terms 1000: lags of four digits; from t129 on below the smallest Real",
       {{"ar1.dat", kAr1}},
       {"--terms", "1000", "--choice=1", "ar1.dat"},
       "",
       kMenu + Ar1Echo("ar1") + Ar1ThousandListing(),
       {{"ar1.PRN",
         [] {
           std::string prn = kPrn;
           // 2^-41 .. 2^-128 as the file writes them, then zeros.
           for (int k = 41; k <= 1000; ++k) {
             prn += std::string(k <= 128 ? FormatScientific(std::ldexp(1.0, -k), 17).view()
                                         : " 0.0000000000E+00") +
                    "\r\n";
           }
           return prn;
         }()}},
       "",
       {"ar1"}},
      {"--csv: the table beside the .PRN file, named once it is complete",
       {{"ar1.dat", kAr1}, {"out/", ""}},
       {"--choice=1", "--csv", "--terms=3", "ar1.dat", "out"},
       "",
       kMenu + Ar1Echo("ar1") + kAr1FourListing + kAr1TableLine,
       {{"out/ar1.PRN", kAr1FourPrn}, {"out/ar1.csv", kAr1FourTable}},
       "",
       {"ar1"}},
      {"--csv without the .PRN file (menu key 2) writes no table",
       {{"ar1.dat", kAr1}},
       {"--csv", "--choice=2", "ar1.dat"},
       "",
       kMenu + Ar1Echo("ar1") + EurekaLine("ar1"),
       {{"ar1.EKA", EkaNamed("ar1")}}},
      {"--csv: a table that cannot be created is reported, the .PRN file written",
       {{"ar1.dat", kAr1}, {"out/", ""}, {"out/ar1.csv/", ""}},
       {"--csv", "--terms=3", "ar1.dat", "out"},
       "3",
       kMenu + Ar1Echo("ar1") + "Fil \x86" + "bnet: ar1.PRN\n" + NotCreated("ar1.csv") +
           kAr1FourListing.substr(kAr1FourListing.find("B^ 0")) + EurekaLine("ar1"),
       {{"out/ar1.PRN", kAr1FourPrn}, {"out/ar1.EKA", EkaNamed("ar1")}},
       "polydiv: out/ar1.csv: Is a directory\n",
       {"ar1"},
       73},
      {"--csv: the table does not replace a data file of its name",
       {{"ar1.csv", kAr1}},
       {"--csv", "--terms=3", "--choice=1", "ar1.csv"},
       "",
       kMenu + Ar1Echo("ar1") + "Fil \x86" + "bnet: ar1.PRN\n" + NotCreated("ar1.csv") +
           kAr1FourListing.substr(kAr1FourListing.find("B^ 0")),
       {{"ar1.PRN", kAr1FourPrn}},
       "polydiv: ar1.csv: is the data file of this run; not replaced\n",
       {"ar1"},
       73},
      {"--csv: a .PRN file that cannot be created leaves the table",
       {{"ar1.dat", kAr1}, {"ar1.PRN/", ""}},
       {"--csv", "--terms=3", "--choice=1", "ar1.dat"},
       "",
       kMenu + Ar1Echo("ar1") + NotCreated("ar1.PRN") + kAr1TableLine,
       {{"ar1.csv", kAr1FourTable}},
       "polydiv: ar1.PRN: Is a directory\n",
       {"ar1"},
       73},
      {"--terms=70: a term beyond the 41st out of range is runtime error 205 at it",
       {{"far.dat", kFar}},
       {"--terms=70", "--csv", "--choice=1", "far.dat"},
       "",
       kMenu + FarTranscript(),
       {},
       "polydiv: far.dat:3: far: term 66 grows beyond 1.7E+38\n",
       {},
       205},
      {"without --terms the same series is 41 terms and a plot",
       {{"far.dat", kFar}},
       {"--choice=1", "far.dat"},
       "",
       [] {
         std::string text = kMenu + FarTranscript();
         text.resize(text.find("B^41"));
         return text + "Tal til regneark ligger i fil: far.PRN\n";
       }(),
       {{"far.PRN",
         [] {
           std::string prn;
           for (int k = 0; k <= 40; ++k) {
             prn += " 1.0000000000E" + std::string(k < 28 ? "-" : "+") +
                    (std::abs(k - 28) < 10 ? "0" : "") + std::to_string(std::abs(k - 28)) + "\r\n";
           }
           return prn;
         }()}},
       "",
       {"far"}},
      {"without graphics the end of input ends the wait",
       {{"ar1.dat", kAr1}, {"out/", ""}},
       {"ar1.dat", "out"},
       "3",
       kMenu + Ar1Echo("ar1") + Ar1Listing("ar1") + kNoGraphics,
       {{"out/ar1.PRN", kPrn}},
       "",
       {},
       1,
       false},
  };
}

// The picture names a run showed, in order.
std::vector<std::string> Pictures(const RecordingDevice& device) {
  std::vector<std::string> names;
  for (const std::string& call : device.calls()) {
    if (call.starts_with("ShowPicture(\"")) names.push_back(call.substr(13, call.size() - 15));
  }
  return names;
}

// What a run showed, wrote and ended with.
struct Ending {
  int exit_code = -1;
  std::string transcript;
  std::string failures;
  std::vector<std::string> pictures;
  Files written;
};

Ending RunDialogue(const Dialogue& d) {
  MemoryFileSystem files;
  for (const auto& [path, bytes] : d.before) {
    if (path.ends_with('/')) {
      files.directories().insert(path.substr(0, path.size() - 1));
    } else {
      files.files()[path] = bytes;
    }
  }
  if (!d.full_disk.empty()) files.failing_writes()[d.full_disk] = ENOSPC;
  StringConsole console(d.keys);
  PlotWindow window;
  window.Init();
  RecordingDevice device(d.graphics);
  const PlotStep plot = [&](const PlotInput& input, Console& plot_console) {
    PlotResult(input, plot_console, window, device);
  };
  const CommandLine line = ParseCommandLine(d.command_line);
  EXPECT_EQ(line.action, CommandLine::Action::kRun);

  Ending ending;
  ending.exit_code = RunProgram(line, console, files, plot);
  ending.transcript = console.output();
  ending.failures = console.failures();
  ending.pictures = Pictures(device);
  for (const auto& [path, bytes] : files.files()) {
    const auto before = d.before.find(path);
    if (before == d.before.end() || before->second != bytes) ending.written[path] = bytes;
  }
  return ending;
}

TEST(RunProgram, Dialogues) {
  for (const Dialogue& d : Dialogues()) {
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
  const char* what;
  std::string data;  // m.dat
  std::string key;   // the menu key, as --choice
  std::string transcript;
  std::string failures;  // standard error
  int exit_code = 0;
};

// The console's lines of a block of `lines` whose summary is `summary`.
std::string Echoed(const std::string& lines, const std::string& summary) {
  return lines + summary + "Efter Hentdata\n";
}

// The warning about `written` at `line` of m.dat, a directive not in capitals.
std::string NotInCapitals(int line, const std::string& written, const std::string& directive) {
  return "polydiv: m.dat:" + std::to_string(line) + ": warning: \"" + written +
         "\" is read as plain text, not as a directive: directives are written in capitals, \"" +
         directive + "\"\n";
}

// 1/(1 - 10B): the terms 10^k, of which t38 leaves the range of Real.
std::string ExplodingListing() {
  std::string listing =
      "Fil \x86"
      "bnet: explode.PRN\n";
  for (int k = 0; k < 38; ++k) {
    listing += (k < 10 ? "B^ " : "B^") + std::to_string(k) + " 1" +
               std::string(static_cast<std::size_t>(k), '0') + ".0000000\n";
  }
  return listing + "Runtime error 205 at SeriesTerm.\n";
}

std::vector<Mistake> Mistakes() {
  const std::string w = "polydiv: m.dat:";
  std::string thirty = "#N=";
  for (int i = 0; i < 30; ++i) thirty += " 1";
  return {
      {"a decimal comma is two numbers", "#OUTPUT=m\r\n#N= 1\r\n#D= 1 -0,5\r\n#RUN\r\n", "2",
       kMenu +
           Echoed("#OUTPUT=m\n#N= 1\n#D= 1 -0,5\n#RUN\n",
                  "max N:0 max D:2\nN: 1.00000\nD: 1.00000 0.00000 5.00000\n") +
           EurekaLine("m"),
       w + "3: warning: \"-0,5\" reads as the numbers -0 and 5; the decimal mark is \".\", as "
           "in -0.5\n"},
      {"an exponent is two numbers", "#OUTPUT=m\r\n#N= 1\r\n#D= 1 -1e-3\r\n#RUN\r\n", "2",
       kMenu +
           Echoed("#OUTPUT=m\n#N= 1\n#D= 1 -1e-3\n#RUN\n",
                  "max N:0 max D:2\nN: 1.00000\nD: 1.00000-1.00000-3.00000\n") +
           EurekaLine("m"),
       w + "3: warning: \"-1e-3\" reads as the numbers -1 and -3; there is no exponent "
           "notation: write -0.001\n"},
      {"a comment after the numbers gives them one more",
       "#OUTPUT=m\r\n#N= 1\r\n#D= 1 -0.5 ; phi=0.5\r\n#RUN\r\n", "2",
       kMenu +
           Echoed("#OUTPUT=m\n#N= 1\n#D= 1 -0.5 ; phi=0.5\n#RUN\n",
                  "max N:0 max D:2\nN: 1.00000\nD: 1.00000-0.50000 0.50000\n") +
           EurekaLine("m"),
       w + "3: warning: \"; phi=0.5\" after the numbers is read as coefficients too, from 0.5 "
           "for B^2 on; put a comment on a line of its own\n"},
      {"without #N= every term is 0", "#OUTPUT=m\r\n#D= 1 -0.5\r\n#RUN\r\n", "1",
       kMenu +
           Echoed("#OUTPUT=m\n#D= 1 -0.5\n#RUN\n", "max N:-1 max D:1\nN:\nD: 1.00000-0.50000\n") +
           OneTermListing("m", "0.0000000"),
       w + "1: warning: the block has no #N= line with a number, so N is 0 and every term is 0; "
           "write #N= 1 for N(B) = 1\n"},
      {"directives in lower and mixed case are text",
       "#OUTPUT=m\r\n#n= 1\r\n#D= 1 -0.5\r\n#Run\r\n", "2",
       kMenu +
           Echoed("#OUTPUT=m\n#n= 1\n#D= 1 -0.5\n#Run\n",
                  "max N:-1 max D:1\nN:\nD: 1.00000-0.50000\n") +
           "Ingen behandling\n",
       NotInCapitals(2, "#n=", "#N=") + NotInCapitals(4, "#Run", "#RUN") + w +
           "1: warning: " + NotProcessed("no #RUN line at its end")},
      {"a file of directives in lower case holds none",
       "#output=m\r\n#n= 1\r\n#d= 1 -0.5\r\n#run\r\n", "2",
       kMenu + Echoed("#output=m\n#n= 1\n#d= 1 -0.5\n#run\n", "max N:-1 max D:-1\nN:\nD:\n") +
           "Ingen behandling\n",
       NotInCapitals(1, "#output=", "#OUTPUT=") + NotInCapitals(2, "#n=", "#N=") +
           NotInCapitals(3, "#d=", "#D=") + NotInCapitals(4, "#run", "#RUN") +
           "polydiv: m.dat: warning: no directive in the file (#OUTPUT=, #N=, #D=, #RUN), so "
           "it holds no model; see man polydiv\n"},
      {"a block without #RUN", "#OUTPUT=m\r\n#N= 1\r\n#D= 1 -0.5\r\n", "3",
       kMenu +
           Echoed("#OUTPUT=m\n#N= 1\n#D= 1 -0.5\n",
                  "max N:0 max D:1\nN: 1.00000\nD: 1.00000-0.50000\n") +
           "Ingen behandling\n",
       w + "1: warning: " + NotProcessed("no #RUN line at its end")},
      {"#RUN on a #D= line is not seen", "#OUTPUT=m\r\n#N= 1\r\n#D= 1 -0.5 #RUN\r\n", "2",
       kMenu +
           Echoed("#OUTPUT=m\n#N= 1\n#D= 1 -0.5 #RUN\n",
                  "max N:0 max D:1\nN: 1.00000\nD: 1.00000-0.50000\n") +
           "Ingen behandling\n",
       w +
           "3: warning: \"#RUN\" on a #D= line is not seen, so the block goes on: the numbers "
           "take the whole line; put #RUN on a line of its own\n" +
           w + "1: warning: " + NotProcessed("no #RUN line at its end")},
      {"a second #D= line replaces the first",
       "#OUTPUT=m\r\n#N= 1\r\n#D= 1 -1.2\r\n#D= 0.5\r\n#RUN\r\n", "2",
       kMenu +
           Echoed("#OUTPUT=m\n#N= 1\n#D= 1 -1.2\n#D= 0.5\n#RUN\n",
                  "max N:0 max D:0\nN: 1.00000\nD: 0.50000\n") +
           EurekaLine("m"),
       w + "4: warning: a second #D= line in the block replaces the #D= of line 3, which is not "
           "used; one #D= line holds all the coefficients, up to 21\n"},
      {"a second directive on a line is not seen", "#OUTPUT=m\r\n#N= 1 #D= 1 -0.5\r\n#RUN\r\n", "2",
       kMenu +
           Echoed("#OUTPUT=m\n#N= 1 #D= 1 -0.5\n#RUN\n",
                  "max N:2 max D:-1\nN: 1.00000 1.00000-0.50000\nD:\n") +
           EurekaLine("m"),
       w + "2: warning: \"#D=\" is not seen: a line counts only one directive, here \"#N=\"; put "
           "each directive on a line of its own\n"},
      {"an empty data file", "", "3", kMenu, "polydiv: m.dat: warning: " + kEmptyFile},
      {"a file of comma-separated values", "model,n0,d0,d1\r\nar1,1,1,-0.5\r\n", "3",
       kMenu + Echoed("model,n0,d0,d1\nar1,1,1,-0.5\n", "max N:-1 max D:-1\nN:\nD:\n") +
           "Ingen behandling\n",
       "polydiv: m.dat: warning: no directive in the file (#OUTPUT=, #N=, #D=, #RUN), so it "
       "holds no model; it looks like comma-separated values, but a model is a block of "
       "#OUTPUT=, #N=, #D= and #RUN lines; see man polydiv\n"},
      {"a series that grows beyond the range names its model and term",
       "#OUTPUT=explode\r\n#N= 1\r\n#D= 1 -10\r\n#RUN\r\n", "1",
       kMenu +
           Echoed("#OUTPUT=explode\n#N= 1\n#D= 1 -10\n#RUN\n",
                  "max N:0 max D:1\nN: 1.00000\nD: 1.00000-10.00000\n") +
           ExplodingListing(),
       w + "3: explode: term 38 grows beyond 1.7E+38\n", 205},
      {"30 numbers on a line", "#OUTPUT=wide\r\n" + thirty + "\r\n", "2",
       kMenu + "#OUTPUT=wide\n" + thirty + "\nFejl i inddata: mere end 21 tal p\x86 linjen\n",
       w + "2: wide: more than 21 numbers on a line\n", 65},
      {"what reads as meant is silent",
       "; 2 models, 0,5 and 1e-3 in a comment\r\n#OUTPUT=m\r\n#TEKST1=phi = 0,5; 1e-3\r\n"
       "#N= 1\r\n#D= 1,-0.5\r\n#RUN\r\n; the end, version 2\r\n\r\n",
       "2",
       kMenu +
           Echoed("; 2 models, 0,5 and 1e-3 in a comment\n#OUTPUT=m\n#TEKST1=phi = 0,5; "
                  "1e-3\n#N= 1\n#D= 1,-0.5\n#RUN\n",
                  "max N:0 max D:1\nN: 1.00000\nD: 1.00000-0.50000\n") +
           EurekaLine("m") + Echoed("; the end, version 2\n\n", "max N:-1 max D:-1\nN:\nD:\n") +
           "Ingen behandling\n",
       ""},
  };
}

Ending RunMistake(const Mistake& m, bool strict) {
  std::vector<std::string_view> command_line = {"m.dat"};
  const std::string choice = "--choice=" + m.key;
  command_line.insert(command_line.begin(), choice);
  if (strict) command_line.insert(command_line.begin(), "--strict");
  return RunDialogue({m.what, {{"m.dat", m.data}}, command_line});
}

TEST(RunProgram, MistakesAreReadAsAlwaysAndToldOnStandardError) {
  for (const Mistake& m : Mistakes()) {
    SCOPED_TRACE(m.what);
    const Ending ending = RunMistake(m, false);
    EXPECT_EQ(ending.exit_code, m.exit_code);
    EXPECT_EQ(ending.transcript, m.transcript);
    EXPECT_EQ(ending.failures, m.failures);

    // --strict: the first warning is an error and the run ends there.
    const Ending strict = RunMistake(m, true);
    const std::string first = m.failures.substr(0, m.failures.find('\n') + 1);
    const std::size_t warning = first.find(": warning: ");
    if (warning == std::string::npos) {
      EXPECT_EQ(strict.exit_code, ending.exit_code);
      EXPECT_EQ(strict.transcript, ending.transcript);
      EXPECT_EQ(strict.failures, ending.failures);
      continue;
    }
    EXPECT_EQ(strict.exit_code, 65);
    EXPECT_EQ(strict.failures, first.substr(0, warning) + ": error: " +
                                   first.substr(warning + 11, first.size() - warning - 12) +
                                   " [--strict]\n");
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
      {kAr1 + "#OUTPUT=m\r\n#D= 1 -0,5\r\n#RUN\r\n",
       kMenu + Ar1Echo("ar1") + EurekaLine("ar1") + "#OUTPUT=m\n#D= 1 -0,5\n",
       {{"ar1.EKA", EkaNamed("ar1")}}},
      {kAr1 + "#OUTPUT=m\r\n#D= 1\r\n",
       kMenu + Ar1Echo("ar1") + EurekaLine("ar1") +
           "#OUTPUT=m\n#D= 1\nmax N:-1 max D:0\nN:\nD: 1.00000\nEfter Hentdata\n"
           "Ingen behandling\n",
       {{"ar1.EKA", EkaNamed("ar1")}}},
  };
  for (const auto& c : cases) {
    const Ending ending =
        RunDialogue({"", {{"m.dat", c.data}}, {"--strict", "--choice=2", "m.dat"}});
    EXPECT_EQ(ending.exit_code, 65);
    EXPECT_EQ(ending.transcript, c.transcript);
    EXPECT_EQ(ending.written, c.written);
  }
}

// Standard input is "<stdin>" in the lines about its contents.
TEST(RunProgram, DataFromStandardInputIsNamedStdin) {
  const Ending ending = RunDialogue({"", {}, {"--choice=2", "-"}, "#OUTPUT=m\r\n#D= 1,5\r\n"});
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
  for (int i = 0; i < 256; ++i) binary += static_cast<char>(i);
  const struct {
    std::string data;
    int exit_code;
    std::string transcript_end;
  } cases[] = {
      {binary + binary + "\r\n#RUN", 0, "Efter Hentdata\nIngen behandling\n"},
      {"#OUTPUT=long\r\n#N=1 " + std::string(10'000'000, '5') + "\r\n", 65,
       // The whole run as the line's 255 bytes hold it.
       "Fejl i inddata tal:" + std::string(250, '5') + "\n"},
      {"#TEKST1=" + std::string(10'000'000, 'x') + "\r\n#RUN\r\n", 0,
       kMenu + "#TEKST1=" + std::string(247, 'x') +
           "\n#RUN\nmax N:-1 max D:-1\nN:\nD:\nEfter Hentdata\nIngen behandling\n"},
  };
  for (const auto& c : cases) {
    const Ending ending = RunDialogue({"", {{"data.dat", c.data}}, {"data.dat"}, "3"});
    EXPECT_EQ(ending.exit_code, c.exit_code) << c.transcript_end;
    EXPECT_TRUE(ending.transcript.ends_with(c.transcript_end)) << c.transcript_end;
    EXPECT_TRUE(ending.written.empty());
  }
}

}  // namespace
}  // namespace polydiv
