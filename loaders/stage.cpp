// The loaders' shared first stage.
#include "stage.h"

#include <cstdarg>
#include <cstring>

#include "view.h"

namespace corvane {

// Each loader has its own state. As namespace-scope objects they start zeroed, so a datadir whose
// first byte is zero means no call has set it yet; curdir and datadir carry over from one call to
// the next.
loaderstate asogstate;
loaderstate munifacstate;
loaderstate unifacstate;

namespace {

// Stores the n characters of text in a buffer of maxpath characters, padded with blanks.
void store(char (&buf)[maxpath], const char* text, int n) {
  // The buffers hold blank-padded text with no terminator, so n must lie in 0..maxpath. For
  // example, "abc" becomes 'a','b','c' followed by maxpath−3 blanks. memmove also allows text to
  // overlap buf.
  std::memmove(buf, text, static_cast<std::size_t>(n));
  std::memset(buf + n, ' ', static_cast<std::size_t>(maxpath - n));
}

// Length of a buffer without its trailing blanks (code 32 only).
int trimmed(const char (&buf)[maxpath]) {
  // Scans back from the last byte. An all-blank buffer gives 0, and a tab or zero byte ends the
  // scan and is kept in the length.
  int n = maxpath;
  while (n > 0 && buf[n - 1] == ' ') --n;
  return n;
}

// Rows 1..nslot of every count column, and rows and columns 1..nslot of a pair matrix.
void clearcounts(double (&nu)[maxgrp * maxcomp]) {
  auto c = mat<maxgrp>(nu);
  // Every column 1..maxcomp is cleared whatever nc is, but only rows 1..nslot, the rows the record
  // readers fill.
  for (int i = 1; i <= maxcomp; ++i) {
    for (int k = 1; k <= nslot; ++k) c(k, i) = 0.0;
  }
}

void clearcorner(double (&pm)[maxgrp * maxgrp]) {
  auto a = mat<maxgrp>(pm);
  for (int j = 1; j <= nslot; ++j) {
    for (int k = 1; k <= nslot; ++k) a(k, j) = 0.0;
  }
}

// Little-endian fields at any byte offset.
std::int32_t getint(const unsigned char* b) {
  // Builds the value from bytes in little-endian order, so the result is the same on any host. The
  // memcpy then turns bit 31 into the sign without an out-of-range conversion.
  std::uint32_t u = std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 | std::uint32_t{b[2]} << 16 |
                    std::uint32_t{b[3]} << 24;
  std::int32_t v;
  std::memcpy(&v, &u, sizeof v);
  return v;
}

double getreal(const unsigned char* b) {
  std::uint64_t u = 0;
  // Shifts b[7] in first and b[0] last, so b[0] becomes the lowest byte of the IEEE double's bit
  // pattern.
  for (int i = 7; i >= 0; --i) u = u << 8 | b[i];
  double v;
  std::memcpy(&v, &u, sizeof v);
  return v;
}

// Reads the data bytes of record id of a file of records of reclen bytes into buf.
bool readrec(std::FILE* f, const char* name, std::int32_t id, int reclen, unsigned char* buf,
             int datalen) {
  // Record ids are 1-based. Id 0 or a negative id would otherwise seek before the start of the
  // file.
  if (id < 1) {
    diag(name, "record %d: a record number below 1", id);
    return false;
  }
  // Records sit back to back, so record id starts at (id−1)·reclen. For example, ASOG record 3
  // starts at 2·544 = 1088.
  if (!seekto(f, (std::int64_t{id} - 1) * reclen)) {
    diag(name, "record %d: cannot be reached", id);
    return false;
  }
  // Only the leading datalen bytes are read, such as 136 of an ASOG record's 544, and the rest of
  // the record is never touched. A short read is sorted into read error, nothing read, or a
  // partial record.
  std::size_t got = std::fread(buf, 1, static_cast<std::size_t>(datalen), f);
  if (got == static_cast<std::size_t>(datalen)) return true;
  if (std::ferror(f)) {
    diag(name, "record %d: read error", id);
  } else if (got == 0) {
    diag(name, "record %d: past the end of the file", id);
  } else {
    diag(name, "record %d: the file ends inside its data bytes", id);
  }
  return false;
}

}  // namespace

void diag(const char* file, const char* fmt, ...) {
  // The file may be a path taken from "place.dat": its control bytes are escaped too.
  char name[4 * maxpath + 1];
  // At most maxpath bytes are read, so a blank-padded buffer without a terminator can also be
  // named. Since escape writes at most four bytes per input byte (\xhh), name can always hold the
  // result.
  escape(file, static_cast<int>(strnlen(file, maxpath)), false, name);
  char what[4 * toklen + 512];  // room for a value of toklen bytes, every one escaped
  std::va_list ap;
  va_start(ap, fmt);
  // vsnprintf cuts off an over-long message at the buffer size rather than overrunning what.
  std::vsnprintf(what, sizeof what, fmt, ap);
  va_end(ap);
  std::fprintf(stderr, "corvane: %s: %s\n", name, what);
  std::fflush(stderr);
}

void readfail(const textfile& t, rdstat s, readkind k, const char* what) {
  if (s == rderr) {
    diag(t.name, "read error after line %d", t.lineno);
    return;
  }
  // rdunclosed counts as an end of file here, because the file ran out inside a quoted value. For
  // forline, any status other than rderr is worded as an end of file.
  const bool ends = s == rdeof || s == rdunclosed;
  switch (k) {
    case forline:
      diag(t.name, "the file ends after line %d, %s", t.lineno, what);
      return;
    case forvalue:
      if (ends) {
        diag(t.name, "the file ends after line %d, while reading %s", t.lineno, what);
      } else if (s == rdnull) {
        diag(t.name, "line %d: a null value where %s should stand", t.lineno, what);
      } else if (s == rdslash) {
        diag(t.name, "line %d: a slash where %s should stand", t.lineno, what);
      } else if (s == rdlong) {
        diag(t.name, "line %d: \"%s...\" is longer than the %d characters read for %s",
             t.tokline, shown(t).s, toklen, what);
      } else if (s == rdrepeat) {
        diag(t.name, "line %d: \"%s\" is a repeat count, not %s", t.tokline, shown(t).s, what);
      } else {
        diag(t.name, "line %d: \"%s\" is not %s", t.tokline, shown(t).s, what);
      }
      return;
    case forcount:
      if (ends) {
        diag(t.name, "the file ends after line %d, before the count of %s", t.lineno, what);
      } else if (s == rdnull || s == rdslash) {
        diag(t.name, "line %d: the count of %s is missing", t.lineno, what);
      } else if (s == rdlong) {
        diag(t.name,
             "line %d: the count of %s, \"%s...\", is longer than the %d characters read for it",
             t.tokline, what, shown(t).s, toklen);
      } else {
        diag(t.name, "line %d: the count of %s, \"%s\", is not an integer", t.tokline, what,
             shown(t).s);
      }
      return;
  }
}

bool startload(loaderstate& st, const char* loader, const std::int32_t& nc, std::int32_t& ierr) {
  // The count is checked before any file is touched, so a bad nc produces only this one diagnostic
  // line.
  if (nc < 0 || nc > maxcomp) {
    diag(loader, "nc = %d lies outside 0..%d", nc, maxcomp);
    ierr = 1;
    return false;
  }
  finddatadir(st, ierr);
  return ierr == 0;
}

void finddatadir(loaderstate& st, std::int32_t& ierr) {
  ierr = 0;
  // 1. The current directory: of the drive of the previous answer, or of the process.
  char dir[maxpath];
  char c = st.curdir[0];
  int n;
  // A previous answer that starts with a letter is taken as a drive letter and upper-cased, so 'c'
  // asks for the current directory of drive C.
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
    n = getdrivedir(static_cast<char>(c >= 'a' ? c - 'a' + 'A' : c), dir);
  } else {
    n = getcurdir(dir);
  }
  // A failed lookup is stored as an empty, all-blank curdir rather than aborting the load.
  if (n < 0) n = 0;
  store(st.curdir, dir, n);

