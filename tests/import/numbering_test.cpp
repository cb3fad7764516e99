// Person numbers: breadth-first from the root over spouses, parents and children, a person's
// spouses right after them, couples kept on one side of the export's cut, and the report of
// what the export will leave out.
#include "import/numbering.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "import/family_graph.h"
#include "import/gedcom_tree.h"
#include "tests/import/import_helpers.h"

namespace {

using namespace testimport;

// A descendancy: couple 0 has `children` children; each child marries a spouse from outside
// and has children in turn, for `generations` generations. Persons @P<n>@, families @F<n>@.
std::string Descendancy(int generations, int children) {
  std::string persons, families;
  int next_person = 0, next_family = 0;
  auto person = [&](const char* sex, const std::string& lines) {
    const int p = next_person++;
    persons += "0 @P" + std::to_string(p) + "@ INDI\n1 NAME P" + std::to_string(p) + " /N/\n" +
               "1 SEX " + sex + "\n" + lines;
    return p;
  };
  std::vector<int> couples;  // family numbers of the current generation
  const int h = person("M", "1 FAMS @F0@\n"), w = person("F", "1 FAMS @F0@\n");
  families +=
      "0 @F0@ FAM\n1 HUSB @P" + std::to_string(h) + "@\n1 WIFE @P" + std::to_string(w) + "@\n";
  couples.push_back(next_family++);
  for (int g = 1; g < generations; ++g) {
    std::vector<int> next;
    for (int f : couples) {
      for (int c = 0; c < children; ++c) {
        const int fam = next_family++;
        const std::string famc = "1 FAMC @F" + std::to_string(f) + "@\n";
        const std::string fams = "1 FAMS @F" + std::to_string(fam) + "@\n";
        const int child = person(c % 2 ? "F" : "M", famc + fams);
        const int spouse = person(c % 2 ? "M" : "F", fams);
        families += "0 @F" + std::to_string(fam) + "@ FAM\n1 " + (c % 2 ? "WIFE" : "HUSB") + " @P" +
                    std::to_string(child) + "@\n1 " + (c % 2 ? "HUSB" : "WIFE") + " @P" +
                    std::to_string(spouse) + "@\n";
        next.push_back(fam);
      }
    }
    couples = next;
  }
  return Gedcom(persons + families);
}

TEST(Numbering, TheFirstThousandAreConnectedAndNoCoupleIsSplit) {
  // 2 + 2*3 + 2*9 + 2*27 + 2*81 + 2*243 + 2*729 persons: 2186.
  const std::string text = Descendancy(7, 3);
  const GedcomTree tree = ReadGedcomTree(text);
  const FamilyGraph graph = LinkFamilies(tree);
  const Numbering n = NumberTree(graph, 0);
  ASSERT_EQ(n.persons.size(), 2186u);
  for (int k = 2; k <= kExportedPersons; ++k) {
    const int p = n.persons[k - 1];
    bool reached_from_before = false;
    for (int s : SpousesOf(graph, p)) reached_from_before |= n.person_number[s] < k;
    for (int f : graph.parent_families[p])
      for (int parent : {graph.husband[f], graph.wife[f]})
        reached_from_before |= parent >= 0 && n.person_number[parent] < k;
    for (int f : graph.spouse_families[p])
      for (int c : graph.children[f]) reached_from_before |= n.person_number[c] < k;
    ASSERT_TRUE(reached_from_before) << "person " << k << " is not linked to one before it";
  }
  for (size_t f = 0; f < graph.husband.size(); ++f) {
    const bool h_in = n.person_number[graph.husband[f]] <= kExportedPersons;
    const bool w_in = n.person_number[graph.wife[f]] <= kExportedPersons;
    EXPECT_EQ(h_in, w_in) << "family " << f << " is split by the cut";
    EXPECT_EQ(std::abs(n.person_number[graph.husband[f]] - n.person_number[graph.wife[f]]), 1)
        << "a couple numbered apart";
  }
  // The families of the first thousand come first, in the order their spouses list them.
  EXPECT_EQ(n.family_number[0], 1);
  for (int k = 0; k < kExportedPersons; ++k)
    for (int f : graph.spouse_families[n.persons[k]])
      EXPECT_LE(n.family_number[f], kExportedPersons);

  const ImportResult r = Import(text);
  EXPECT_EQ(r.report.persons_written, 2186);
  EXPECT_EQ(r.report.persons_exported, 1000);
  EXPECT_EQ(r.report.couples_split, 0);
  EXPECT_EQ(r.report.references_past_cut, 0);
  const std::string report = ReportText(r.report, "arbre.ged");
  EXPECT_NE(report.find("Personnes reprises par l'export : 1000 sur 2186 (1186 laissées de côté)"),
            std::string::npos)
      << report;
  EXPECT_NE(report.find("les personnes 1001 à 2186 (1186) seront laissées de côté"),
            std::string::npos)
      << report;
}

TEST(Numbering, ACoupleThatWouldStraddleTheCutWaitsForASingleToFillIt) {
  // A has children B, C and D; B and C are married.
  const std::string text = Gedcom(
      "0 @A@ INDI\n1 FAMS @F1@\n0 @B@ INDI\n1 SEX M\n1 FAMC @F1@\n1 FAMS @F2@\n"
      "0 @C@ INDI\n1 SEX M\n1 FAMC @F1@\n1 FAMS @F3@\n0 @D@ INDI\n1 FAMC @F1@\n"
      "0 @B2@ INDI\n1 SEX F\n1 FAMS @F2@\n0 @C2@ INDI\n1 SEX F\n1 FAMS @F3@\n"
      "0 @F1@ FAM\n1 HUSB @A@\n0 @F2@ FAM\n0 @F3@ FAM\n");
  auto order = [](const std::string& gedcom, int cut) {
    const GedcomTree tree = ReadGedcomTree(gedcom);
    const FamilyGraph graph = LinkFamilies(tree);
    std::string s;
    for (int p : NumberTree(graph, 0, kMostRecords, cut).persons)
      s += std::string(tree.individuals[p].xref) + " ";
    return s;
  };
  EXPECT_EQ(order(text, 1000), "@A@ @B@ @B2@ @C@ @C2@ @D@ ");
  EXPECT_EQ(order(text, 4), "@A@ @B@ @B2@ @D@ @C@ @C2@ ");
  EXPECT_EQ(order(text, 2), "@A@ @D@ @B@ @B2@ @C@ @C2@ ");
  // With nothing to fill the place, the couples are numbered across it all the same.
  std::string without_d = text;
  const std::string d = "0 @D@ INDI\n1 FAMC @F1@\n";
  without_d.erase(without_d.find(d), d.size());
  EXPECT_EQ(order(without_d, 2), "@A@ @B@ @B2@ @C@ @C2@ ");
}

TEST(Numbering, FromTheRootGivenThenThePartsNotReached) {
  const std::string text = Gedcom(
      "0 @I1@ INDI\n1 NAME Seul /Isolé/\n"
      "0 @I2@ INDI\n1 NAME Père /Durand/\n1 SEX M\n1 FAMS @F1@\n"
      "0 @I3@ INDI\n1 NAME Fils /Durand/\n1 SEX M\n1 FAMC @F1@\n"
      "0 @I4@ INDI\n1 NAME Mère /Martin/\n1 SEX F\n1 FAMS @F1@\n"
      "0 @F1@ FAM\n1 HUSB @I2@\n1 WIFE @I4@\n1 CHIL @I3@\n");
  auto surnames = [](const ImportResult& r) {
    std::string s;
    for (size_t k = 0; k * 266 < r.images.dat.size(); ++k)
      s += Text(PersonBytes(r, static_cast<int>(k + 1)), kName2, 40) + " ";
    return s;
  };
  EXPECT_EQ(surnames(Import(text)), "Seul Père Mère Fils ");
  EXPECT_EQ(surnames(Import(text, "@I3@")), "Fils Père Mère Seul ");
  EXPECT_EQ(surnames(Import(text, "I3")), "Fils Père Mère Seul ");
  EXPECT_EQ(Import(text, "@I3@").report.root, "@I3@");
  EXPECT_EQ(Import(text, "@I9@").status, ImportStatus::kRootNotFound);
  // The spouses' numbers in the family record follow the numbering.
  EXPECT_EQ(Field(FamilyBytes(Import(text, "@I3@"), 1), kHusband, 10), "2    3    ");
}

TEST(Numbering, TheDatabaseHoldsAtMostTheSixteenBitCounts) {
  const std::string text = Descendancy(3, 2);  // 2 + 4 + 8 persons, 7 families
  const GedcomTree tree = ReadGedcomTree(text);
  const FamilyGraph graph = LinkFamilies(tree);
  const Numbering n = NumberTree(graph, 0, 5);
  EXPECT_EQ(n.persons.size(), 5u);
  EXPECT_EQ(n.families.size(), 5u);
  int unnumbered = 0;
  for (int number : n.person_number) unnumbered += number == 0;
  EXPECT_EQ(unnumbered, 9);
}

TEST(Numbering, FamiliesBeyondTheCutAreReported) {
  // One man with 1200 wives in turn: all but his first five families are beyond his five
  // references, and the wives past person 1000 are beyond the export.
  std::string persons = "0 @H@ INDI\n1 SEX M\n";
  std::string families;
  for (int i = 1; i <= 1200; ++i) {
    const std::string f = "@F" + std::to_string(i) + "@", w = "@W" + std::to_string(i) + "@";
    persons += "0 " + w + " INDI\n1 SEX F\n1 FAMS " + f + "\n";
    families += "0 " + f + " FAM\n1 HUSB @H@\n1 WIFE " + w + "\n";
  }
  const ImportResult r = Import(Gedcom(persons + families));
  EXPECT_EQ(r.report.persons_written, 1201);
  EXPECT_EQ(r.report.persons_exported, 1000);
  EXPECT_EQ(r.report.records.references_beyond_five, 1195);
  // Families 1000 (wife 1001) ... beyond: the couples of families up to 1000 with the wife past
  // the cut: family 1000 only (wife number 1001).
  EXPECT_EQ(r.report.couples_split, 1);
  const std::string report = ReportText(r.report, "x.ged");
  EXPECT_NE(report.find("Familles au-delà de cinq par personne : 1195 (1 personnes)"),
            std::string::npos)
      << report;
}

}  // namespace
