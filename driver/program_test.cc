#include "driver/program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

// A series that leaves the range of Real at t2 = 1E+20 * 1E+10.
const std::string kGrow = "#OUTPUT=grow\r\n#N=1\r\n#D=1 -10000000000\r\n#RUN\r\n";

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
        "polydiv: z1.PRN: no power series (D[0] = 0); not created\n"
        "polydiv: z2.PRN: no power series (D[0] = 0); not created\n";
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
       kMenu},
      {"a Ctrl-Z ends the file", {{"ctrlz.dat", "\x1A#OUTPUT=x\r\n"}}, {"ctrlz.dat"}, "3", kMenu},
      {"incomplete blocks are reported and skipped",
       {{"blocks.dat",
         "#OUTPUT=nonum\r\n#N=\r\n#RUN\r\n#N=1\r\n#RUN\r\n#OUTPUT=onlyd\r\n#D=0.5\r\n#RUN\r\n"
         "\r\n; after the last run\r\n"},
        {"out/", ""}},
       {"blocks.dat", "out"},
       "2",
       ReadFile(kGolden + "incomplete.out"),
       {{"out/onlyd.EKA",
         "; \r\n; \r\n; fil:onlyd.EKA\r\n\r\n0`gradsligning:  5.0000000000E-01\r\n"}}},
      {"a bad number ends the run; the files before it stay",
       {{"bad.dat", kAr1 + "#OUTPUT=b\r\n#N=1 1-2\r\n#RUN\r\n"}, {"out/", ""}},
       {"bad.dat", "out"},
       "3",
       road + "#OUTPUT=b\n#N=1 1-2\nFejl i inddata tal:1-2\n",
       {{"out/ar1.PRN", kPrn}, {"out/ar1.EKA", EkaNamed("ar1")}},
       "polydiv: bad.dat: bad number 1-2\n",
       {"ar1"},
       65},
      {"22 numbers on a line end the run",
       {{"wide.dat", wide + "\r\n"}},
       {"wide.dat"},
       "3",
       kMenu + wide + "\nFejl i inddata: mere end 21 tal p\x86 linjen\n",
       {},
       "polydiv: wide.dat: more than 21 numbers on a line\n",
       {},
       65},
      {"a number run of 41 characters is a bad number, shown whole",
       {{"long.dat", "#OUTPUT=zero\r\n#N= " + long_run + "\r\n#D= 1\r\n#RUN\r\n"}},
       {"long.dat"},
       "3",
       kMenu + "#OUTPUT=zero\n#N= " + long_run + "\nFejl i inddata tal:" + long_run + "\n",
       {},
       "polydiv: long.dat: bad number " + long_run + "\n",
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
       "",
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
       "polydiv: out/z.PRN: no power series (D[0] = 0); not created\n",
       {"taken"},
       73},
      {"a D without a power series first: 65 decides, the run goes on",
       {{"noseries.dat", z + taken}, {"out/", ""}, {"out/taken.PRN/", ""}},
       {"--choice=1", "noseries.dat", "out"},
       "",
       kMenu + z_echo + NoSeries("z") + Ar1Echo("taken") + NotCreated("taken.PRN"),
       {},
       "polydiv: out/z.PRN: no power series (D[0] = 0); not created\n"
       "polydiv: out/taken.PRN: Is a directory\n",
       {"taken"},
       65},
      {"a file not created, then a bad number: 73 decides",
       {{"thenbad.dat", taken + "#N= x1-2\r\n"}, {"out/", ""}, {"out/taken.PRN/", ""}},
       {"thenbad.dat", "out"},
       "1",
       kMenu + Ar1Echo("taken") + NotCreated("taken.PRN") + "#N= x1-2\nFejl i inddata tal:1-2\n",
       {},
       "polydiv: out/taken.PRN: Is a directory\npolydiv: thenbad.dat: bad number 1-2\n",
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
       "polydiv: out/ar1.PRN: No space left on device\n",
       {},
       101,
       true,
       "out/ar1.PRN"},
      {"a .EKA file that cannot be written is runtime error 101; the run ends",
       {{"two.dat", kAr1 + kSecond}, {"out/", ""}},
       {"two.dat", "out"},
       "2",
       kMenu + Ar1Echo("ar1") + "Runtime error 101 at WriteEurekaFile.\n",
       {},
       "polydiv: out/ar1.EKA: No space left on device\n",
       {},
       101,
       true,
       "out/ar1.EKA"},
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
  ending.exit_code = RunProgram(line.arguments, line.choice, console, files, plot);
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