  // 2.-4. The first value of "place.dat", or curdir.
  const char place[maxpath + 1] = "place.dat";
  std::FILE* f = openread(place);
  if (f == nullptr) {
    // Without a readable "place.dat", curdir becomes the data directory, copied buffer for buffer
    // including its blank padding.
    std::memcpy(st.datadir, st.curdir, sizeof st.datadir);
  } else {
    textfile t;
    opentext(t, f, "place.dat");
    readplace(t, st, ierr);
    std::fclose(f);
    if (ierr != 0) return;
  }
  // The first byte can only be zero if datadir is still in its initial zeroed state, that is,
  // readplace found no value and no earlier call had set one.
  if (st.datadir[0] == '\0') {
    diag("place.dat", "its first value is missing and no data directory was set before");
    ierr = 1;
  }
}

void readplace(textfile& t, loaderstate& st, std::int32_t& ierr) {
  char dir[maxpath];
  std::int32_t len = 0;
  rdstat s = fftext(t, dir, maxpath, len);
  ierr = 0;
  switch (s) {
    case rdok:
      // pathtext later ends datapath with a zero, so a zero byte inside the directory would cut
      // the opened path short. A value returned with rdok is at most maxpath characters long.
      if (std::memchr(dir, '\0', static_cast<std::size_t>(len)) != nullptr) {
        diag(t.name, "line %d: the data directory holds a zero character", t.lineno);
        ierr = 1;
        return;
      }
      store(st.datadir, dir, len);
      return;
    case rderr:
      // If "place.dat" opens but cannot be read, this is not a failure: curdir is used, just as
      // when the file is missing, and ierr stays 0.
      std::memcpy(st.datadir, st.curdir, sizeof st.datadir);
      return;
    case rdnull:
    case rdslash:
      return;  // no value: datadir keeps what it held
    case rdlong:
      diag(t.name, "line %d: the data directory is longer than %d characters", t.lineno, maxpath);
      break;
    case rdunclosed:
      diag(t.name, "the file ends inside the quoted data directory");
      break;
    default:
      diag(t.name, "holds no value");
      break;
  }
  ierr = 1;
}

