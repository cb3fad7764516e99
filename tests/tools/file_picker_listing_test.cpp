// The file picker's listing table on prepared trees: the lines, their order, the sections and
// the total, for each pattern and option, against the dialog's passes of ListDirectory (one
// directory search per pass) that the dialog made before it read the directory once.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "tests/tools/file_picker_fixture.h"
#include "tools/disk_directory.h"
#include "tools/file_picker.h"
#include "tools/file_picker_internal.h"
#include "tools/text_fields.h"

namespace picker_test {
namespace {

struct Listing {
  std::vector<std::string> lines;  // 1 to count
  int first_directory = 0;
  int32_t total = 0;
  std::string label;
};

std::string DriveLine(char letter) {
  std::string line = std::string("[") + letter + ":]";
  line.resize(40, ' ');
  return line;
}

// The relisting as one search per pass: the volume label, the files (and with "Tout" the
// hidden and system passes), the directories, then the drives. The directories are searched
// first, so that the files take what is left of the 512 entries of one listing: ListDirectory
// adds nothing from the 512th line on, and the files are listed after as many stand-in lines
// as there are directory lines.
Listing ListedByPasses(const std::string& name_part, const FilePickerOptions& options) {
  Listing out;
  std::vector<std::string> label(2);
  int16_t label_count = 0;
  int32_t label_bytes = 0;
  ListDirectory("*.*", 8, label, label_count, label_bytes);
  out.label = label_count > 0 ? TrimTrailingSpaces(RemoveChars(label[1].substr(0, 12), ".")) : "";

  std::vector<std::string> directories(1);
  int16_t directory_count = 0;
  int32_t no_bytes = 0;
  ListDirectory("*.*", 16, directories, directory_count, no_bytes);

  std::vector<std::string> files(1 + directory_count);
  int16_t count = directory_count;
  int32_t total = 0;
  ListDirectory(name_part, 0, files, count, total);
  if (options.all)
    for (int16_t attribute : {2, 4, 6})
      ListDirectory(name_part, attribute, files, count, total, 16);
  files.erase(files.begin() + 1, files.begin() + 1 + directory_count);
  count = static_cast<int16_t>(count - directory_count);
  if (options.sorted) ShellSortStrings(files, 1, count);
  if (options.sorted) ShellSortStrings(directories, 1, directory_count);

  out.lines.assign(files.begin() + 1, files.begin() + 1 + count);
  out.first_directory = count + 1;
  out.lines.insert(out.lines.end(), directories.begin() + 1,
                   directories.begin() + 1 + directory_count);
  out.lines.push_back(DriveLine('A'));
  const int16_t drives = CountDrives();
  for (int16_t d = 0; d < drives; ++d) out.lines.push_back(DriveLine(static_cast<char>('C' + d)));
  out.total = total;
  return out;
}

Listing Relisted(const std::string& name_part) {
  picker::State s;
  s.name_part = name_part;
  picker::Relist(s);
  Listing out;
  out.lines.assign(s.lines.begin() + 1, s.lines.begin() + 1 + s.count);
  out.first_directory = s.first_directory;
  out.total = s.total_bytes;
  out.label = s.volume_label;
  return out;
}

// The ".." line of the tree's own directory shows the date of /tmp, which every test running
// meanwhile changes: between the two listings its minute may turn. Its date and time (columns
// 24-37) are left out of the comparison; everything else of it, and every other line, is
// compared to the byte.
std::string WithoutTheParentsDate(const std::string& line) {
  if (line.rfind("..  ", 0) != 0 || line.size() < 37) return line;
  return line.substr(0, 23) + line.substr(37);
}

void ExpectSameListing(const Listing& got, const Listing& want, const std::string& what) {
  EXPECT_EQ(got.lines.size(), want.lines.size()) << what;
  for (size_t i = 0; i < got.lines.size() && i < want.lines.size(); ++i)
    EXPECT_EQ(WithoutTheParentsDate(got.lines[i]), WithoutTheParentsDate(want.lines[i]))
        << what << ", line " << i + 1;
  EXPECT_EQ(got.first_directory, want.first_directory) << what;
  EXPECT_EQ(got.total, want.total) << what;
  EXPECT_EQ(got.label, want.label) << what;
}

struct OptionsCase {
  const char* name;
  FilePickerOptions options;
};
const OptionsCase kOptions[] = {
    {"options off", {false, false, false}},
    {"Trie", {true, false, false}},
    {"Tout", {false, false, true}},
    {"Trie and Tout", {true, false, true}},
};

// Every kind of entry the view shows, and some it does not: 8.3 names, names that need
// aliases (two of them clashing), hidden files and directories, a link, a dangling link, a
// pipe, a huge sparse file, an empty one, fixed dates.
class PreparedTree : public FilePickerTest {
 protected:
  void SetUp() override {
    FilePickerTest::SetUp();
    const struct {
      const char* name;
      uint64_t size;
    } files[] = {
        {"A.TXT", 100},         {"README", 1234},       {"b.txt", 7},   {"Long Name.txt", 5},
        {"Long Naming.txt", 6}, {"archive.tar.gz", 10}, {".hidden", 3}, {".profile.txt", 4},
        {"caf\xC3\xA9.doc", 9}, {"huge", 5ull << 30},   {"zero", 0},    {"x.", 2},
    };
    int minute = 0;
    for (const auto& f : files) {
      tree().MakeFile(f.name, f.size);
      tree().SetTime(f.name, 1995, 3, 7, 13, minute++, 0);
    }
    for (const char* d : {"SUB", "aa", "Zz", ".git", "dir.ext"}) tree().MakeDir(d);
    tree().MakeFile("SUB/INNER.TXT", 1);
    EXPECT_EQ(symlink("A.TXT", tree().Path("link.txt").c_str()), 0);
    EXPECT_EQ(symlink("nowhere", tree().Path("dangling").c_str()), 0);
    EXPECT_EQ(mkfifo(tree().Path("pipe").c_str(), 0600), 0);
  }
};

TEST_F(PreparedTree, EachPatternAndOptionGivesTheLinesOfThePassesToTheByte) {
  for (const char* pattern : {"*.*", "*.TXT", "?.*", "*", "README", "L*.*", "NOMATCH.XYZ"})
    for (const OptionsCase& o : kOptions) {
      TheFilePickerOptions() = o.options;
      const std::string what = std::string(pattern) + ", " + o.name;
      ExpectSameListing(Relisted(pattern), ListedByPasses(pattern, o.options), what);
    }
}

TEST_F(PreparedTree, InASubdirectoryTheParentComesFirstAndTheTotalCountsItsFiles) {
  tree().Enter("SUB");
  for (const OptionsCase& o : kOptions) {
    TheFilePickerOptions() = o.options;
    ExpectSameListing(Relisted("*.*"), ListedByPasses("*.*", o.options), o.name);
  }
}

// The lines themselves, with every option on, as the user reads them in the long layout.
TEST_F(PreparedTree, EveryOptionOnListsTheseLines) {
  TheFilePickerOptions() = FilePickerOptions{true, true, true};
  const Listing got = Relisted("*.*");
  const std::vector<std::string> files = {
      "A       .TXT      100  07/03/95 13:00 .A", "ARCHIV~1.GZ        10  07/03/95 13:05 .A",
      "B       .TXT        7  07/03/95 13:02 .A", "CAF\x82    .DOC        9  07/03/95 13:08 .A",
      "HIDDEN~1            3  07/03/95 13:06 HA", "HUGE         4194303K  07/03/95 13:09 .A",
      "LINK    .TXT      100  07/03/95 13:00 .A", "LONGNA~1.TXT        5  07/03/95 13:03 .A",
      "LONGNA~2.TXT        6  07/03/95 13:04 .A", "PROFIL~1.TXT        4  07/03/95 13:07 HA",
      "README           1234  07/03/95 13:01 .A", "X~1                 2  07/03/95 13:11 .A",
      "ZERO                0  07/03/95 13:10 .A",
  };
  ASSERT_GE(got.lines.size(), files.size());
  for (size_t i = 0; i < files.size(); ++i) EXPECT_EQ(got.lines[i], files[i]) << "line " << i + 1;
  EXPECT_EQ(got.first_directory, static_cast<int>(files.size()) + 1);
  std::vector<std::string> directories;
  for (size_t i = files.size(); i < got.lines.size(); ++i)
    directories.push_back(got.lines[i].substr(0, 21) + got.lines[i].substr(38));
  EXPECT_EQ(directories,
            (std::vector<std::string>{"..              [REP]..", "AA              [REP]..",
                                      "DIR     .EXT    [REP]..", "GIT~1           [REP]..",
                                      "SUB             [REP]..", "ZZ              [REP]..",
                                      "[A:]                   ", "[C:]                   "}));
  EXPECT_EQ(got.total, static_cast<int32_t>(2147483647)) << "the huge file fills 32 bits";
}

// 600 files and three directories: the files would fill the 512 entries of one listing. The
// directories stay, and the files take what is left.
TEST_F(FilePickerTest, AFullListingKeepsTheDirectoriesAndSaysHowManyEntriesAreLeftOut) {
  char name[16];
  for (int i = 1; i <= 600; ++i) {
    std::snprintf(name, sizeof name, "F%04d.TXT", i);
    tree().MakeFile(name, static_cast<uint64_t>(i));
  }
  tree().MakeFile(".hidden");
  for (const char* d : {"ONE", "TWO", "three"}) tree().MakeDir(d);
  for (const OptionsCase& o : kOptions) {
    TheFilePickerOptions() = o.options;
    for (const char* pattern : {"*.*", "F05*.*", "*.DOC"})
      ExpectSameListing(Relisted(pattern), ListedByPasses(pattern, o.options),
                        std::string(pattern) + ", " + o.name);
  }

  const struct {
    bool all;
    const char* pattern;
    int files;
    const char* last_line;  // of the information alert
  } cases[] = {
      {false, "*.*", 508,
       "Liste coup\x82"
       "e : 92 fichiers non affich\x82s"},
      {true, "*.*", 508,
       "Liste coup\x82"
       "e : 93 fichiers non affich\x82s"},                        // and .hidden
      {false, "F05*.*", 100, "ainsi que 4 sous-r\x82pertoires"},  // not cut
  };
  for (const auto& c : cases) {
    TheFilePickerOptions() = FilePickerOptions{false, false, c.all};
    picker::State s;
    s.drive = "C:";
    s.name_part = c.pattern;
    picker::Relist(s);
    EXPECT_EQ(s.first_directory - 1, c.files) << c.pattern;
    EXPECT_EQ(s.lines[s.first_directory].substr(0, 12), "..          ") << c.pattern;
    const std::string text = picker::InformationText(s);
    EXPECT_EQ(text.substr(text.rfind('|') + 1), c.last_line) << c.pattern;
  }
}

// More directories than one listing holds: the directories fill it, no file is shown, and the
// alert counts every entry left out.
TEST_F(FilePickerTest, MoreDirectoriesThanAListingHolds) {
  char name[16];
  for (int i = 1; i <= 520; ++i) {
    std::snprintf(name, sizeof name, "D%04d", i);
    tree().MakeDir(name);
  }
  for (int i = 1; i <= 10; ++i) tree().MakeFile("F" + std::to_string(i) + ".TXT");
  picker::State s;
  s.drive = "C:";
  s.name_part = "*.*";
  picker::Relist(s);
  EXPECT_EQ(s.first_directory, 1);
  EXPECT_EQ(s.lines[1].substr(0, 12), "..          ");
  EXPECT_EQ(s.lines[512].substr(0, 12), "D0511       ");
  EXPECT_EQ(s.lines[513].substr(0, 4), "[A:]");
  const std::string text = picker::InformationText(s);
  EXPECT_EQ(text.substr(text.rfind('|') + 1),
            "Liste coup\x82"
            "e : 19 entr\x82"
            "es non affich\x82"
            "es");
}

}  // namespace
}  // namespace picker_test
