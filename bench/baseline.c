/* baseline CHOICE DATAFILE OUTDIR: the floor polydiv is measured against.
 *
 * It writes the same output files as polydiv with the same menu choice ("1"
 * .PRN, "2" .EKA, "3" both) and does the least work that takes: the data file
 * mapped into memory, the directives found by plain search, the series by the
 * same division, the numbers by printf, and each file created, written in one
 * call and closed. No console, no plot, no checks: whatever polydiv spends
 * beyond this is the price of its dialogue and its care. */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

enum { kTerms = 41, kMaxCoefficients = 21 };

struct Block {
  char name[65];
  char text1[81];
  char text2[81];
  double n[kMaxCoefficients];
  double d[kMaxCoefficients];
  int max_n, max_d;
};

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

static void WriteWhole(const char* dir, const char* name, const char* extension, const char* bytes,
                       size_t size) {
  char path[256];
  snprintf(path, sizeof path, "%s/%s%s", dir, name, extension);
  int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (fd < 0) return;
  ssize_t written = write(fd, bytes, size);
  (void)written;
  close(fd);
}

static void WritePrn(const struct Block* b, const char* dir) {
  char text[kTerms * 19 + 1];
  double remainder[kMaxCoefficients];
  int degree = b->max_n > b->max_d ? b->max_n : b->max_d;
  size_t size = 0;
  memcpy(remainder, b->n, sizeof remainder);
  for (int k = 0; k < kTerms; ++k) {
    double term = b->d[0] == 0.0 ? 0.0 : remainder[0] / b->d[0];
    for (int i = 1; i <= degree; ++i) remainder[i - 1] = remainder[i] - term * b->d[i];
    remainder[degree] = 0.0;
    size += (size_t)snprintf(text + size, sizeof text - size, "% .10E\r\n", term);
  }
  WriteWhole(dir, b->name, ".PRN", text, size);
}

static void WriteEka(const struct Block* b, const char* dir) {
  char text[2048];
  int size = snprintf(text, sizeof text, "; %s\r\n; %s\r\n; fil:%s.EKA\r\n\r\n", b->text1, b->text2,
                      b->name);
  if (b->max_d > 0) {
    size += snprintf(text + size, sizeof text - (size_t)size, "$ COMPLEX = YES\r\nP(x) := Poly(x");
    for (int j = 0; j <= b->max_d; ++j) {
      size += snprintf(text + size, sizeof text - (size_t)size, ", %c", 'a' + j);
    }
    size += snprintf(text + size, sizeof text - (size_t)size, ")\r\n");
    for (int i = 0; i <= b->max_d; ++i) {
      size += snprintf(text + size, sizeof text - (size_t)size, "%c = % .10E\r\n",
                       'a' + b->max_d - i, b->d[i]);
    }
  } else {
    size +=
        snprintf(text + size, sizeof text - (size_t)size, "0`gradsligning: % .10E\r\n", b->d[0]);
  }
  WriteWhole(dir, b->name, ".EKA", text, (size_t)size);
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

  struct Block block;
  memset(&block, 0, sizeof block);
  block.max_n = block.max_d = -1;
  const char* end = data + length;
  for (const char* line = data; line < end;) {
    const char* eol = memchr(line, '\n', (size_t)(end - line));
    if (eol == NULL) eol = end;
    const char* stop = eol > line && eol[-1] == '\r' ? eol - 1 : eol;
    size_t size = (size_t)(stop - line);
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
    } else if (FindIn(line, size, "#RUN") != NULL) {
      if (spreadsheet) WritePrn(&block, dir);
      if (eureka) WriteEka(&block, dir);
      memset(&block, 0, sizeof block);
      block.max_n = block.max_d = -1;
    }
    line = eol + 1;
  }
  return 0;
}