void mkdatapath(loaderstate& st, const char* lit, std::int32_t& ierr) {
  int n = trimmed(st.datadir);
  int m = static_cast<int>(std::strlen(lit));
  // A path of exactly maxpath characters is allowed and fills datapath with no blank. For example,
  // a datadir "C:\data" (n = 7) plus lit "\comp.dat" (m = 9) gives 16.
  if (n + m > maxpath) {
    // The file is named by lit without its first character, the backslash.
    diag(lit + 1, "the data path (data directory of %d characters and %s) is longer than %d",
         n, lit, maxpath);
    ierr = 1;
    return;
  }
  char path[maxpath];
  std::memcpy(path, st.datadir, static_cast<std::size_t>(n));
  std::memcpy(path + n, lit, static_cast<std::size_t>(m));
  store(st.datapath, path, n + m);
  ierr = 0;
}

void pathtext(const loaderstate& st, char (&path)[maxpath + 1]) {
  int n = trimmed(st.datapath);
  std::memcpy(path, st.datapath, static_cast<std::size_t>(n));
  // path has room for maxpath+1 bytes, so a full maxpath-character datapath still gets its
  // terminator.
  path[n] = '\0';
}

std::FILE* opendata(const loaderstate& st, char (&path)[maxpath + 1], std::int32_t& ierr) {
  pathtext(st, path);
  ospath(path);  // the diagnostics name the file as the platform opens it
  std::FILE* f = openread(path);
  // On success ierr is left unchanged. The callers reach this point only after mkdatapath has set
  // it to 0.
  if (f == nullptr) {
    diag(path, "cannot be opened");
    ierr = 1;
  }
  return f;
}

