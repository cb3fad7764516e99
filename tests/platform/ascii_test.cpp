// ASCII case folding and drive letters, the two small rules many parts of the system share.
#include "platform/host/ascii.h"

#include <gtest/gtest.h>

#include "platform/dos/drive_letter.h"

namespace {

TEST(Ascii, OnlyAsciiLettersFold) {
  EXPECT_EQ(platform::UpperAscii("gedcom.inx ~1"), "GEDCOM.INX ~1");
  EXPECT_EQ(platform::LowerAscii("TAVINEL4.EXE"), "tavinel4.exe");
  // Code page 437 keeps its accented letters: e acute (82h) is not E acute (90h).
  EXPECT_EQ(platform::UpperAscii("\x82t\x82"), "\x82T\x82");
  EXPECT_TRUE(platform::EqualIgnoringAsciiCase("Gedcom.Dat", "GEDCOM.DAT"));
  EXPECT_FALSE(platform::EqualIgnoringAsciiCase("\x82", "\x90"));
  EXPECT_FALSE(platform::EqualIgnoringAsciiCase("GEDCOM.DA", "GEDCOM.DAT"));
  EXPECT_FALSE(platform::EqualIgnoringAsciiCase("[", "{")) << "no folding outside the letters";
}

TEST(DriveLetter, LettersInEitherCaseAndNothingElse) {
  EXPECT_EQ(platform::DriveNumberOf('A'), 0);
  EXPECT_EQ(platform::DriveNumberOf('c'), 2);
  EXPECT_EQ(platform::DriveNumberOf('Z'), 25);
  for (char c : {'@', '[', '1', ':', '\\', '\x82'}) {
    const int n = platform::DriveNumberOf(c);
    EXPECT_TRUE(n < 0 || n >= platform::kDriveLetters) << c;
  }
  EXPECT_EQ(platform::DriveName(0), "A:");
  EXPECT_EQ(platform::DriveName(2), "C:");
}

}  // namespace
