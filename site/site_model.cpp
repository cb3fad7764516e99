#include "site/site_model.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "site/site_text.h"

namespace {

// The spouse name the export writes for a person: name parts joined by a space, runs of spaces
// collapsed, one space dropped at each end, cut at 70; here without its padding.
std::string SpouseNameOf(const PersonLine& line) {
  const std::string joined = line.name1 + " " + line.name2;
  std::string collapsed;
  for (char c : joined)
    if (c != ' ' || collapsed.empty() || collapsed.back() != ' ') collapsed.push_back(c);
  if (!collapsed.empty() && collapsed.front() == ' ') collapsed.erase(0, 1);
  if (!collapsed.empty() && collapsed.back() == ' ') collapsed.pop_back();
  collapsed.resize(std::min<size_t>(collapsed.size(), 70));
  while (!collapsed.empty() && collapsed.back() == ' ') collapsed.pop_back();
  return collapsed;
}

std::string WithoutTrailingSpaces(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string PageFile(char letter) {
  if (letter == 0) return "autres.html";
  return std::string("lettre-") + static_cast<char>(letter + 32) + ".html";
}

struct IndexKey {
  std::string surname_key, surname, given_key, given;
  long number;
};

bool InIndexOrder(const IndexKey& a, const IndexKey& b) {
  // The exact surname comes before the given names, so that one surname is one run.
  return std::tie(a.surname_key, a.surname, a.given_key, a.given, a.number) <
         std::tie(b.surname_key, b.surname, b.given_key, b.given, b.number);
}

// Spouse of every used slot: the other person of that family whose name is the slot's spouse
// name. A family without such a person (one beyond the persons of the file, say) links nobody.
void LinkSpouses(SiteModel& model) {
  std::map<long, std::vector<long>> members;
  for (const SitePerson& p : model.persons)
    for (const LineFamilySlot& slot : p.line->families) {
      if (!slot.used) continue;
      std::vector<long>& list = members[slot.family];
      if (list.empty() || list.back() != p.line->number) list.push_back(p.line->number);
    }
  model.family_count = static_cast<long>(members.size());
  for (SitePerson& p : model.persons) {
    for (int k = 0; k < kFamilySlots; ++k) {
      const LineFamilySlot& slot = p.line->families[k];
      const std::string wanted = WithoutTrailingSpaces(slot.spouse_name);
      if (!slot.used || wanted.empty()) continue;
      for (long other : members[slot.family]) {
        if (other == p.line->number) continue;
        if (SpouseNameOf(*model.persons[other - 1].line) == wanted) {
          p.spouse[k] = other;
          break;
        }
      }
    }
  }
}

}  // namespace

std::string PersonAnchor(long number) {
  return "p" + std::to_string(number);
}

std::string PersonHref(const SiteModel& model, long number) {
  const SitePerson& p = model.persons[number - 1];
  return model.pages[p.page].file + "#" + PersonAnchor(number);
}

SiteModel BuildSiteModel(const std::vector<PersonLine>& lines, bool show_all,
                         const CivilDate& today) {
  SiteModel model;
  model.show_all = show_all;
  model.persons.resize(lines.size());
  std::vector<IndexKey> order;
  order.reserve(lines.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    SitePerson& p = model.persons[i];
    p.line = &lines[i];
    const std::string surname = ShownText(lines[i].name1), given = ShownText(lines[i].name2);
    p.name = surname.empty() || given.empty() ? surname + given : surname + " " + given;
    if (MayBeLiving(lines[i], today)) {
      ++model.living_count;
      p.hidden = !show_all;
    }
    order.push_back(IndexKey{SortKey(surname), surname, SortKey(given), given, lines[i].number});
  }
  std::sort(order.begin(), order.end(), InIndexOrder);

  // Surname groups, each on the page of its letter; pages A to Z, then the others.
  std::map<int, LetterPage> by_letter;
  std::set<std::string> anchors;
  for (size_t i = 0; i < order.size(); ++i) {
    const IndexKey& key = order[i];
    if (i == 0 || key.surname != order[i - 1].surname) {
      const char letter = IndexLetter(key.surname);
      LetterPage& page = by_letter[letter == 0 ? 256 : letter];
      page.letter = letter;
      page.file = PageFile(letter);
      const std::string slug = Slug(key.surname);
      std::string anchor = slug.empty() ? "nom" : "nom-" + slug;
      for (int n = 2; anchors.count(anchor) != 0; ++n)
        anchor = (slug.empty() ? "nom" : "nom-" + slug) + "-" + std::to_string(n);
      anchors.insert(anchor);
      page.surnames.push_back(SurnameGroup{key.surname, anchor, {}});
    }
    const char letter = IndexLetter(key.surname);
    by_letter[letter == 0 ? 256 : letter].surnames.back().persons.push_back(key.number);
  }
  for (auto& [letter, page] : by_letter) {
    const int index = static_cast<int>(model.pages.size());
    for (const SurnameGroup& group : page.surnames)
      for (long number : group.persons) model.persons[number - 1].page = index;
    model.pages.push_back(std::move(page));
  }
  LinkSpouses(model);
  return model;
}
