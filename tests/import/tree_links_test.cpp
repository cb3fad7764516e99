// The whole tree's links: families with their partners and children, the child relations,
// cycles and links to missing records; notes, sources, citations and media, whether records or
// written in place.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/import/import_helpers.h"

namespace {

using namespace testimport;

// "husband wife: child/relation ..." with person positions, "-" for none.
std::string FamilyShape(const tree::Family& f) {
  // Partners are positions in the persons list, so 0 is a real person and only a negative value
  // means none.
  std::string s = (f.husband < 0 ? "-" : std::to_string(f.husband)) + " " +
                  (f.wife < 0 ? "-" : std::to_string(f.wife)) + ":";
  // Children are printed in stored order, so a comparison also checks the order; the slash appears
  // only when a relation is known.
  for (const tree::Child& c : f.children)
    s += " " + std::to_string(c.person) + (c.relation.empty() ? "" : "/" + c.relation);
  return s;
}

TEST(TreeFamilies, PartnersAndChildrenFromEitherSideInFileOrder) {
  // The xrefs of the persons equal their positions here, so the expected shapes can be read
  // against the records directly.
  const tree::FamilyTree t = ImportTree(
                                 // 0: husband by FAMS only; 1: wife by WIFE; children by CHIL,
                                 // by FAMC, by both (listed once).
                                 "0 @I0@ INDI\n1 SEX M\n1 FAMS @F1@\n"
                                 "0 @I1@ INDI\n1 SEX F\n"
                                 "0 @I2@ INDI\n1 FAMC @F1@\n"
                                 "0 @I3@ INDI\n1 FAMC @F1@\n"
                                 "0 @I4@ INDI\n"
                                 // 5: a child in two families, by birth and adopted.
                                 "0 @I5@ INDI\n1 FAMC @F1@\n2 PEDI birth\n1 FAMC @F2@\n2 PEDI "
                                 "Adopted\n"
                                 "0 @F1@ FAM\n1 WIFE @I1@\n1 CHIL @I4@\n1 CHIL @I3@\n"
                                 "0 @F2@ FAM\n1 CHIL @I5@\n"
                                 // A family without partners, one whose husband is missing.
                                 "0 @F3@ FAM\n0 @F4@ FAM\n1 HUSB @I99@\n1 WIFE @I1@\n")
                                 .tree;
  ASSERT_EQ(t.families.size(), 4u);
  // The CHIL lines come first in their own order, 4 then 3; children known only by their FAMC
  // follow in the order of the persons, 2 then 5. Person 3 is named from both sides and appears
  // once. Only person 5 has a PEDI line, so only that child shows a relation.
  EXPECT_EQ(FamilyShape(t.families[0]), "0 1: 4 3 2 5/birth");
  // The same child has a different relation in each family, so the relation belongs to the link
  // and not to the person. "Adopted" is stored in lower case.
  EXPECT_EQ(FamilyShape(t.families[1]), "- -: 5/adopted");
  EXPECT_EQ(FamilyShape(t.families[2]), "- -:");
  // A HUSB that points to no record leaves the place empty, and the wife beside it is still
  // linked.
  EXPECT_EQ(FamilyShape(t.families[3]), "- 1:");
  // Person 1 has no FAMS line at all: the link back is made from the WIFE lines of F1 and F4, so
  // both directions agree whichever side wrote it.
  EXPECT_EQ(t.persons[1].spouse_families, (std::vector<int>{0, 3}));
  EXPECT_EQ(t.persons[5].parent_families, (std::vector<int>{0, 1}));
  EXPECT_TRUE(t.persons[4].spouse_families.empty());
}

TEST(TreeFamilies, AFamsToAFamilyWhosePlacesAreTakenLeavesThePersonOut) {
  // Both partner places are filled by HUSB and WIFE, so the FAMS of the third person finds no
  // room. Neither side keeps the link: the family does not change, and the person does not list a
  // family that would not list them back.
  const ImportResult r = ImportTree(
      "0 @I1@ INDI\n1 SEX M\n0 @I2@ INDI\n1 SEX F\n0 @I3@ INDI\n1 SEX M\n1 FAMS @F1@\n"
      "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n");
  EXPECT_EQ(FamilyShape(r.tree.families[0]), "0 1:");
  EXPECT_TRUE(r.tree.persons[2].spouse_families.empty());
}

TEST(TreeFamilies, TheChildRelationFromPediElseFromTheParentsSides) {
  struct Case {
    std::string chil_lines, famc_lines, relation;
  };
  // PEDI wins when present. Otherwise the two parents' sides are combined, and a side that is not
  // by birth outweighs one that is: Natural with Step gives "step". A single side is enough,
  // "Natural" becomes "birth", and with no line at all the relation stays empty.
  const std::vector<Case> cases = {
      {"", "", ""},
      {"", "2 PEDI foster\n", "foster"},
      {"2 _FREL Natural\n2 _MREL Natural\n", "", "birth"},
      {"2 _FREL Adopted\n2 _MREL Natural\n", "", "adopted"},
      {"2 _FREL Natural\n2 _MREL Step\n", "", "step"},
      {"2 _MREL Foster\n", "", "foster"},
      {"2 _FREL Adopted\n", "2 PEDI birth\n", "birth"},  // the child's own line says most
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chil_lines + c.famc_lines);
    // The child is linked from both records in each case, so the details of the two lines must
    // meet in one entry; the size check guards against a second one.
    const ImportResult r = ImportTree("0 @I1@ INDI\n1 FAMC @F1@\n" + c.famc_lines +
                                      "0 @F1@ FAM\n1 CHIL @I1@\n" + c.chil_lines);
    ASSERT_EQ(r.tree.families[0].children.size(), 1u);
    EXPECT_EQ(r.tree.families[0].children[0].relation, c.relation);
  }
}

