#include "export/temp_export.h"

#include <string>

#include "export/database.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/screen.h"
#include "tools/text_fields.h"
#include "ui/mouse.h"
#include "ui/windows.h"

const char* const kOutputFileName = "GEDCOM.txt";

namespace {

// Record layout (byte offset, size).
constexpr size_t kIdentifier = 0, kIdentifierSize = 5;
constexpr size_t kName1 = 20, kName1Size = 30;
constexpr size_t kName2 = 50, kName2Size = 40;
constexpr size_t kText1 = 90, kText1Size = 60;
constexpr size_t kText2 = 150, kText2Size = 60;
constexpr size_t kFamilyRefs = 240, kRefSize = 5;
constexpr size_t kSex = 265;
constexpr size_t kHusband = 5, kWife = 10, kNumberSize = 5;
constexpr size_t kMarriageDate = 15, kMarriageDateSize = 10;
constexpr size_t kMarriagePlace = 25, kMarriagePlaceSize = 60;

constexpr int kMarriageWidth = 76, kSpouseWidth = 70, kFamilyNumberWidth = 5;
constexpr int kBarWidth = 68;
constexpr int kFamilyRefCount = 5;

constexpr uint8_t kLightShade = 176, kFullBlock = 219;

enum SexCode { kSexUnknown = 0, kSexFemale = 1, kSexMale = 2 };

std::string PersonName(const Database& db) {
  std::string name =
      FieldText(db.person, kName1, kName1Size) + " " + FieldText(db.person, kName2, kName2Size);
  return CollapseAndTrim(name);
}

void OpenProgressWindow() {
  HideMousePointer();
  const int w = NextFreeWindow();
  OpenWindow(w, 5, 5, 20, 76, 0, 7, 0, 7, 15, false, false, false, true, kBorderSingleShadow,
             "OPERATIONS EN COURS");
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

// A family number, husband or wife beyond the tables has no entry: it counts as none.
bool IsTableNumber(long value) {
  return value > 0 && value <= kTableEntries;
}

}  // namespace

std::string CollapseAndTrim(std::string& text) {
  CollapseSpaces(text);
  if (!text.empty() && text.front() == ' ') text.erase(0, 1);
  if (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string ZeroPaddedNumber(const std::string& field) {
  std::string padded = "00000" + field;
  CollapseAndTrim(padded);
  return padded.substr(padded.size() - kFamilyNumberWidth);
}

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
  std::string line;
  line.reserve(1024);
  for (long i = 1; i <= n; ++i) {
    FetchPerson(db, static_cast<int>(i));
    line.clear();
    ShowProgress(i, n, PersonName(db));
    line += FieldText(db.person, kIdentifier, kIdentifierSize) + ";";
    line += FieldText(db.person, kName1, kName1Size) + ";";
    line += FieldText(db.person, kName2, kName2Size) + ";";
    line += FieldText(db.person, kText1, kText1Size) + ";";
    line += FieldText(db.person, kText2, kText2Size) + ";";
    line += FieldText(db.person, kSex, 1) + ";";
    const int sex = db.person[kSex] == 'F'   ? kSexFemale
                    : db.person[kSex] == 'M' ? kSexMale
                                             : kSexUnknown;
    for (int k = 1; k <= kFamilyRefCount; ++k) {
      // A spouse fetch reuses the single person buffer: take the person's record again.
      if (k > 1) FetchPerson(db, static_cast<int>(i));
      const std::string ref = FieldText(db.person, kFamilyRefs + (k - 1) * kRefSize, kRefSize);
      const long family = NumberFieldValue(ref);
      if (!IsTableNumber(family)) {
        line += std::string(kMarriageWidth, ' ') + ";" + std::string(kSpouseWidth, ' ') + ";" +
                std::string(kFamilyNumberWidth, ' ') + ";";
        continue;
      }
      FetchFamily(db, static_cast<int>(family));
      line += "le " + FieldText(db.family, kMarriageDate, kMarriageDateSize) + " \x85 " +
              FieldText(db.family, kMarriagePlace, kMarriagePlaceSize) + ";";
      long spouse = 0;
      if (sex == kSexFemale)
        spouse = NumberFieldValue(ZeroPaddedNumber(FieldText(db.family, kHusband, kNumberSize)));
      else if (sex == kSexMale)
        spouse = NumberFieldValue(ZeroPaddedNumber(FieldText(db.family, kWife, kNumberSize)));
      const std::string family_number = ZeroPaddedNumber(ref);
      std::string spouse_name(kSpouseWidth, ' ');
      if (IsTableNumber(spouse)) {
        FetchPerson(db, static_cast<int>(spouse));
        spouse_name = PersonName(db);
        spouse_name.resize(kSpouseWidth, ' ');
      }
      line += spouse_name + ";" + family_number + ";";
    }
    line += "\r\n";
    platform::WriteText(out, line);
  }
  CloseDatabase(db);
  platform::CommitTextOutput(out);
}
