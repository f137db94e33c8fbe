/* baseline CHOICE DATAFILE OUTDIR: the floor polydiv is measured against.
 *
 * It writes the same output files as polydiv with the same menu choice ("1"
 * .PRN, "2" .EKA, "3" both) and, to standard output, the same console
 * transcript that polydiv writes to a pipe, byte for byte. It does the least
 * work that takes: the data file mapped into memory, the directives found by
 * plain search, the series by the same division, the digits of every number
 * by printf, each file created, written in one call and closed, the console
 * gathered in one buffer and written in large blocks. No plot, no checks:
 * whatever polydiv spends beyond this is the price of its care. */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

enum { kTerms = 41, kMaxCoefficients = 21, kMaxSignificant = 11, kConsoleBlock = 64 * 1024 };

struct Block {
  char name[65];
  char text1[81];
  char text2[81];
  double n[kMaxCoefficients];
  double d[kMaxCoefficients];
  int max_n, max_d;
  int run_seen;
};

/* The console: bytes gather here and go out in blocks. */
static char console[kConsoleBlock + 4096];
static size_t console_size;

static void ConsoleFlush(void) {
  size_t done = 0;
  while (done < console_size) {
    ssize_t n = write(STDOUT_FILENO, console + done, console_size - done);
    if (n <= 0) break;
    done += (size_t)n;
  }
  console_size = 0;
}

static void ConsoleWrite(const char* text, size_t size) {
  if (console_size + size > sizeof console) ConsoleFlush();
  if (size > sizeof console) size = sizeof console;
  memcpy(console + console_size, text, size);
  console_size += size;
  if (console_size >= kConsoleBlock) ConsoleFlush();
}

static void ConsoleText(const char* text) { ConsoleWrite(text, strlen(text)); }

/* The digits of a magnitude as polydiv shows them: printf's 17 correctly
 * rounded significant digits, then kept to k digits with ties away from zero
 * on the shortest digits that read back as the same double. The two roundings
 * differ only where the shortest digits end in a 5 at digit k + 1; printf's
 * digits then read ...4999..., and the 5 is tried. */
struct Digits {
  char d[24];
  int count;
  int exponent;
};

static char DigitAt(const struct Digits* g, int i) {
  return i >= 1 && i <= g->count ? g->d[i - 1] : '0';
}

static struct Digits ExactDigits(double magnitude) {
  struct Digits g;
  g.count = 0;
  g.exponent = 0;
  if (magnitude == 0.0) return g;
  char text[40];
  snprintf(text, sizeof text, "%.16e", magnitude);
  g.d[0] = text[0];
  memcpy(g.d + 1, text + 2, 16);
  g.count = 17;
  g.exponent = atoi(text + 19);
  return g;
}

static int ShortestIsTie(const struct Digits* g, int k, double magnitude) {
  if (DigitAt(g, k + 1) != '4') return 0;
  for (int i = k + 2; i <= 15; ++i) {
    if (DigitAt(g, i) != '9') return 0;
  }
  char text[40];
  snprintf(text, sizeof text, "%.*s5e%d", k, g->d, g->exponent - k);
  return strtod(text, NULL) == magnitude;
}

/* The same carry as the program's rounding, written again on purpose: the
 * floor shares no code with what it measures. */
static struct Digits RoundDigits(const struct Digits* in, int k, double magnitude) {
  struct Digits out;
  out.count = 0;
  out.exponent = in->exponent;
  if (in->count == 0) return out;
  for (int i = 1; i <= k; ++i) out.d[out.count++] = DigitAt(in, i);
  if (DigitAt(in, k + 1) < '5' && !ShortestIsTie(in, k, magnitude)) return out;
  int i = k - 1;
  for (; i >= 0 && out.d[i] == '9'; --i) out.d[i] = '0';
  if (i >= 0) {
    ++out.d[i];
  } else {
    out.d[0] = '1';
    if (out.count < 1) out.count = 1;
    ++out.exponent;
  }
  return out;
}

/* Right-justifies text[0..size) in width at to; returns the length. */
static size_t Justify(char* to, const char* text, size_t size, size_t width) {
  size_t pad = width > size ? width - size : 0;
  memset(to, ' ', pad);
  memcpy(to + pad, text, size);
  return pad + size;
}

/* " 1.2345678901E+00": the 17-character scientific form. */
static size_t Scientific(char* to, double v) {
  double magnitude = v < 0 ? -v : v;
  struct Digits exact = ExactDigits(magnitude);
  struct Digits g = RoundDigits(&exact, kMaxSignificant, magnitude);
  size_t n = 0;
  to[n++] = v < 0 ? '-' : ' ';
  to[n++] = DigitAt(&g, 1);
  to[n++] = '.';
  for (int i = 2; i <= kMaxSignificant; ++i) to[n++] = DigitAt(&g, i);
  to[n++] = 'E';
  int e = g.exponent;
  to[n++] = e < 0 ? '-' : '+';
  if (e < 0) e = -e;
  if (e >= 100) to[n++] = (char)('0' + e / 100);
  to[n++] = (char)('0' + e / 10 % 10);
  to[n++] = (char)('0' + e % 10);
  return n;
}