TEST(TreeFamilies, APersonTheirOwnAncestorIsKeptAsTheFileSays) {
  // A is the father of B and B the father of A. Code that walks up the ancestors of such a tree
  // must stop by itself, since the import does not break the loop.
  const tree::FamilyTree t = ImportTree(
                                 "0 @A@ INDI\n1 SEX M\n1 FAMS @F1@\n1 FAMC @F2@\n"
                                 "0 @B@ INDI\n1 SEX M\n1 FAMS @F2@\n1 FAMC @F1@\n"
                                 "0 @F1@ FAM\n1 HUSB @A@\n1 CHIL @B@\n"
                                 "0 @F2@ FAM\n1 HUSB @B@\n1 CHIL @A@\n")
                                 .tree;
  EXPECT_EQ(FamilyShape(t.families[0]), "0 -: 1");
  EXPECT_EQ(FamilyShape(t.families[1]), "1 -: 0");
}

TEST(TreeFamilies, LinksToMissingRecordsAreLeftOutAndCounted) {
  // Two links among the missing ones are good, FAMC @F1@ and NOTE @N1@, to show that a dropped
  // neighbour does not take them along. @N1@ is also defined after its use, so links can only be
  // settled once the records are known.
  const ImportResult r = ImportTree(
      "0 @I1@ INDI\n1 FAMS @F9@\n1 FAMC @F1@\n1 NOTE @N9@\n1 SOUR @S9@\n2 PAGE p. 3\n"
      "1 OBJE @M9@\n1 NOTE @N1@\n0 @F1@ FAM\n1 CHIL @I8@\n1 CHIL @I1@\n0 @N1@ NOTE gardée\n");
  const tree::Person& p = r.tree.persons[0];
  EXPECT_TRUE(p.spouse_families.empty());
  EXPECT_EQ(FamilyShape(r.tree.families[0]), "- -: 0");
  // The missing @N9@ leaves no gap: the list holds just the kept note, and its position still
  // leads to the right text.
  ASSERT_EQ(p.notes.size(), 1u);
  EXPECT_EQ(r.tree.notes[p.notes[0]].text, "gardée");
  EXPECT_EQ(r.tree.notes.size(), 1u);
  EXPECT_TRUE(r.tree.sources.empty());
  EXPECT_TRUE(r.tree.media.empty());
  EXPECT_TRUE(p.media.empty());
  ASSERT_EQ(p.citations.size(), 1u);  // what the citation says is kept, its source is not
  // -1 marks a citation without a source record, so a reader must test it before indexing the
  // sources.
  EXPECT_EQ(p.citations[0].source, -1);
  EXPECT_EQ(p.citations[0].page, "p. 3");
  const IssueList& missing = r.report.missing_links;
  EXPECT_EQ(missing.count, 5);
  ASSERT_EQ(missing.first.size(), 5u);
  std::vector<std::string> texts;
  for (const LineIssue& issue : missing.first)
    texts.push_back(std::to_string(issue.line) + " " + issue.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"14 lien vers @I8@ absent", "6 lien vers @F9@ absent",
                                             "8 lien vers @N9@ absent", "9 lien vers @S9@ absent",
                                             "11 lien vers @M9@ absent"}));
}

