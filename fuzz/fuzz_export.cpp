// The whole export over arbitrary contents of the four database files. Each run ends either
// with a complete, well-formed GEDCOM.txt of 974-byte lines (972 characters and CR LF) and the
// hand-over, or with one of the system's fatal messages, the previous GEDCOM.txt intact and no
// temporary file left.
//
// Input: a flag byte (bit k set: file k is missing), then the person index, the person records
// and the family index, each preceded by a 16-bit little-endian length; the rest is the family
// records.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "export/startup.h"
#include "fuzz/fuzz_support.h"
#include "platform/dos/dos_drive.h"
#include "platform/host/fatal.h"
#include "platform/host/program.h"
#include "platform/terminal/terminal_state.h"

namespace {

using namespace fuzzsupport;

const char* const kNames[4] = {"GEDCOM.INX", "GEDCOM.DAT", "GEDCOM.IFX", "GEDCOM.DFT"};
const std::string kPrevious = "previous\r\n";

std::set<std::string> Entries() {
  std::set<std::string> names;
  DIR* d = opendir(".");
  while (const dirent* e = readdir(d)) names.insert(e->d_name);
  closedir(d);
  return names;
}

// Every field is followed by ";" at its fixed place.
bool WellFormedLine(const std::string& line) {
  static const int widths[] = {5, 30, 40, 60, 60, 1,  76, 70, 5,  76, 70,
                               5, 76, 70, 5,  76, 70, 5,  76, 70, 5};
  size_t pos = 0;
  for (int w : widths) {
    pos += static_cast<size_t>(w);
    if (line[pos] != ';') return false;
    ++pos;
  }
  return pos == 972 && line.compare(972, 2, "\r\n") == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  InWorkDirectory in_work_directory;
  const uint8_t missing = data[0];
  size_t pos = 1;
  std::string files[4];
  for (int k = 0; k < 3; ++k) {
    size_t len = 0;
    if (pos + 2 <= size) len = data[pos] | (data[pos + 1] << 8);
    pos = pos + 2 <= size ? pos + 2 : size;
    if (len > size - pos) len = size - pos;
    files[k].assign(reinterpret_cast<const char*>(data + pos), len);
    pos += len;
  }
  files[3].assign(reinterpret_cast<const char*>(data + pos), size - pos);
  for (int k = 0; k < 4; ++k) {
    std::remove(kNames[k]);
    if (!(missing & (1 << k))) Write(kNames[k], files[k]);
  }
  Write("GEDCOM.txt", kPrevious);
  const auto before = Entries();

  platform::ResetTerminalState();
  platform::ResetDriveView();
  bool handed = false;
  std::string fatal;
  try {
    RunExportStep();
  } catch (const Handed&) {
    handed = true;
  } catch (const FatalExit& e) {
    fatal = e.message;
  }
  Check(Entries() == before, "the directory holds what it held before");
  const std::string out = Read("GEDCOM.txt");
  if (handed) {
    int n = 0;
    if (files[0].size() >= 6 && !(missing & 1))
      n = static_cast<int16_t>(static_cast<uint8_t>(files[0][4]) |
                               (static_cast<uint8_t>(files[0][5]) << 8));
    if (n > 1000) n = 1000;
    Check(n >= 0 && out.size() == static_cast<size_t>(n) * 974, "one line per person");
    for (size_t at = 0; at < out.size(); at += 974)
      Check(WellFormedLine(out.substr(at, 974)), "well-formed line");
  } else {
    Check(fatal == "File not found" || fatal == "Illegal function call" ||
              fatal == "Bad record length" || fatal == "Bad record number",
          "a known fatal message");
    Check(out == kPrevious, "the previous GEDCOM.txt is intact");
  }
  return 0;
}