std::FILE* openparam(loaderstate& st, const char* lit, char (&path)[maxpath + 1],
                     std::int32_t& ierr) {
  mkdatapath(st, lit, ierr);
  if (ierr != 0) return nullptr;
  return opendata(st, path, ierr);
}

void clearout(double (&fhsize)[maxgrp], double (&nuasog)[maxgrp * maxcomp],
              double (&asogm)[maxgrp * maxgrp], double (&asogn)[maxgrp * maxgrp]) {
  auto fh = vec(fhsize);
  // Entries 1..maxcomp of fhsize are cleared, matching the columns that readasogrecs can fill.
  for (int i = 1; i <= maxcomp; ++i) fh(i) = 0.0;
  clearcounts(nuasog);
  clearcorner(asogm);
  clearcorner(asogn);
}

void clearout(double (&nuk)[maxgrp * maxcomp], double (&amn)[maxgrp * maxgrp],
              double (&bmn)[maxgrp * maxgrp], double (&cmn)[maxgrp * maxgrp]) {
  clearcounts(nuk);
  clearcorner(amn);
  clearcorner(bmn);
  clearcorner(cmn);
}

void clearout(double (&nuk)[maxgrp * maxcomp], double (&amn)[maxgrp * maxgrp]) {
  clearcounts(nuk);
  clearcorner(amn);
}

void readcomp(loaderstate& st, const std::int32_t& nc, const std::int32_t (&ids)[maxcomp],
              double (&fhsize)[maxgrp], double (&nuasog)[maxgrp * maxcomp], std::int32_t& ierr) {
  char path[maxpath + 1];
  std::FILE* f = opendata(st, path, ierr);
  if (f == nullptr) return;
  readasogrecs(f, path, st, nc, ids, fhsize, nuasog, ierr);
  // The file is closed whether or not the record reader failed, since the reader only records the
  // failure in ierr.
  std::fclose(f);
}

void readcomp(loaderstate& st, const std::int32_t& nc, const std::int32_t (&ids)[maxcomp],
              double (&nuk)[maxgrp * maxcomp], std::int32_t& ierr) {
  char path[maxpath + 1];
  std::FILE* f = opendata(st, path, ierr);
  if (f == nullptr) return;
  readunifrecs(f, path, st, nc, ids, nuk, ierr);
  std::fclose(f);
}

void readasogrecs(std::FILE* f, const char* name, loaderstate& st, const std::int32_t& nc,
                  const std::int32_t (&ids)[maxcomp], double (&fhsize)[maxgrp],
                  double (&nuasog)[maxgrp * maxcomp], std::int32_t& ierr) {
  ierr = 0;
  auto id = vec(ids);
  auto fh = vec(fhsize);
  auto nu = mat<maxgrp>(nuasog);
  auto key = mat<nslot>(st.slotkey);
  for (int i = 1; i <= nc; ++i) {
    unsigned char rec[asogdata];
    // Each component's record is read by its own id, in component order 1..nc.
    if (!readrec(f, name, id(i), asoglen, rec, asogdata)) {
      ierr = 1;
      return;
    }
    // Record layout: fhsize is the real at byte 44, and slot k has its key at 52+12(k−1) and its
    // count at 56+12(k−1). Slot 7 ends at 128+8 = 136, which is asogdata.
    fh(i) = getreal(rec + 44);
    for (int k = 1; k <= nslot; ++k) {
      key(k, i) = getint(rec + 52 + 12 * (k - 1));
      nu(k, i) = getreal(rec + 56 + 12 * (k - 1));
    }
    // All seven slots are stored before the tests run, so on failure the columns of the failing
    // record and of earlier records are left written.
    if (fh(i) < 1.0) {
      ierr = 1;
      return;
    }
    for (int k = 1; k <= nslot; ++k) {
      // A key of 0 marks an unused slot and is not range-checked. Any other key must be a valid
      // ASOG group number.
      if (key(k, i) != 0 && (key(k, i) < 1 || key(k, i) > nasoggrp)) {
        diag(name, "record %d, slot %d: ASOG group %d lies outside 1..%d", id(i), k, key(k, i),
             nasoggrp);
        ierr = 1;
        return;
      }
    }
  }
}

