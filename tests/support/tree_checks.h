#pragma once
// What the site builder trusts of a tree: every index in range, and the links between persons
// and families the same from both sides. Header only, so that the fuzz targets use it without
// the test library.
#include <algorithm>
#include <string>
#include <vector>

#include "tree/tree_model.h"

namespace testtree {

// "" when the tree holds; else the first index out of range or link one-sided, in words.
inline std::string TreeProblem(const tree::FamilyTree& t) {
  const auto in = [](int i, size_t n) { return i >= 0 && static_cast<size_t>(i) < n; };
  const auto optional = [&](int i, size_t n) { return i == -1 || in(i, n); };
  const auto all_in = [&](const std::vector<int>& list, size_t n) {
    return std::all_of(list.begin(), list.end(), [&](int i) { return in(i, n); });
  };
  const auto citations_in = [&](const std::vector<tree::Citation>& cs) {
    for (const tree::Citation& c : cs)
      if (!optional(c.source, t.sources.size()) || !all_in(c.notes, t.notes.size())) return false;
    return true;
  };
  const auto events_in = [&](const std::vector<tree::Event>& events) {
    for (const tree::Event& e : events)
      if (!optional(e.place, t.places.size()) || !all_in(e.notes, t.notes.size()) ||
          !all_in(e.media, t.media.size()) || !citations_in(e.citations))
        return false;
    return true;
  };
  // Of a person or a family.
  const auto attached_in = [&](const auto& record) {
    return all_in(record.notes, t.notes.size()) && all_in(record.media, t.media.size()) &&
           citations_in(record.citations) && events_in(record.events);
  };
  const auto has = [](const std::vector<int>& list, int i) {
    return std::find(list.begin(), list.end(), i) != list.end();
  };
  for (size_t p = 0; p < t.persons.size(); ++p) {
    const tree::Person& person = t.persons[p];
    const std::string who = "person " + std::to_string(p) + " " + person.xref + ": ";
    if (!attached_in(person)) return who + "a note, medium, source or place out of range";
    for (const tree::PersonName& name : person.names)
      if (!citations_in(name.citations)) return who + "a name's citation out of range";
    for (int f : person.spouse_families)
      if (!in(f, t.families.size()) || (t.families[f].husband != static_cast<int>(p) &&
                                        t.families[f].wife != static_cast<int>(p)))
        return who + "a spouse family " + std::to_string(f) + " that does not name them";
    for (int f : person.parent_families) {
      if (!in(f, t.families.size())) return who + "a parent family out of range";
      const auto& children = t.families[f].children;
      if (std::none_of(children.begin(), children.end(),
                       [&](const tree::Child& c) { return c.person == static_cast<int>(p); }))
        return who + "a parent family " + std::to_string(f) + " that does not list them";
    }
  }
  for (size_t f = 0; f < t.families.size(); ++f) {
    const tree::Family& family = t.families[f];
    const std::string what = "family " + std::to_string(f) + " " + family.xref + ": ";
    if (!attached_in(family)) return what + "a note, medium, source or place out of range";
    for (int spouse : {family.husband, family.wife})
      if (!optional(spouse, t.persons.size()) ||
          (spouse >= 0 && !has(t.persons[spouse].spouse_families, static_cast<int>(f))))
        return what + "a spouse out of range or who does not list it";
    for (const tree::Child& c : family.children)
      if (!in(c.person, t.persons.size()) ||
          !has(t.persons[c.person].parent_families, static_cast<int>(f)))
        return what + "a child out of range or who does not list it";
  }
  for (const tree::Source& s : t.sources)
    if (!all_in(s.notes, t.notes.size())) return "source " + s.xref + ": a note out of range";
  return "";
}

}  // namespace testtree
