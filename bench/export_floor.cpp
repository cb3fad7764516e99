// The I/O floor of the export step: only the file work the step must do, written as directly
// as it can be. In the current directory it reads both index files (one read each), opens both
// record files, and for each person makes exactly the step's positioned reads (the person; the
// person again before family references 2-5; each family; each spouse), builds the same line in
// a fixed buffer, writes GEDCOM.txt under a temporary name in 64 KiB writes, fsyncs, renames it
// over GEDCOM.txt and starts the next program. No screen, no checks beyond what a valid
// database needs: a yardstick, not a program.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kTable = 1000;
constexpr size_t kPerson = 266, kFamily = 160, kLine = 974;

int16_t Int16(const uint8_t* p) {
  return static_cast<int16_t>(p[0] | (p[1] << 8));
}

struct Index {
  int length = 0, count = 0;
  int16_t records[kTable + 1] = {};
};

void LoadIndex(const char* name, Index& index) {
  static uint8_t buffer[6 + 13 * 32767 + 2 * kTable];
  const int fd = ::open(name, O_RDONLY | O_CLOEXEC);
  if (fd < 0) std::exit(2);
  const ssize_t got = ::read(fd, buffer, sizeof buffer);
  ::close(fd);
  if (got < 6) std::exit(2);
  const int keys = Int16(buffer);
  index.length = Int16(buffer + 2);
  index.count = Int16(buffer + 4) > kTable ? kTable : Int16(buffer + 4);
  const uint8_t* numbers = buffer + 6 + 13 * keys;
  for (int i = 1; i <= index.count; ++i) index.records[i] = Int16(numbers + 2 * (i - 1));
}

long Number(const uint8_t* field) {
  long value = 0;
  for (int i = 0; i < 5; ++i)
    if (field[i] >= '0' && field[i] <= '9') value = value * 10 + (field[i] - '0');
  return value;
}

void Fetch(int fd, const Index& index, long number, uint8_t* into, size_t size) {
  const off_t at = static_cast<off_t>(index.records[number] - 1) * index.length;
  const ssize_t got = ::pread(fd, into, size, at);
  std::memset(into + (got > 0 ? got : 0), 0, size - (got > 0 ? static_cast<size_t>(got) : 0));
}

char* Put(char* at, const uint8_t* from, size_t n) {
  std::memcpy(at, from, n);
  at[n] = ';';
  return at + n + 1;
}

char* Blank(char* at, size_t n) {
  std::memset(at, ' ', n);
  at[n] = ';';
  return at + n + 1;
}

// Name part 1, a space, name part 2, every run of spaces made one, one leading and one
// trailing space dropped; cut or padded to 70.
char* SpouseName(char* at, const uint8_t* person) {
  char name[71];
  size_t n = 0;
  auto add = [&](uint8_t c) {
    if (c == ' ' && (n == 0 || name[n - 1] == ' ')) return;
    if (n < 71) name[n++] = static_cast<char>(c);
  };
  for (size_t i = 20; i < 50; ++i) add(person[i]);
  add(' ');
  for (size_t i = 50; i < 90; ++i) add(person[i]);
  if (n > 0 && name[n - 1] == ' ') --n;
  if (n > 70) n = 70;
  std::memcpy(at, name, n);
  std::memset(at + n, ' ', 70 - n);
  at[70] = ';';
  return at + 71;
}

}  // namespace

int main() {
  static Index persons, families;
  LoadIndex("GEDCOM.INX", persons);
  LoadIndex("GEDCOM.IFX", families);
  const int dat = ::open("GEDCOM.DAT", O_RDONLY | O_CLOEXEC);
  const int dft = ::open("GEDCOM.DFT", O_RDONLY | O_CLOEXEC);
  char temporary[] = ".GEDCOM.txt.XXXXXX";
  const int out = ::mkostemp(temporary, O_CLOEXEC);
  if (dat < 0 || dft < 0 || out < 0) return 2;

  static char buffer[65536];
  size_t used = 0;
  uint8_t person[kPerson], family[kFamily];
  for (long i = 1; i <= persons.count; ++i) {
    char line[kLine];
    Fetch(dat, persons, i, person, kPerson);
    char* at = line;
    at = Put(at, person, 5);
    at = Put(at, person + 20, 30);
    at = Put(at, person + 50, 40);
    at = Put(at, person + 90, 60);
    at = Put(at, person + 150, 60);
    at = Put(at, person + 265, 1);
    const uint8_t sex = person[265];
    for (int k = 0; k < 5; ++k) {
      if (k > 0) Fetch(dat, persons, i, person, kPerson);
      uint8_t ref[5];
      std::memcpy(ref, person + 240 + 5 * k, 5);
      const long f = Number(ref);
      if (f < 1 || f > kTable) {
        at = Blank(Blank(Blank(at, 76), 70), 5);
        continue;
      }
      Fetch(dft, families, f, family, kFamily);
      std::memcpy(at, "le ", 3);
      std::memcpy(at + 3, family + 15, 10);
      std::memcpy(at + 13, " \x85 ", 3);
      at = Put(at + 16, family + 25, 60);
      const long spouse = sex == 'F' ? Number(family + 5) : sex == 'M' ? Number(family + 10) : 0;
      if (spouse >= 1 && spouse <= kTable) {
        Fetch(dat, persons, spouse, person, kPerson);
        at = SpouseName(at, person);
      } else {
        at = Blank(at, 70);
      }
      // The family number: the reference's digits right-aligned with leading zeros.
      char number[5] = {'0', '0', '0', '0', '0'};
      for (long v = f, p = 4; v > 0 && p >= 0; v /= 10, --p)
        number[p] = static_cast<char>('0' + v % 10);
      at = Put(at, reinterpret_cast<const uint8_t*>(number), 5);
    }
    *at++ = '\r';
    *at++ = '\n';
    for (const char* p = line; p < at;) {
      const size_t n = static_cast<size_t>(at - p) < sizeof buffer - used
                           ? static_cast<size_t>(at - p)
                           : sizeof buffer - used;
      std::memcpy(buffer + used, p, n);
      used += n;
      p += n;
      if (used == sizeof buffer) {
        if (::write(out, buffer, used) != static_cast<ssize_t>(used)) return 3;
        used = 0;
      }
    }
  }
  if (used > 0 && ::write(out, buffer, used) != static_cast<ssize_t>(used)) return 3;
  ::fchmod(out, 0644);
  if (::fsync(out) != 0 || ::close(out) != 0) return 3;
  ::close(dat);
  ::close(dft);
  if (std::rename(temporary, "GEDCOM.txt") != 0) return 3;
  const int dir = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ::fsync(dir);
  ::close(dir);
  char* argv[] = {const_cast<char*>("TAVINEL4.EXE"), nullptr};
  ::execv("./TAVINEL4.EXE", argv);
  argv[0] = const_cast<char*>("Tavinel4");
  ::execv("./Tavinel4", argv);
  return 4;
}