TEST(TreeNotes, RecordsAndNotesInPlaceWithTheirLines) {
  // CONC joins with nothing added and CONT with a line break. The second space after CONC is part
  // of the text: "ici," and " sur deux" give "ici, sur deux".
  const tree::FamilyTree t = ImportTree(
                                 "0 @I1@ INDI\n1 NOTE @N1@\n1 NOTE Écrite ici,\n2 CONC  sur deux"
                                 "\n2 CONT lignes.\n1 SNOTE @N2@\n1 BIRT\n2 NOTE @N1@\n"
                                 "0 @N1@ NOTE Une note\n1 CONT partagée\n1 CONC  par deux.\n"
                                 "0 @N2@ SNOTE Note de GEDCOM 7\n0 @F1@ FAM\n1 NOTE Du couple\n")
                                 .tree;
  const tree::Person& p = t.persons[0];
  ASSERT_EQ(p.notes.size(), 3u);
  EXPECT_EQ(t.notes[p.notes[0]].xref, "@N1@");
  EXPECT_EQ(t.notes[p.notes[0]].text, "Une note\npartagée par deux.");
  // A note written in place has no xref, which is how it is told from a record.
  EXPECT_EQ(t.notes[p.notes[1]].xref, "");
  EXPECT_EQ(t.notes[p.notes[1]].text, "Écrite ici, sur deux\nlignes.");
  EXPECT_EQ(t.notes[p.notes[2]].text, "Note de GEDCOM 7");
  // The event holds the same position as the person, so a shared record is stored once however
  // often it is linked.
  EXPECT_EQ(p.events[0].notes, (std::vector<int>{p.notes[0]}));  // the record, once
  EXPECT_EQ(t.notes[t.families[0].notes[0]].text, "Du couple");
  // Two records and two notes in place, the couple's included.
  EXPECT_EQ(t.notes.size(), 4u);
}

TEST(TreeSources, RecordsAndCitationsWithTheirDetails) {
  // The SOUR lines point ahead to a record at the end of the text, and one of them has a sentence
  // instead of a pointer.
  const tree::FamilyTree t = ImportTree(
                                 "0 @I1@ INDI\n1 NAME Jean /Dupont/\n2 SOUR @S1@\n"
                                 "1 SOUR @S1@\n2 PAGE Folio 12\n2 QUAY 3\n2 DATA\n3 TEXT L'an mil"
                                 " huit cent\n4 CONT cinquante\n2 NOTE Lu sur le microfilm\n"
                                 "1 SOUR Registre de Bolbec, 1850\n2 TEXT acte 7\n"
                                 "0 @F1@ FAM\n1 MARR\n2 SOUR @S1@\n"
                                 "0 @S1@ SOUR\n1 TITL Registres paroissiaux\n1 AUTH Le curé\n"
                                 "1 PUBL Archives de la Seine-Maritime\n1 ABBR RP\n1 TEXT Baptêmes"
                                 "\n2 CONT et mariages\n1 NOTE Microfilmé en 1960\n")
                                 .tree;
  // The source described in words does not become an entry here; only the record does.
  ASSERT_EQ(t.sources.size(), 1u);
  const tree::Source& s = t.sources[0];
  EXPECT_EQ(s.xref, "@S1@");
  EXPECT_EQ(s.title, "Registres paroissiaux");
  EXPECT_EQ(s.author, "Le curé");
  EXPECT_EQ(s.publication, "Archives de la Seine-Maritime");
  EXPECT_EQ(s.abbreviation, "RP");
  EXPECT_EQ(s.text, "Baptêmes\net mariages");
  ASSERT_EQ(s.notes.size(), 1u);
  EXPECT_EQ(t.notes[s.notes[0]].text, "Microfilmé en 1960");

  const tree::Person& p = t.persons[0];
  // A SOUR below NAME belongs to the name, so the person's own list holds just the two level 1
  // citations.
  ASSERT_EQ(p.names[0].citations.size(), 1u);
  EXPECT_EQ(p.names[0].citations[0].source, 0);
  ASSERT_EQ(p.citations.size(), 2u);
  const tree::Citation& c = p.citations[0];
  EXPECT_EQ(c.source, 0);
  EXPECT_EQ(c.page, "Folio 12");
  EXPECT_EQ(c.quality, "3");
  // This text comes from the TEXT one level deeper, under DATA, with its continuation as a new
  // line.
  EXPECT_EQ(c.text, "L'an mil huit cent\ncinquante");
  ASSERT_EQ(c.notes.size(), 1u);
  EXPECT_EQ(t.notes[c.notes[0]].text, "Lu sur le microfilm");
  const tree::Citation& inline_source = p.citations[1];
  EXPECT_EQ(inline_source.source, -1);
  // Without a record, the words after SOUR are kept as the citation's text, and the TEXT below
  // follows on a new line.
  EXPECT_EQ(inline_source.text, "Registre de Bolbec, 1850\nacte 7");
  ASSERT_EQ(t.families[0].events[0].citations.size(), 1u);
  EXPECT_EQ(t.families[0].events[0].citations[0].source, 0);
}

