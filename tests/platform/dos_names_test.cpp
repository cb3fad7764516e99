// The short-name rule of the DOS view, as flat tables of host name -> view name.
#include "platform/dos/dos_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::AssignViewNames;
using platform::FcbForm;
using platform::FcbMatches;

struct NameCase {
  const char* host;
  const char* view;  // code page 437 bytes
};

// Each name alone in its directory.
const NameCase kSingleNames[] = {
    // Valid 8.3 names are only upper-cased.
    {"readme.txt", "README.TXT"},
    {"README", "README"},
    {"MiXeD.TxT", "MIXED.TXT"},
    {"12345678.123", "12345678.123"},
    {"~tmp", "~TMP"},
    {"a-b_c!{}.$$$", "A-B_C!{}.$$$"},
    {"caf\xC3\xA9.txt", "CAF\x82.TXT"},  // é is 82h and stays as it is
    // Too long: base cut to 6 and ~1, extension cut to 3.
    {"longfilename.txt", "LONGFI~1.TXT"},
    {"123456789", "123456~1"},
    {"file.html", "FILE~1.HTM"},
    // Several dots: the extension comes after the last one, the others go.
    {"archive.tar.gz", "ARCHIV~1.GZ"},
    {"a..b", "A~1.B"},
    // Leading dots go.
    {".bashrc", "BASHRC~1"},
    {".config.old", "CONFIG~1.OLD"},
    {"...", "~1"},
    // A trailing dot or spaces cannot stand in an 8.3 name.
    {"x.", "X~1"},
    {"my file.txt", "MYFILE~1.TXT"},
    {"foo.txt ", "FOO~1.TXT"},
    // Characters DOS forbids become "_".
    {"a+b.txt", "A_B~1.TXT"},
    {"[x]", "_X_~1"},
    {"a;b=c,d.txt", "A_B_C_~1.TXT"},
    // Characters code page 437 lacks, control characters and bytes that are not UTF-8 become
    // "_" and force an alias; what the code page has is converted.
    {"\xE6\x97\xA5\xE6\x9C\xAC.txt", "__~1.TXT"},
    {"\xFF.txt", "_~1.TXT"},
    {"a\tb", "A_B~1"},
    {"\xC3\x9Cn\xC3\xAF"
     "code-name.text",
     "\x9AN\x8B"
     "COD~1.TEX"},
};

TEST(DosShortName, SingleNameTable) {
  for (const NameCase& c : kSingleNames)
    EXPECT_EQ(AssignViewNames({c.host}), std::vector<std::string>{c.view})
        << "host name " << c.host;
}

struct DirectoryCase {
  std::vector<std::string> hosts;
  std::vector<std::string> views;  // in the order of hosts
};

// Names that clash: valid names claim their form first, in byte order of the host names; the
// others take the lowest free number, also in byte order, whatever order they come in.
const DirectoryCase kDirectories[] = {
    {{"readme.txt", "README.TXT"}, {"README~1.TXT", "README.TXT"}},
    {{"readme.txt", "Readme.txt", "README.TXT"}, {"README~2.TXT", "README~1.TXT", "README.TXT"}},
    {{"longfilename2.txt", "longfilename1.txt"}, {"LONGFI~2.TXT", "LONGFI~1.TXT"}},
    {{"longfilename.txt", "LONGFI~1.TXT"}, {"LONGFI~2.TXT", "LONGFI~1.TXT"}},
    {{"a b", "ab"}, {"AB~1", "AB"}},
    // Different long names that share their first six characters share the numbers.
    {{"longfileother.txt", "longfi~2.txt", "longfilename1.txt"},
     {"LONGFI~3.TXT", "LONGFI~2.TXT", "LONGFI~1.TXT"}},
    {{"longname0.txt", "longname1.txt", "longname2.txt", "longname3.txt", "longname4.txt",
      "longname5.txt", "longname6.txt", "longname7.txt", "longname8.txt", "longname9.txt"},
     {"LONGNA~1.TXT", "LONGNA~2.TXT", "LONGNA~3.TXT", "LONGNA~4.TXT", "LONGNA~5.TXT",
      "LONGNA~6.TXT", "LONGNA~7.TXT", "LONGNA~8.TXT", "LONGNA~9.TXT", "LONGN~10.TXT"}},
};

TEST(DosShortName, DirectoryTable) {
  for (const DirectoryCase& c : kDirectories) {
    std::string hosts;
    for (const std::string& h : c.hosts) hosts += "\"" + h + "\" ";
    EXPECT_EQ(AssignViewNames(c.hosts), c.views) << "directory " << hosts;
  }
}

struct MatchCase {
  const char* pattern;
  const char* name;
  bool matches;
};

const MatchCase kMatches[] = {
    {"*.*", "README", true},  // names without an extension too
    {"*.*", "A.TXT", true},
    {"*.*", "..", true},
    {"*", "README", true},
    {"*", "A.TXT", false},  // "*" alone leaves the extension blank
    {"*.TXT", "A.TXT", true},
    {"*.txt", "A.TXT", true},
    {"*.TXT", "A.TX", false},
    {"A?.TXT", "A.TXT", true},  // "?" also stands for the padding
    {"?.TXT", "AB.TXT", false},
    {"R*ME", "RANDOM", true},  // what follows "*" in its part is not looked at
    {"*.T*", "A.TXT", true},
    {"*.T*", "A", false},
    {"verylongname.text", "VERYLONG.TEX", true},  // cut to 8.3 like every DOS name
    {"README.TXT", "README.TX", false},
};

TEST(DosShortName, PatternMatchTable) {
  for (const MatchCase& c : kMatches)
    EXPECT_EQ(FcbMatches(FcbForm(c.pattern), FcbForm(c.name)), c.matches)
        << "pattern " << c.pattern << " name " << c.name;
}

TEST(DosShortName, ElevenCharacterForm) {
  EXPECT_EQ(FcbForm("ab.c"), "AB      C  ");
  EXPECT_EQ(FcbForm("*.*"), "???????????");
  EXPECT_EQ(FcbForm(".."), "..         ");
}

}  // namespace
