// The importer over arbitrary bytes: the GEDCOM reader, the date reader and the database
// writer. Each run ends either with a database that the export step reads to the end without
// a fatal error (one 974-byte line per person, up to 1000) or with "not GEDCOM"; the date
// reader gives dates the ten-character text can hold.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "export/startup.h"
#include "fuzz/fuzz_support.h"
#include "import/database_files.h"
#include "import/gedcom_dates.h"
#include "import/gedcom_import.h"
#include "import/person_texts.h"
#include "platform/host/fatal.h"
#include "platform/host/program.h"
#include "platform/terminal/input.h"
#include "platform/terminal/screen.h"

namespace {

using namespace fuzzsupport;

bool ValidDate(const CalendarDate& d) {
  const std::string text = DateText(d);
  if (text.size() != 10 || text[2] != '/' || text[5] != '/') return false;
  return d.year >= 0 && d.year <= 9999 && d.month >= 0 && d.month <= 12 && d.day >= 0 &&
         d.day <= 31;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  const DateReading date = ReadGedcomDate(bytes);
  if (date.understood && date.kind != DateKind::kNone) {
    Check(ValidDate(date.first) && ValidDate(date.second), "a date the text can hold");
    Check(date.first.year >= 1, "a known year");
    DatePhrase(date);
  }

  InWorkDirectory in_work_directory;
  const ImportResult result = ImportGedcom(bytes, ImportOptions{});
  if (result.status != ImportStatus::kDone) {
    Check(result.status == ImportStatus::kNotGedcom, "only a file that is not GEDCOM is refused");
    return 0;
  }
  Check(result.images.dat.size() == static_cast<size_t>(result.report.persons_written) * 266,
        "one 266-byte record per person");
  Check(result.images.dft.size() == static_cast<size_t>(result.report.families_written) * 160,
        "one 160-byte record per family");
  ReportText(result.report, "fuzz.ged");
  platform::OutputError error;
  Check(WriteDatabaseFiles("", result.images, &error), "the database is written");

  platform::ResetScreen();
  platform::ResetInput();
  bool handed = false;
  try {
    RunExportStep();
  } catch (const Handed&) {
    handed = true;
  } catch (const FatalExit& e) {
    std::fprintf(stderr, "export: %s: %s\n", e.message.c_str(), e.detail.c_str());
  }
  Check(handed, "the export step reads the database to the end");
  const long exported = result.report.persons_written < 1000 ? result.report.persons_written : 1000;
  Check(Read("GEDCOM.txt").size() == static_cast<size_t>(exported) * 974, "one line per person");
  return 0;
}