TEST(TreeMedia, FileFormAndTitleInTheFormsOfEachVersion) {
  struct Case {
    std::string what, lines;  // lines under a person
    std::string file, format, title, xref;
  };
  // FORM may stand beside FILE or under it, and TITL beside or under it as well; all give the same
  // fields. The format is kept as written, "jpg" and "image/jpeg" alike. A record with two files
  // remains one medium and takes its file and format from the first.
  const std::vector<Case> cases = {
      {"5.5 in place", "1 OBJE\n2 FORM jpeg\n2 TITL Portrait\n2 FILE photos/jean.jpg\n",
       "photos/jean.jpg", "jpeg", "Portrait", ""},
      {"5.5.1 in place", "1 OBJE\n2 FILE photos/jean.jpg\n3 FORM jpg\n2 TITL Portrait\n",
       "photos/jean.jpg", "jpg", "Portrait", ""},
      {"7.0 record",
       "1 OBJE @M1@\n0 @M1@ OBJE\n1 FILE photos/jean.jpg\n2 FORM image/jpeg\n2 TITL Portrait\n",
       "photos/jean.jpg", "image/jpeg", "Portrait", "@M1@"},
      {"5.5.1 record, two files",
       "1 OBJE @M1@\n0 @M1@ OBJE\n1 FILE a.jpg\n2 FORM jpg\n1 FILE b.png\n", "a.jpg", "jpg", "",
       "@M1@"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The lines of a case may open a record of their own at level 0, which works because they come
    // last in the text.
    const tree::FamilyTree t = ImportTree("0 @I1@ INDI\n" + c.lines).tree;
    ASSERT_EQ(t.persons[0].media.size(), 1u);
    const tree::Media& m = t.media[t.persons[0].media[0]];
    EXPECT_EQ(m.file, c.file);
    EXPECT_EQ(m.format, c.format);
    EXPECT_EQ(m.title, c.title);
    EXPECT_EQ(m.xref, c.xref);
  }
}

TEST(TreeRestrictions, OfRecordsAndEvents) {
  const tree::FamilyTree t = ImportTree(
                                 "0 @I1@ INDI\n1 RESN confidential\n1 BIRT\n2 RESN Locked\n"
                                 "0 @F1@ FAM\n1 RESN privacy\n1 MARR\n2 RESN confidential\n")
                                 .tree;
  EXPECT_EQ(t.persons[0].restriction, "confidential");
  // The value is stored in lower case. An event keeps its own restriction beside that of its
  // record, and neither replaces the other, as the family's "privacy" and "confidential" show.
  EXPECT_EQ(t.persons[0].events[0].restriction, "locked");
  EXPECT_EQ(t.families[0].restriction, "privacy");
  EXPECT_EQ(t.families[0].events[0].restriction, "confidential");
}

}  // namespace
