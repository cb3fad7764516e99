/*
 * Completes a tree whose records have been read but not yet joined. LinkTree copies the family
 * graph into the records, sets each child's relation, removes notes, sources and media that were
 * mentioned but never given, and splits the names. The graph must come first, because relations
 * are written onto the children it adds. Persons and families keep their positions throughout, so
 * TakeRecordNumbers can address them by index to add the numbers and names of the written
 * database.
 */
#include "import/tree_links.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "import/tree_names.h"
#include "platform/host/cp437.h"
#include "tools/text_fields.h"

namespace {

using tree::Child;
using tree::FamilyTree;

// The graph's lists run parallel to t.families and t.persons. Children are appended, so a second
// call would double them.
void TakeGraph(FamilyTree& t, const FamilyGraph& graph) {
  for (size_t f = 0; f < t.families.size(); ++f) {
    tree::Family& family = t.families[f];
    family.husband = graph.husband[f];
    family.wife = graph.wife[f];
    for (int c : graph.children[f]) family.children.push_back(Child{c, ""});
  }
  for (size_t p = 0; p < t.persons.size(); ++p) {
    tree::Person& person = t.persons[p];
    person.parent_families = graph.parent_families[p];
    // A FAMS naming a family whose two places are taken by others leaves the person out of it.
    for (int f : graph.spouse_families[p])
      if (t.families[f].husband == static_cast<int>(p) || t.families[f].wife == static_cast<int>(p))
        person.spouse_families.push_back(f);
  }
}

// The keys are views into the records' own xref strings, so the index is good only while the
// records stay unchanged. Of two records with the same xref, the first is kept.
template <typename Record>
std::unordered_map<std::string_view, int> ByXref(const std::vector<Record>& records) {
  std::unordered_map<std::string_view, int> index;
  for (size_t i = 0; i < records.size(); ++i)
    if (!records[i].xref.empty()) index.emplace(records[i].xref, static_cast<int>(i));
  return index;
}

// "natural" is what some programs write for a birth child.
std::string Normal(const std::string& relation) {
  return relation == "natural" ? "birth" : relation;
}

// The family's relation to a child from the father's and the mother's sides: one relation
// when they agree or only one is given, else the one that is not by birth (a stepfather's
// adoption), else the father's.
std::string FromParents(const ChildRelation& r) {
  // Father "birth" and mother "adopted" give "adopted"; "foster" and "adopted" give "foster"; an
  // empty father gives the mother's value, which may be empty too.
  const std::string father = Normal(r.father), mother = Normal(r.mother);
  if (father.empty() || father == mother) return mother;
  if (mother.empty() || father != "birth") return father;
  return mother;
}

// Fills only an empty relation, so the first caller wins. That is what gives the PEDI pass in
// TakeRelations its precedence over the CHIL pass.
void SetRelation(tree::Family& family, int person, const std::string& relation) {
  for (Child& child : family.children)
    if (child.person == person && child.relation.empty()) child.relation = relation;
}

// PEDI first: the child's own FAMC says the most; then the family's CHIL.
void TakeRelations(FamilyTree& t, const std::vector<ChildRelation>& relations) {
  const auto persons = ByXref(t.persons);
  const auto families = ByXref(t.families);
  for (const ChildRelation& r : relations) {
    const auto f = families.find(r.xref);
    if (r.person >= 0 && f != families.end() && !r.pedigree.empty())
      SetRelation(t.families[f->second], r.person, Normal(r.pedigree));
  }
  for (const ChildRelation& r : relations) {
    const auto c = persons.find(r.xref);
    if (r.family >= 0 && c != persons.end())
      SetRelation(t.families[r.family], c->second, FromParents(r));
  }
}

// Old position -> new position of the records kept; -1 for those never given (each reported).
template <typename Record>
std::vector<int> Compact(std::vector<Record>& records, const XrefRecords& known,
                         IssueList& missing_links, bool* dropped) {
  // With three records of which the second was only mentioned, this becomes {0, -1, 1}.
  std::vector<int> moved(records.size(), -1);
  size_t kept = 0;
  for (size_t i = 0; i < records.size(); ++i) {
    if (known.first_mention[i] != 0) {
      missing_links.Add(known.first_mention[i], "lien vers " + records[i].xref + " absent");
      *dropped = true;
      continue;
    }
    moved[i] = static_cast<int>(kept);
    // Skips moving a record onto itself, which could empty it.
    if (kept != i) records[kept] = std::move(records[i]);
    ++kept;
  }
  records.resize(kept);
  return moved;
}

struct Moves {
  std::vector<int> notes, sources, media;
};

// Renumbers in place and drops removed entries: with {0, -1, 1}, the list {2, 1} becomes {1}.
// `kept` never overtakes the reading position.
void Move(std::vector<int>& list, const std::vector<int>& moved) {
  size_t kept = 0;
  for (int old : list)
    if (moved[old] >= 0) list[kept++] = moved[old];
  list.resize(kept);
}

void Move(std::vector<tree::Citation>& citations, const Moves& m) {
  for (tree::Citation& c : citations) {
    // A removed source turns into -1, the same value that marks a citation without a source
    // record.
    if (c.source >= 0) c.source = m.sources[c.source];  // kept, its source left out
    Move(c.notes, m.notes);
  }
}

template <typename Record>
void MoveAttached(Record& r, const Moves& m) {
  Move(r.notes, m.notes);
  Move(r.citations, m);
  Move(r.media, m.media);
  for (tree::Event& e : r.events) {
    Move(e.notes, m.notes);
    Move(e.citations, m);
    Move(e.media, m.media);
  }
}

void LeaveOutMissingRecords(TreeReader& reader, IssueList& missing_links) {
  FamilyTree& t = reader.tree;
  bool dropped = false;
  Moves m;
  // All three kinds are compacted before any reference is renumbered, since a single record can
  // refer to each of them.
  m.notes = Compact(t.notes, reader.notes, missing_links, &dropped);
  m.sources = Compact(t.sources, reader.sources, missing_links, &dropped);
  m.media = Compact(t.media, reader.media, missing_links, &dropped);
  // With nothing dropped, every new position equals the old one and the references already fit.
  if (!dropped) return;
  for (tree::Person& p : t.persons) {
    MoveAttached(p, m);
    for (tree::PersonName& name : p.names) Move(name.citations, m);
  }
  for (tree::Family& f : t.families) MoveAttached(f, m);
  for (tree::Source& s : t.sources) Move(s.notes, m.notes);
}

}  // namespace

