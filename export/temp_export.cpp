#include "export/temp_export.h"

#include <string>

#include "export/database.h"
#include "export/export_line.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/screen.h"
#include "tools/text_fields.h"
#include "ui/mouse.h"
#include "ui/windows.h"

const char* const kOutputFileName = "GEDCOM.txt";

namespace {

using platform::kBlack;
using platform::kBrightWhite;
using platform::kLightGrey;

constexpr int kBarWidth = 68;
constexpr uint8_t kLightShade = 176, kFullBlock = 219;

void OpenProgressWindow() {
  HideMousePointer();
  const int w = NextFreeWindow();
  OpenWindow(w, 5, 5, 20, 76, kBlack, kLightGrey, kBlack, kLightGrey, kBrightWhite, kFixedPlace,
             kNoCloseBox, kFixedSize, kModal, kBorderSingleShadow, "OPERATIONS EN COURS");
  PrintInWindow(kPrintCentred, "");
  PrintInWindow(kPrintCentred, std::string("Lecture ") + kDatabaseBaseName + ".DAT");
  PrintInWindow(kPrintCentred, "");
  PrintInWindow(kPrintCentred,
                "Ecriture Du Fichier Temporaire pour la Cr\x82"
                "ation des Index");
  PrintInWindow(kPrintCentred, "en cours patience ...");
  DrawWindowSeparator(7);
  platform::WriteAt(18, 7, std::string(kBarWidth, static_cast<char>(kLightShade)), 8, 7, true);
}

// The bar, the counter and the name line of person i, then a frame: the export never waits for
// input, so it presents its progress itself, once the three lines are whole.
void ShowProgress(long i, long n, const std::string& name) {
  platform::WriteAt(18, 7, std::string(ProgressBarLength(i, n), static_cast<char>(kFullBlock)), 1,
                    7, true);
  platform::WriteAt(16, 15,
                    CenterText("Personnes trait\x82"
                               "es :" +
                                   NumberText(i) + " /" + NumberText(n),
                               52),
                    0, 7, true);
  platform::WriteAt(13, 15, CenterText(name, 52), 0, 7, true);
  platform::PresentSoon();
}

}  // namespace

int ProgressBarLength(long i, long n) {
  if (n <= 0) return 0;
  const long long scaled = static_cast<long long>(i) * kBarWidth;
  long long q = scaled / n;
  const long long twice_rest = 2 * (scaled % n);
  if (twice_rest > n || (twice_rest == n && q % 2 == 1)) ++q;
  return static_cast<int>(q);
}

void Export() {
  Database& db = TheDatabase();
  platform::TextOutput out;
  platform::CreateTextOutput(out, kOutputFileName);
  LoadPersonIndex(db);
  OpenPersonRecords(db);
  LoadFamilyIndex(db);
  OpenFamilyRecords(db);
  OpenProgressWindow();

  const long n = db.persons.count;
  FamilySlots slots;
  for (long i = 1; i <= n; ++i) {
    FetchPerson(db, static_cast<int>(i));
    const PersonRecord person = db.person;
    ShowProgress(i, n, PersonName(person));
    for (int k = 1; k <= kFamilyReferences; ++k) {
      FamilySlot& slot = slots[static_cast<size_t>(k - 1)];
      slot.used = slot.has_spouse = false;
      // A spouse fetch reuses the single person buffer: take the person's record again.
      if (k > 1) FetchPerson(db, static_cast<int>(i));
      const int family = FamilyReference(db.person, k);
      if (family == 0) continue;
      FetchFamily(db, family);
      slot.used = true;
      slot.family = db.family;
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
