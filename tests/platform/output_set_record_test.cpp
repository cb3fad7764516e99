// What an output set's record makes of a folder that a killed run left: finished as the record
// says, and a record that is not one of ours (a name outside the folder, a file that is not a
// target's temporary) left alone with everything it names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/output_set.h"
#include "tests/support/database_writer.h"
#include "tests/support/temp_dir.h"

namespace {

// A record as a killed run leaves it: the magic line, the direction, then per file its
// temporary, target, second name and what stood under the target, each ended by a zero byte.
std::string Record(const std::string& direction,
                   const std::vector<std::vector<std::string>>& slots) {
  std::string text = "gedcom-output-set 1\n" + direction + "\n";
  for (const auto& fields : slots)
    for (const std::string& field : fields) text += field + std::string(1, '\0');
  return text;
}

struct Folder {
  testdb::TempDir dir;
  void Put(const std::string& name, const std::string& bytes) {
    testdb::WriteBytes(dir.File(name), bytes);
  }
  std::string Get(const std::string& name) { return testdb::ReadBytes(dir.File(name)); }
};

TEST(OutputSetRecord, AKilledRunIsFinishedAsItsRecordSays) {
  struct Case {
    const char* what;
    std::string direction;
    std::vector<std::vector<std::string>> slots;
    std::vector<std::pair<std::string, std::string>> before;  // files the killed run left
    std::vector<std::pair<std::string, std::string>> after;   // the whole folder then
  };
  const std::vector<Case> cases = {
      {"killed while writing: its temporaries go",
       "writing",
       {{".A.Xy12ab", "A", "", "n"}, {".B.Xy12ab", "B", "", "n"}},
       {{"A", "old a"}, {"B", "old b"}, {".A.Xy12ab", "new a, half"}},
       {{"A", "old a"}, {"B", "old b"}}},
      {"killed while writing the second names: they go too",
       "writing",
       {{".A.Xy12ab", "A", "", "n"}, {".B.Xy12ab", "B", "", "n"}},
       {{"A", "old a"}, {"B", "old b"}, {".A.Xy12ab", "new a"}, {".A.Xy12ab~", "old a"}},
       {{"A", "old a"}, {"B", "old b"}}},
      {"killed after the first rename: the others follow",
       "forward",
       {{".A.Xy12ab", "A", ".A.Xy12ab~", "b"}, {".B.Xy12ab", "B", ".B.Xy12ab~", "b"}},
       {{"A", "new a"},
        {".A.Xy12ab~", "old a"},
        {"B", "old b"},
        {".B.Xy12ab", "new b"},
        {".B.Xy12ab~", "old b"}},
       {{"A", "new a"}, {"B", "new b"}}},
      {"a target that did not exist before",
       "forward",
       {{".A.Xy12ab", "A", "", "n"}, {".B.Xy12ab", "B", "", "n"}},
       {{"A", "new a"}, {".B.Xy12ab", "new b"}},
       {{"A", "new a"}, {"B", "new b"}}},
      {"killed while putting the previous files back: they all come back",
       "backward",
       {{".A.Xy12ab", "A", ".A.Xy12ab~", "b"}, {".B.Xy12ab", "B", "", "n"}},
       {{"A", "new a"}, {".A.Xy12ab~", "old a"}, {"B", "new b"}},
       {{"A", "old a"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Folder f;
    for (const auto& [name, bytes] : c.before) f.Put(name, bytes);
    f.Put(".A.commit", Record(c.direction, c.slots));
    platform::OutputError error;
    ASSERT_TRUE(platform::CompleteInterruptedCommits(f.dir.path, &error));
    std::vector<std::string> names;
    for (const auto& [name, bytes] : c.after) {
      names.push_back(name);
      EXPECT_EQ(f.Get(name), bytes) << name;
    }
    EXPECT_EQ(f.dir.Entries(), names);
  }
}

TEST(OutputSetRecord, ARecordThatIsNotOneOfOursIsLeftAlone) {
  struct Case {
    const char* what;
    std::string record;
  };
  const std::vector<Case> cases = {
      {"another magic line", "something else 1\nforward\n"},
      {"an unknown direction", Record("sideways", {{".A.Xy12ab", "A", "", "n"}})},
      {"a target outside the folder", Record("forward", {{".A.Xy12ab", "../A", "", "n"}})},
      {"a file that is not the target's temporary",
       Record("forward", {{"precious.jpg", "A", "", "n"}})},
      {"a second name that is not the temporary's",
       Record("backward", {{".A.Xy12ab", "A", "precious.jpg", "b"}})},
      {"a field missing", "gedcom-output-set 1\nforward\n.A.Xy12ab" + std::string(1, '\0')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Folder f;
    f.Put("A", "old a");
    f.Put(".A.Xy12ab", "new a");
    f.Put("precious.jpg", "a photo");
    f.Put(".A.commit", c.record);
    platform::OutputError error;
    EXPECT_TRUE(platform::CompleteInterruptedCommits(f.dir.path, &error));
    EXPECT_EQ(f.Get("A"), "old a");
    EXPECT_EQ(f.Get(".A.Xy12ab"), "new a");
    EXPECT_EQ(f.Get("precious.jpg"), "a photo");
    EXPECT_EQ(f.Get(".A.commit"), c.record);
  }
}

// What a killed run of an earlier version left (second names without a record), and the
// temporary of a record that was being written, go with the next set; the files stay.
TEST(OutputSetRecord, TheNextSetClearsSecondNamesAndRecordTemporaries) {
  Folder f;
  f.Put("A", "old a");
  f.Put(".A.Neb9Ng~", "old a");
  f.Put(".A.commit.Qw12Er", "half a record");
  platform::OutputSet set;
  platform::OutputError error;
  ASSERT_TRUE(platform::BeginOutputSet(set, f.dir.path, {"A", "B"}, &error));
  ASSERT_TRUE(platform::WriteOutput(set, 0, "new a", &error));
  ASSERT_TRUE(platform::WriteOutput(set, 1, "new b", &error));
  ASSERT_TRUE(platform::CommitOutputSet(set, &error));
  EXPECT_EQ(f.dir.Entries(), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(f.Get("A"), "new a");
}

}  // namespace
