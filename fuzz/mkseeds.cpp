// Writes the fuzz targets' seed inputs, built from the test fixtures, into the
// directories <out>/place, <out>/comp, <out>/prmaso, <out>/unifpar, <out>/fixedcol and
// <out>/ffvalue.
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "fixtures.h"
#include "uniffix.h"

using namespace corvane;
using namespace corvane::testing;

namespace {

// Set once from argv[1] before any seed is written.
std::string outdir;

// A failing mkdir, for example on an existing directory, is ignored; only a failed open stops the
// program, with exit status 1. The bytes are written by explicit size, so embedded NULs reach the
// file.
void seed(const std::string& target, const std::string& name, const std::string& bytes) {
  std::string d = outdir + "/" + target;
  mkdir(d.c_str(), 0755);
  std::FILE* f = std::fopen((d + "/" + name).c_str(), "wb");
  if (f == nullptr) {
    std::perror(d.c_str());
    std::exit(1);
  }
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

// The first byte is kind OR'd with the number of ids, followed by each id as two bytes, low byte
// first: ids(0x80, {1, 3}) gives 0x82, 0x01, 0x00, 0x03, 0x00.
std::string ids(int kind, std::initializer_list<int> rec) {
  std::string s(1, static_cast<char>(kind | static_cast<int>(rec.size())));
  for (int r : rec) s += std::string{static_cast<char>(r & 0xff), static_cast<char>(r >> 8 & 0xff)};
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  outdir = argv[1];
  mkdir(outdir.c_str(), 0755);

  // Each string becomes its own seed p0 to p8; the last is empty and gives an empty input.
  const char* places[] = {"'/a b/c' rest\n", "\"say \"\"hi\"\"\"\n", "'ab\r\ncd'\n",
                          "data,rest\n",     "\n\n \t\n  C:\\data\\ x\n", ", x\n",
                          "/x\n",            "'unclosed\n",          ""};
  int n = 0;
  for (const char* p : places) seed("place", "p" + std::to_string(n++), p);

  // Empty slots fill out the seven entries that every record list takes.
  const aslot e{0, 0.0};
  const uslot u{0, 0, 0.0};
  std::string asog = asogrec(3.0, {{3, 2.0}, {1, 1.0}, e, e, e, e, e}) +
                     asogrec(2.0, {{1, 1.0}, e, e, {5, 3.0}, e, e, e}) +
                     asogrec(0.5, {{43, 1.0}, e, e, e, e, e, e});
  std::string unif = unifrec({{1, 1, 1.0}, {1, 2, 1.0}, u, u, u, u, u}) +
                     unifrec({{5, 14, 2.0}, {6, 2, 1.0}, u, u, u, u, u});
  // Different id lists run over the same records: asogsame names record 1 twice, and unifpast
  // names id 3 while only two UNIFAC records follow.
  seed("comp", "asog2", ids(0, {1, 2}) + asog);
  seed("comp", "asog3", ids(0, {2, 1, 3}) + asog);
  seed("comp", "asogsame", ids(0, {1, 1}) + asog);
  seed("comp", "unif2", ids(0x80, {1, 2}) + unif);
  seed("comp", "unifpast", ids(0x80, {1, 3}) + unif);

  std::string all = prmaso();
  // These three seeds share the prmaso() text and differ only in their six leading bytes.
  seed("prmaso", "g135", std::string("\x15\0\0\0\0\0", 6) + all);
  seed("prmaso", "g43", std::string("\0\0\0\0\0\x04", 6) + all);
  seed("prmaso", "none", std::string(6, '\0') + all);
  std::string mixed = std::string("\x02\0\0\0\0\0", 6);
  // Only group 2 gets its numbers, behind a stray line and a quoted field holding separators;
  // every other group gets only lines of marks, separators and blanks.
  for (int g = 1; g <= nasoggrp; ++g) {
    mixed += g == 2 ? "x\n2, 'a, b / c'\n" + prmnumbers(g) : "1\n'\n\"\n,,\n/\n4*5\n\n\n\n\n\n";
  }
  seed("prmaso", "mixed", mixed);

  // UNIFAC-family parameter files: byte 0 bit 0 set for the modified layout.
  const std::string pars[] = {
      unifacpar(), dortmundpar(),
      "\n\n 2 lines, /\r\n" + uline("1", "5", "1 5", "-2.5D+1") + "\r\n" + uline("", "201", "", "") +
          "\n0,\n",
      "1\n" + mline("3", "3", "1.5+02", ".5", "5.", "-15", "", "1E400").substr(0, 60) + "\n1\n" +
          sline("1 2", "x'\"/,", "15", "1.5e-2") + " rest\n",
      ",\n", "1\n  1  5     1.0.\n", "3\n" + uline("1", "2", "1", "2") + "\n"};
  n = 0;
  for (const std::string& p : pars) {
    // Each parameter text is seeded twice, with bit 0 of the first byte clear and set.
    seed("unifpar", "u" + std::to_string(n), std::string(1, '\0') + p);
    seed("unifpar", "m" + std::to_string(n), "\1" + p);
    // fixedcol: columns 7-18 with 5 decimals, 19-30 with 5, 15-24 with 4
    seed("fixedcol", "a" + std::to_string(n), std::string("\6\xfb") + p);
    seed("fixedcol", "b" + std::to_string(n), std::string("\x12\xfb") + p);
    seed("fixedcol", "r" + std::to_string(n), std::string("\x0e\xc9") + p);
    ++n;
  }

  // Free-format numbers: byte 0 chooses the reader, the separator and the quoting.
  const std::string reals =
      "1.5+02\n-3D-1\n12\n.5\n5.\n-0\n+7.25d+3\n1e400\n-1.0e-400\n4.9e-324\n"
      "0.000000000000000000000000000001e-300\n123456789012345678901234567890\n"
      "1.5-\n1.0.0\n4*5\n1e\n.\n-\n0x1p3\ninf\nnan\n1 .5\n1.5e+2x\n" +
      std::string("1.0\0" "023e2\n", 10);
  // The values sit at and one past the int32 limits, followed by a 40-digit run. The last piece
  // carries an embedded NUL, so it is built with an explicit length.
  const std::string ints = "12\n-2147483648\n2147483647\n2147483648\n+0\n007\n1.0\n-\n+\n" +
                           std::string(40, '9') + "\n" + std::string("1\0" "24\n", 5);
  n = 0;
  // Modes 0, 2, 4 and 6 pick the four separators; 8 adds quoting with a blank separator; OR'ing 1
  // selects ffint.
  for (int mode : {0, 2, 4, 6, 8}) {
    seed("ffvalue", "r" + std::to_string(n), std::string(1, static_cast<char>(mode)) + reals);
    seed("ffvalue", "i" + std::to_string(n), std::string(1, static_cast<char>(mode | 1)) + ints);
    ++n;
  }
  // The longest value the readers take, and one character more.
  seed("ffvalue", "rlong",
       std::string(1, '\0') + "1." + std::string(254, '5') + "\n1." + std::string(255, '5'));
  // Each of these seeds holds a first value of 256 bytes and a second of 257, the second with no
  // line end behind it.
  seed("ffvalue", "ilong", std::string(1, '\1') + std::string(255, '0') + "7\n" +
                               std::string(256, '0') + "7");
  return 0;
}
