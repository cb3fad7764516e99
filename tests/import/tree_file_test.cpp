// The tree file as gedcom-import writes it beside the four files: the whole sample read back,
// its persons' name fields the same as GEDCOM.txt's, and a tree file that cannot be written
// leaving the previous five files as they were.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "import/gedcom_import.h"
#include "platform/host/cp437.h"
#include "tests/import/import_runs.h"
#include "tests/support/database_writer.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tmux_session.h"
#include "tests/support/tree_checks.h"
#include "tests/support/tree_differences.h"
#include "tools/text_fields.h"
#include "tree/tree_store.h"

namespace {

using testimport::Import;
using testimport::kSample;
using testimport::ProgramRun;

const std::vector<std::string> kFive = {"GEDCOM.DAT", "GEDCOM.DFT", "GEDCOM.IFX", "GEDCOM.INX",
                                        "GEDCOM.sqlite"};

const tree::Person& PersonOf(const tree::FamilyTree& t, const std::string& xref) {
  for (const tree::Person& p : t.persons)
    if (p.xref == xref) return p;
  ADD_FAILURE() << "no person " << xref;
  return t.persons.front();
}

TEST(ImportTreeFile, TheSampleIsReadBackWholeBesideTheFourFiles) {
  testdb::TempDir dir;
  const ProgramRun run = Import(dir.path, {kSample});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("Arbre écrit dans GEDCOM.sqlite : 37 personnes, 16 familles, "
                         "82 événements, 4 notes, 1 source\n"),
            std::string::npos)
      << run.out;
  EXPECT_EQ(dir.Entries(), kFive);
  tree::FamilyTree t;
  const tree::StoreResult read = tree::ReadTreeFile(dir.File("GEDCOM.sqlite"), &t);
  ASSERT_EQ(read.status, tree::StoreStatus::kOk) << read.detail;
  EXPECT_EQ(testtree::TreeProblem(t), "");
  EXPECT_EQ(t.persons.size(), 37u);
  EXPECT_EQ(t.families.size(), 16u);
  EXPECT_EQ(t.header.file_name, kSample);
  EXPECT_EQ(t.header.folder, GEDCOM_SOURCE_DIR "/examples");
  EXPECT_EQ(t.header.charset, "UTF-8");
  EXPECT_EQ(t.header.gedcom_version, "5.5.1");
  // Field by field the tree the import makes of the same bytes.
  ImportResult made = ImportGedcom(testdb::ReadBytes(kSample), ImportOptions{});
  made.tree.header.file_name = kSample;
  made.tree.header.folder = GEDCOM_SOURCE_DIR "/examples";
  EXPECT_EQ(testtree::TreeDifferences(made.tree, t), std::vector<std::string>{});

  // What the new pages show: a name in another script with its romanised form, a Julian and a
  // Republican date, a confidential record, a note record, a source cited.
  const tree::Person& alexei = PersonOf(t, "@I31@");
  ASSERT_EQ(alexei.names.size(), 2u);
  EXPECT_EQ(alexei.names[0].full, "Алексей /Орлов/");
  EXPECT_EQ(alexei.names[1].full, "Alexeï /Orlov/");
  EXPECT_EQ(alexei.names[1].type, "romn ISO 9");
  const tree::Date& julian = alexei.events[0].date;
  EXPECT_EQ(julian.calendar, tree::Calendar::kJulian);
  EXPECT_EQ(julian.first.day, 3);
  EXPECT_EQ(julian.first_gregorian.day, 15);
  EXPECT_EQ(PersonOf(t, "@I4@").events[0].date.calendar, tree::Calendar::kFrenchRepublican);
  EXPECT_EQ(PersonOf(t, "@I35@").restriction, "confidential");
  const tree::Person& nicolas = PersonOf(t, "@I1@");
  ASSERT_EQ(nicolas.notes.size(), 1u);
  EXPECT_EQ(t.notes[nicolas.notes[0]].xref, "@N1@");
  ASSERT_EQ(nicolas.events[0].citations.size(), 1u);
  const tree::Citation& citation = nicolas.events[0].citations[0];
  EXPECT_EQ(t.sources[citation.source].title, "Registres paroissiaux de Bolbec");
  EXPECT_EQ(citation.page, "Baptêmes de 1751, folio 4");

  // Each numbered person's name fields are those of their line of the export, which the site
  // builder checks to know that the two files belong together.
  const std::string golden =
      testdb::ReadBytes(GEDCOM_SOURCE_DIR "/tests/import/data/famille-GEDCOM.txt");
  for (const tree::Person& p : t.persons) {
    SCOPED_TRACE(p.xref);
    ASSERT_GT(p.number, 0);
    const std::string line = golden.substr(static_cast<size_t>(p.number - 1) * 974, 972);
    EXPECT_EQ(p.record_surname, TrimTrailingSpaces(platform::Cp437ToUtf8(line.substr(6, 30))));
    EXPECT_EQ(p.record_given, TrimTrailingSpaces(platform::Cp437ToUtf8(line.substr(37, 40))));
  }
}

// The four files fit under the file-size limit, the tree file does not.
TEST(ImportTreeFile, ATreeFileThatCannotBeWrittenLeavesThePreviousFiveAsTheyWere) {
  testdb::TempDir dir;
  testdb::WriteBytes(dir.File("ancien.ged"),
                     "0 HEAD\n0 @I1@ INDI\n1 NAME Anne /Ancienne/\n0 TRLR\n");
  ASSERT_EQ(Import(dir.path, {"ancien.ged"}).status, 0);
  std::vector<std::string> before;
  for (const std::string& name : kFive) before.push_back(testdb::ReadBytes(dir.File(name)));
  const std::vector<std::string> entries = dir.Entries();

  // 40 blocks of 512 bytes: GEDCOM.DAT takes 9842 bytes, the tree file's pages 16384 each.
  const ProgramRun run = testimport::RunShellIn(
      dir.path, "ulimit -f 40; exec " + testtmux::ShellQuote(GEDCOM_IMPORT_BINARY) + " " +
                    testtmux::ShellQuote(kSample));
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err.rfind("gedcom-import : base non écrite dans le répertoire courant : "
                          "GEDCOM.sqlite : écriture impossible (",
                          0),
            0u)
      << run.err;
  EXPECT_TRUE(run.err.ends_with(") ; l'ancienne base est inchangée\n")) << run.err;
  for (size_t i = 0; i < kFive.size(); ++i)
    EXPECT_TRUE(testdb::ReadBytes(dir.File(kFive[i])) == before[i]) << kFive[i] << " changed";
  EXPECT_EQ(dir.Entries(), entries) << "a temporary was left";
}

}  // namespace