void readunifrecs(std::FILE* f, const char* name, loaderstate& st, const std::int32_t& nc,
                  const std::int32_t (&ids)[maxcomp], double (&nuk)[maxgrp * maxcomp],
                  std::int32_t& ierr) {
  ierr = 0;
  auto id = vec(ids);
  auto nu = mat<maxgrp>(nuk);
  auto key = mat<nslot>(st.slotkey);
  auto mainof = mat<nslot>(st.slotmain);
  for (int i = 1; i <= nc; ++i) {
    unsigned char rec[unifdata];
    if (!readrec(f, name, id(i), uniflen, rec, unifdata)) {
      ierr = 1;
      return;
    }
    for (int k = 1; k <= nslot; ++k) {
      // Slot k takes 16 bytes starting at 44+16(k−1): the main group, then the subgroup key at +4,
      // then the real count at +8. Slot 7's count ends at 148+8 = 156, which is unifdata.
      mainof(k, i) = getint(rec + 44 + 16 * (k - 1));
      key(k, i) = getint(rec + 48 + 16 * (k - 1));
      nu(k, i) = getreal(rec + 52 + 16 * (k - 1));
    }
    // Only the first slot's count is tested, and it must be at least 1.
    if (nu(1, i) < 1.0) {
      ierr = 1;
      return;
    }
    for (int k = 1; k <= nslot; ++k) {
      // Unused slots skip both range tests, so their main group is never checked.
      if (key(k, i) == 0) continue;
      if (key(k, i) < 1 || key(k, i) > maxsub) {
        diag(name, "record %d, slot %d: subgroup %d lies outside 1..%d", id(i), k, key(k, i),
             maxsub);
        ierr = 1;
        return;
      }
      if (mainof(k, i) < 1 || mainof(k, i) > maxmain) {
        diag(name, "record %d, slot %d: main group %d of subgroup %d lies outside 1..%d", id(i),
             k, mainof(k, i), key(k, i), maxmain);
        ierr = 1;
        return;
      }
    }
  }
}

void mkgrplist(loaderstate& st, const std::int32_t& nc, std::int32_t& ng, std::int32_t& ierr) {
  const int n = nslot * nc;
  auto g = vec(st.grplist);
  auto mg = vec(st.mainlist);
  auto key = mat<nslot>(st.slotkey);
  auto mainof = mat<nslot>(st.slotmain);

  // Flatten.
  for (int i = 1; i <= nc; ++i) {
    for (int k = 1; k <= nslot; ++k) {
      // Slot k of component i goes to position nslot·(i−1)+k. For example, slot 3 of component 2
      // lands at 7+3 = 10.
      g(nslot * (i - 1) + k) = key(k, i);
      mg(nslot * (i - 1) + k) = mainof(k, i);
    }
  }
  // Remove repeats: the first occurrence of a key survives, with its main group.
  for (int a = 1; a <= n - 1; ++a) {
    for (int b = a + 1; b <= n; ++b) {
      // Keys later in the list that repeat an earlier key become 0, along with their main groups.
      // Zeros are never matched, so empty slots do not swallow one another.
      if (g(a) != 0 && g(b) == g(a)) {
        g(b) = 0;
        mg(b) = 0;
      }
    }
  }
  // Sort ascending by exchange; the zeros come first.
  for (int a = 1; a <= n - 1; ++a) {
    for (int b = a + 1; b <= n; ++b) {
      // Each exchange also swaps mainlist, so every key keeps its own main group. Since the
      // readers accept only keys 0 or ≥1, the zeros sort to the front.
      if (g(a) > g(b)) {
        std::int32_t t = g(a);
        g(a) = g(b);
        g(b) = t;
        t = mg(a);
        mg(a) = mg(b);
        mg(b) = t;
      }
    }
  }
  // Count, compact, clear.
  int z = 0;
  for (int a = 1; a <= n; ++a) {
    if (g(a) == 0) ++z;
  }
  // Worked example: components with keys {5,3} and {3,9} (other slots 0) become 5,3,0,…,0,9 after
  // the repeats are removed. Sorting gives z zeros followed by 3,5,9, so ngl = 3 and the compacted
  // list is 3,5,9 with zeros after it.
  const int ngl = n - z;
  if (ngl > 0) {
    for (int a = 1; a <= ngl; ++a) {
      g(a) = g(z + a);
      mg(a) = mg(z + a);
    }
  }
  for (int a = ngl + 1; a <= n; ++a) {
    g(a) = 0;
    mg(a) = 0;
  }

  // The size check comes after the list is built, so on failure grplist and mainlist already hold
  // the full list while ng is left untouched.
  if (ngl > maxgrp) {
    char path[maxpath + 1];
    pathtext(st, path);
    ospath(path);
    diag(path, "the chosen components have %d distinct groups, more than %d", ngl, maxgrp);
    ierr = 1;
    return;
  }
  ng = ngl;
  ierr = 0;
}

