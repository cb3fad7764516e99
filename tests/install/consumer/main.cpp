// Uses a text helper, the date reader, the suite's screen and a header of each of the platform's
// subject folders through the installed headers.
#include <cstdio>
#include <string>

#include "platform/dos/drive_letter.h"
#include "platform/host/ascii.h"
#include "platform/terminal/screen.h"
#include "tools/dates.h"
#include "tools/suite_screen.h"
#include "tools/text_fields.h"

int main() {
  std::string date = "14 Jul 1789";
  std::printf("[%s]\n", CenterText("Tavinel", 11).c_str());
  std::printf("%s\n", NormalizeDate(date).c_str());
  SelectSuiteTextMode();
  PaintSuiteFrame("Suite", 0);
  char row[platform::kCols + 1];
  std::printf("%s\n", std::string(platform::RowText(25, row)).substr(2, 76).find("GEDCOM =>") !=
                              std::string::npos
                          ? "frame"
                          : "no frame");
  std::printf("%s %s\n", platform::DriveName(platform::DriveNumberOf('c')).c_str(),
              platform::UpperAscii("host").c_str());
}