void LinkTree(TreeReader& reader, const FamilyGraph& graph, IssueList& missing_links) {
  FamilyTree& t = reader.tree;
  TakeGraph(t, graph);
  TakeRelations(t, reader.relations);
  LeaveOutMissingRecords(reader, missing_links);
  for (tree::Person& p : t.persons)
    for (tree::PersonName& name : p.names) FillNameParts(name);
}

// numbering lists tree positions in record order: entry 0 gets number 1.
void TakeRecordNumbers(FamilyTree& tree, const Numbering& numbering, const DatabaseImages& images) {
  for (size_t k = 0; k < numbering.persons.size(); ++k) {
    tree::Person& person = tree.persons[numbering.persons[k]];
    person.number = static_cast<int>(k) + 1;
    // Record k starts at k * kPersonRecordLength, so images.dat must hold a record for each
    // numbered person; substr throws when the start lies past the end. The names are read back
    // from there, so they show what the fixed-width CP437 fields really hold.
    const std::string_view record =
        std::string_view(images.dat).substr(k * kPersonRecordLength, kPersonRecordLength);
    person.record_surname =
        TrimTrailingSpaces(platform::Cp437ToUtf8(record.substr(kSurnameField, kSurnameWidth)));
    person.record_given =
        TrimTrailingSpaces(platform::Cp437ToUtf8(record.substr(kGivenField, kGivenWidth)));
  }
  for (size_t k = 0; k < numbering.families.size(); ++k)
    tree.families[numbering.families[k]].number = static_cast<int>(k) + 1;
}