/* The fixed form with `decimals` decimals, right-justified in width. */
static size_t Fixed(char* to, double v, size_t width, int decimals) {
  double magnitude = v < 0 ? -v : v;
  struct Digits exact = ExactDigits(magnitude);
  int k = exact.exponent + 1 + decimals;
  if (k > kMaxSignificant) k = kMaxSignificant;
  struct Digits g;
  if (k < 0) {
    g.count = 0;
  } else {
    g = RoundDigits(&exact, k, magnitude);
  }
  if (g.count == 0) g.exponent = 0;
  int e = g.exponent;
  char text[64];
  size_t n = 0;
  if (v < 0) text[n++] = '-';
  if (e >= 0) {
    for (int i = 1; i <= e + 1; ++i) text[n++] = DigitAt(&g, i);
  } else {
    text[n++] = '0';
  }
  if (decimals > 0) {
    text[n++] = '.';
    for (int j = 1; j <= decimals; ++j) text[n++] = DigitAt(&g, e + 1 + j);
  }
  return Justify(to, text, n, width);
}

static const char* FindIn(const char* line, size_t size, const char* word) {
  size_t w = strlen(word);
  for (size_t i = 0; i + w <= size; ++i) {
    if (memcmp(line + i, word, w) == 0) return line + i + w;
  }
  return NULL;
}

static void CopyText(char* to, size_t capacity, const char* from, const char* end) {
  size_t n = (size_t)(end - from);
  if (n > capacity - 1) n = capacity - 1;
  memcpy(to, from, n);
  to[n] = '\0';
}

