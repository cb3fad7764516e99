#pragma once
// The records that own citations, notes and media, visited in the order their rows are
// numbered in the file: each person, its names, its events; then each family and its events.
// The writer and the reader number names, events and citations the same way through it.
#include <cstdint>
#include <vector>

#include "tree/tree_model.h"

namespace tree {

enum class OwnerKind { kPerson, kFamily, kEvent, kName, kCitation, kSource };

struct Owner {
  OwnerKind kind;
  int64_t id;  // the owner's row id
};

// What one owner holds; a null pointer for what its kind cannot hold (a name has no notes).
struct OwnedLists {
  Owner owner;
  const std::vector<int>* notes = nullptr;
  const std::vector<Citation>* citations = nullptr;
  const std::vector<int>* media = nullptr;
};

// Calls visit(lists) for every person, name, event and family, in that numbering; stops at the
// first call that answers false, and answers false then.
template <typename Visit>
bool ForEachOwner(const FamilyTree& tree, Visit&& visit) {
  int64_t name_id = 0, event_id = 0;
  const auto events = [&](const std::vector<Event>& list) {
    for (const Event& e : list)
      if (!visit(OwnedLists{{OwnerKind::kEvent, ++event_id}, &e.notes, &e.citations, &e.media}))
        return false;
    return true;
  };
  for (size_t p = 0; p < tree.persons.size(); ++p) {
    const Person& person = tree.persons[p];
    const Owner owner{OwnerKind::kPerson, static_cast<int64_t>(p) + 1};
    if (!visit(OwnedLists{owner, &person.notes, &person.citations, &person.media})) return false;
    for (const PersonName& name : person.names)
      if (!visit(OwnedLists{{OwnerKind::kName, ++name_id}, nullptr, &name.citations, nullptr}))
        return false;
    if (!events(person.events)) return false;
  }
  for (size_t f = 0; f < tree.families.size(); ++f) {
    const Family& family = tree.families[f];
    const Owner owner{OwnerKind::kFamily, static_cast<int64_t>(f) + 1};
    if (!visit(OwnedLists{owner, &family.notes, &family.citations, &family.media})) return false;
    if (!events(family.events)) return false;
  }
  return true;
}

}  // namespace tree