void reindexnu(const loaderstate& st, const std::int32_t& nc, const std::int32_t& ng,
               double (&nu)[maxgrp * maxcomp]) {
  if (ng <= 0) return;
  auto g = vec(st.grplist);
  auto key = mat<nslot>(st.slotkey);
  auto cnt = mat<maxgrp>(nu);
  for (int i = 1; i <= nc; ++i) {
    // A zeroed scratch column is needed because a list position j can equal a slot row k that has
    // not been read yet, and writing in place would overwrite it.
    double col[maxgrp] = {};
    auto c = vec(col);
    for (int k = 1; k <= nslot; ++k) {
      if (key(k, i) == 0) continue;
      for (int j = 1; j <= ng; ++j) {
        if (g(j) == key(k, i)) {
          // Keys are unique after mkgrplist, so the first match is the only match. For example,
          // with a list of 3,5,9, a slot holding key 9 with count 2 moves to row 3, and row 2
          // becomes 0.
          c(j) = cnt(k, i);
          break;
        }
      }
    }
    for (int j = 1; j <= ng; ++j) cnt(j, i) = c(j);
  }
}

namespace {

// mkgrplist and reindexnu, the end of both component stages.
bool groupstage(loaderstate& st, const std::int32_t& n, std::int32_t& ng,
                double (&nu)[maxgrp * maxcomp], std::int32_t& ierr) {
  // reindexnu runs only on a successfully built list, since it maps slot keys to grplist
  // positions.
  mkgrplist(st, n, ng, ierr);
  if (ierr != 0) return false;
  reindexnu(st, n, ng, nu);
  return true;
}

}  // namespace

bool compstage(loaderstate& st, const char* compfile, const std::int32_t& n,
               const std::int32_t (&ids)[maxcomp], std::int32_t& ng, double (&fhsize)[maxgrp],
               double (&nuasog)[maxgrp * maxcomp], std::int32_t& ierr) {
  // datapath must name the component file before readcomp, because readcomp opens whatever
  // datapath currently holds.
  mkdatapath(st, compfile, ierr);
  if (ierr != 0) return false;
  readcomp(st, n, ids, fhsize, nuasog, ierr);
  if (ierr != 0) return false;
  return groupstage(st, n, ng, nuasog, ierr);
}

bool compstage(loaderstate& st, const char* compfile, const std::int32_t& n,
               const std::int32_t (&ids)[maxcomp], std::int32_t& ng,
               double (&nuk)[maxgrp * maxcomp], std::int32_t& ierr) {
  mkdatapath(st, compfile, ierr);
  if (ierr != 0) return false;
  readcomp(st, n, ids, nuk, ierr);
  if (ierr != 0) return false;
  return groupstage(st, n, ng, nuk, ierr);
}

}  // namespace corvane