static int IsNumberChar(char c) {
  return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

static int ReadNumbers(const char* p, const char* end, double* a) {
  int count = 0;
  char number[64];
  memset(a, 0, sizeof(double) * kMaxCoefficients);
  while (p < end && count < kMaxCoefficients) {
    if (!IsNumberChar(*p)) {
      ++p;
      continue;
    }
    size_t n = 0;
    while (p < end && IsNumberChar(*p)) {
      if (n < sizeof number - 1) number[n++] = *p;
      ++p;
    }
    number[n] = '\0';
    a[count++] = strtod(number, NULL);
  }
  return count - 1;
}

/* polydiv's reals keep their range, 2.9E-39 to 1.7E+38: a magnitude
 * below its smallest one is 0. */
static double InRange(double v) {
  return v < 2.9387358770557188e-39 && v > -2.9387358770557188e-39 ? 0.0 : v;
}

static void WriteWhole(const char* dir, const char* name, const char* bytes, size_t size) {
  char path[256];
  snprintf(path, sizeof path, "%s/%s", dir, name);
  int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (fd < 0) return;
  ssize_t written = write(fd, bytes, size);
  (void)written;
  close(fd);
}

static void WritePrn(const struct Block* b, const char* dir) {
  char text[kTerms * 19];
  char listing[kTerms * 32];
  char name[72];
  double remainder[kMaxCoefficients];
  int degree = b->max_n > b->max_d ? b->max_n : b->max_d;
  size_t size = 0, listed = 0;
  snprintf(name, sizeof name, "%s.PRN", b->name);
  ConsoleText(
      "Fil \x86"
      "bnet: ");
  ConsoleText(name);
  ConsoleText("\n");
  memcpy(remainder, b->n, sizeof remainder);
  for (int k = 0; k < kTerms; ++k) {
    double term = b->d[0] == 0.0 ? 0.0 : InRange(remainder[0] / b->d[0]);
    for (int i = 1; i <= degree; ++i) {
      remainder[i - 1] = InRange(remainder[i] - InRange(term * b->d[i]));
    }
    remainder[degree] = 0.0;
    size += Scientific(text + size, term);
    text[size++] = '\r';
    text[size++] = '\n';
    listing[listed++] = 'B';
    listing[listed++] = '^';
    listing[listed++] = (char)(k < 10 ? ' ' : '0' + k / 10);
    listing[listed++] = (char)('0' + k % 10);
    listing[listed++] = ' ';
    listed += Fixed(listing + listed, term, 1, 7);
    listing[listed++] = '\n';
  }
  WriteWhole(dir, name, text, size);
  ConsoleWrite(listing, listed);
  ConsoleText("Tal til regneark ligger i fil: ");
  ConsoleText(name);
  ConsoleText("\n");
}

static void WriteEka(const struct Block* b, const char* dir) {
  char text[2048];
  char name[72];
  snprintf(name, sizeof name, "%s.EKA", b->name);
  size_t size = (size_t)snprintf(text, sizeof text, "; %s\r\n; %s\r\n; fil:%s\r\n\r\n", b->text1,
                                 b->text2, name);
  if (b->max_d > 0) {
    size += (size_t)snprintf(text + size, sizeof text - size, "$ COMPLEX = YES\r\nP(x) := Poly(x");
    for (int j = 0; j <= b->max_d; ++j) {
      text[size++] = ',';
      text[size++] = ' ';
      text[size++] = (char)('a' + j);
    }
    size += (size_t)snprintf(text + size, sizeof text - size, ")\r\n");
    for (int i = 0; i <= b->max_d; ++i) {
      text[size++] = (char)('a' + b->max_d - i);
      memcpy(text + size, " = ", 3);
      size += 3;
      size += Scientific(text + size, b->d[i]);
      text[size++] = '\r';
      text[size++] = '\n';
    }
  } else {
    size += (size_t)snprintf(text + size, sizeof text - size, "0`gradsligning: ");
    size += Scientific(text + size, b->d[0]);
    text[size++] = '\r';
    text[size++] = '\n';
  }
  WriteWhole(dir, name, text, size);
  ConsoleText("Tal til Eureka ligger i fil: ");
  ConsoleText(name);
  ConsoleText("\n");
}

static void ListCoefficients(const char* label, const double* a, int max) {
  char text[kMaxCoefficients * 64 + 4];
  size_t n = strlen(label);
  memcpy(text, label, n);
  for (int i = 0; i <= max; ++i) n += Fixed(text + n, a[i], 8, 5);
  text[n++] = '\n';
  ConsoleWrite(text, n);
}

/* The end of a block: its summary on the console, then its files. */
static void Finish(const struct Block* b, int spreadsheet, int eureka, const char* dir) {
  char text[64];
  int size = snprintf(text, sizeof text, "max N:%d max D:%d\n", b->max_n, b->max_d);
  ConsoleWrite(text, (size_t)size);
  ListCoefficients("N:", b->n, b->max_n);
  ListCoefficients("D:", b->d, b->max_d);
  ConsoleText("Efter Hentdata\n");
  int degree = b->max_n > b->max_d ? b->max_n : b->max_d;
  if (b->name[0] == '\0' || degree < 0 || !b->run_seen) {
    ConsoleText("Ingen behandling\n");
    return;
  }
  if (spreadsheet) WritePrn(b, dir);
  if (eureka) WriteEka(b, dir);
}

static void Clear(struct Block* b) {
  memset(b, 0, sizeof *b);
  b->max_n = b->max_d = -1;
}

int main(int argc, char** argv) {
  if (argc != 4) {
    fputs("usage: baseline CHOICE DATAFILE OUTDIR\n", stderr);
    return 2;
  }
  int spreadsheet = argv[1][0] != '2';
  int eureka = argv[1][0] != '1';
  const char* dir = argv[3];
  int fd = open(argv[2], O_RDONLY);
  struct stat st;
  if (fd < 0 || fstat(fd, &st) != 0) return 1;
  size_t length = (size_t)st.st_size;
  const char* data = length == 0 ? "" : mmap(NULL, length, PROT_READ, MAP_PRIVATE, fd, 0);
  if (data == MAP_FAILED) return 1;

  ConsoleText("Data til Regneark / Eureka / Begge (1/2/3): ");
  struct Block block;
  Clear(&block);
  int open_block = 0;
  const char* end = data + length;
  for (const char* line = data; line < end;) {
    const char* eol = memchr(line, '\n', (size_t)(end - line));
    if (eol == NULL) eol = end;
    const char* stop = eol > line && eol[-1] == '\r' ? eol - 1 : eol;
    size_t size = (size_t)(stop - line);
    ConsoleWrite(line, size);
    ConsoleText("\n");
    open_block = 1;
    const char* rest;
    if ((rest = FindIn(line, size, "#OUTPUT=")) != NULL) {
      CopyText(block.name, sizeof block.name, rest, stop);
    } else if ((rest = FindIn(line, size, "#TEKST1=")) != NULL) {
      CopyText(block.text1, sizeof block.text1, rest, stop);
    } else if ((rest = FindIn(line, size, "#TEKST2=")) != NULL) {
      CopyText(block.text2, sizeof block.text2, rest, stop);
    } else if ((rest = FindIn(line, size, "#N=")) != NULL) {
      block.max_n = ReadNumbers(rest, stop, block.n);
    } else if ((rest = FindIn(line, size, "#D=")) != NULL) {
      block.max_d = ReadNumbers(rest, stop, block.d);
    }
    if (FindIn(line, size, "#RUN") != NULL) {
      block.run_seen = 1;
      Finish(&block, spreadsheet, eureka, dir);
      Clear(&block);
      open_block = 0;
    }
    line = eol + 1;
  }
  if (open_block) Finish(&block, spreadsheet, eureka, dir);
  ConsoleFlush();
  return 0;
}
