/*
 * Checks the indices that a FamilyTree holds against the sizes of the vectors they point into, and
 * words the first bad one in French. FirstLinkOutOfRange walks the persons, the families, then the
 * sources; its lambdas handle the lists these have in common and pass the indices to Check, which
 * keeps the message. Each step answers false on a bad link, so the walk stops there and returns
 * that message.
 */
#include "tree/tree_links.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace tree {

namespace {

// The record being checked, for the message; built only when a link is out of range.
struct Holder {
  std::string_view kind;  // "personne", "famille", "source"
  size_t index;
  // A reference, so the record must outlive its Holder; no string is copied for links that are in
  // range.
  const std::string& xref;
  // Empty when the link sits on the record itself; part_index then goes unused.
  std::string_view part = "";  // "événement", "nom", "citation", ...
  size_t part_index = 0;
};

struct Check {
  std::string problem;

  // True when `index` names one of `count` records (or is -1 and `optional`); else the problem
  // is kept, the first one only.
  bool Link(int index, size_t count, bool optional, std::string_view what, std::string_view plural,
            const Holder& holder) {
    // With count 3, indices 0 to 2 pass, 3 and -2 fail, and -1 passes only when optional. With
    // count 0 only that -1 can pass.
    if ((optional && index == -1) || (index >= 0 && static_cast<size_t>(index) < count))
      return true;
    if (!problem.empty()) return false;
    problem = std::string(holder.kind) + " d'indice " + std::to_string(holder.index);
    if (!holder.xref.empty()) problem += " (" + holder.xref + ")";
    if (!holder.part.empty())
      problem += ", " + std::string(holder.part) + " d'indice " + std::to_string(holder.part_index);
    problem += " : " + std::string(what) + " d'indice " + std::to_string(index) + ", hors des " +
               std::to_string(count) + " " + std::string(plural);
    return false;
  }

  bool Links(const std::vector<int>& list, size_t count, std::string_view what,
             std::string_view plural, const Holder& holder) {
    // An entry of a list may not be -1: an owner without links has an empty list, which passes.
    for (const int index : list)
      if (!Link(index, count, false, what, plural, holder)) return false;
    return true;
  }
};

}  // namespace

std::string FirstLinkOutOfRange(const FamilyTree& t) {
  Check check;
  // A bad link inside a citation is reported under the record, event or name that holds the
  // citation; the citation's own position is not given.
  const auto citations = [&](const std::vector<Citation>& list, Holder holder) {
    for (const Citation& c : list)
      if (!check.Link(c.source, t.sources.size(), true, "source", "sources", holder) ||
          !check.Links(c.notes, t.notes.size(), "note", "notes", holder))
        return false;
    return true;
  };
  // The notes, citations and media of a record or of one of its events.
  const auto attached = [&](const std::vector<int>& notes, const std::vector<Citation>& cited,
                            const std::vector<int>& media, const Holder& holder) {
    return check.Links(notes, t.notes.size(), "note", "notes", holder) &&
           citations(cited, holder) &&
           check.Links(media, t.media.size(), "média", "médias", holder);
  };
  // holder is a copy, so the part set here does not reach the caller's, which goes on describing
  // the record.
  const auto events = [&](const std::vector<Event>& list, Holder holder) {
    holder.part = "événement";
    for (holder.part_index = 0; holder.part_index < list.size(); ++holder.part_index) {
      const Event& e = list[holder.part_index];
      if (!check.Link(e.place, t.places.size(), true, "lieu", "lieux", holder) ||
          !attached(e.notes, e.citations, e.media, holder))
        return false;
    }
    return true;
  };

  for (size_t i = 0; i < t.persons.size(); ++i) {
    const Person& p = t.persons[i];
    Holder holder{"personne", i, p.xref};
    if (!check.Links(p.spouse_families, t.families.size(), "famille", "familles", holder) ||
        !check.Links(p.parent_families, t.families.size(), "famille", "familles", holder) ||
        !attached(p.notes, p.citations, p.media, holder) || !events(p.events, holder))
      return check.problem;
    // From here on holder describes a name, so the person's own links have to be checked before.
    holder.part = "nom";
    for (holder.part_index = 0; holder.part_index < p.names.size(); ++holder.part_index)
      if (!citations(p.names[holder.part_index].citations, holder)) return check.problem;
  }
  for (size_t i = 0; i < t.families.size(); ++i) {
    const Family& f = t.families[i];
    const Holder holder{"famille", i, f.xref};
    if (!check.Link(f.husband, t.persons.size(), true, "mari", "personnes", holder) ||
        !check.Link(f.wife, t.persons.size(), true, "femme", "personnes", holder) ||
        !attached(f.notes, f.citations, f.media, holder) || !events(f.events, holder))
      return check.problem;
    for (const Child& c : f.children)
      if (!check.Link(c.person, t.persons.size(), false, "enfant", "personnes", holder))
        return check.problem;
  }
  // Places, notes and media hold no index in the model, so the sources come last.
  for (size_t i = 0; i < t.sources.size(); ++i)
    if (!check.Links(t.sources[i].notes, t.notes.size(), "note", "notes",
                     {"source", i, t.sources[i].xref}))
      return check.problem;
  return "";
}

}  // namespace tree
