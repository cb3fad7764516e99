/*
 * Turns the database into GEDCOM.txt, one line per person in person-number order. The person, the
 * families and the spouses all pass through the database's single person and family buffers, so
 * what the line needs is copied out before a later fetch overwrites it. ExportLine then works from
 * those copies alone. The output is created first and committed last, so a fatal error in between
 * leaves the previous file in place.
 */
#include "export/temp_export.h"

#include <cstdio>
#include <string>

#include "export/database.h"
#include "export/export_line.h"
#include "platform/host/files.h"
#include "platform/terminal/console.h"
#include "platform/terminal/screen.h"
#include "tools/progress_window.h"
#include "tools/text_fields.h"
#include "ui/mouse.h"
#include "ui/windows.h"

const char* const kOutputFileName = "GEDCOM.txt";

namespace {

using platform::kBlack;
using platform::kLightGrey;
// A database of more persons than the tables hold is exported only up to the 1000th: the user is
// told so on a free row of the window (row 20) and, without a terminal, on standard error.
void TellAboutTheCut(const IndexTable& persons) {
  // With 1200 persons declared and 1000 loaded, the message gives 1000 out of 1200; equal counts
  // give no message.
  if (persons.declared_count <= persons.count) return;
  const std::string exported = std::to_string(persons.count);
  const std::string held = std::to_string(persons.declared_count);
  platform::WriteAt(20, 5,
                    CenterText(exported +
                                   " personnes export\x82"
                                   "es sur " +
                                   held,
                               72),
                    kBlack, kLightGrey, false);
  // This text is UTF-8, with two bytes for an accented letter, while the screen text above uses
  // the one-byte code \x82.
  if (!platform::HasTerminal())
    std::fprintf(stderr,
                 "gedcom-txt: %s personnes export\xc3\xa9"
                 "es sur %s : GEDCOM.txt ne contient que les %s premi\xc3\xa8"
                 "res de GEDCOM.INX\n",
                 exported.c_str(), held.c_str(), exported.c_str());
}

}  // namespace

void Export() {
  Database& db = TheDatabase();
  platform::TextOutput out;
  platform::CreateTextOutput(out, kOutputFileName);
  OpenDatabase(db);
  HideMousePointer();
  OpenProgressWindow(std::string("Lecture ") + kDatabaseBaseName + ".DAT",
                     "Ecriture Du Fichier Temporaire pour la Cr\x82"
                     "ation des Index");
  TellAboutTheCut(db.persons);

  // At most 1000; with 0 the loop is skipped and an empty file is committed.
  const long n = db.persons.count;
  FamilySlots slots;
  for (long i = 1; i <= n; ++i) {
    FetchPerson(db, static_cast<int>(i));
    const PersonRecord person = db.person;
    ShowPersonProgress(i, n, PersonName(person));
    for (int k = 1; k <= kFamilyReferences; ++k) {
      FamilySlot& slot = slots[static_cast<size_t>(k - 1)];
      // The slots are reused from person to person, so both flags are cleared first. Old record
      // bytes may stay, as ExportLine reads them only when the flag is set.
      slot.used = slot.has_spouse = false;
      // A spouse fetch reuses the single person buffer: take the person's record again.
      if (k > 1) FetchPerson(db, static_cast<int>(i));
      const int family = FamilyReference(db.person, k);
      if (family == 0) continue;
      FetchFamily(db, family);
      slot.used = true;
      slot.family = db.family;
      // For person 7 of sex "F" and a husband field "12   ", the padded text "00012" gives 12.
      // Fetching record 12 then replaces record 7 in db.person, but not in the copy.
      const int spouse = SpouseNumber(person, db.family);
      if (spouse == 0) continue;
      FetchPerson(db, spouse);
      slot.has_spouse = true;
      slot.spouse = db.person;
    }
    platform::WriteText(out, ExportLine(person, slots));
    platform::WriteText(out, "\r\n");
  }
  CloseDatabase(db);
  platform::CommitTextOutput(out);
}
