#pragma once
// What the site holds, worked out from the lines of GEDCOM.txt before any page is written: the
// persons in index order (by surname, then given names), grouped by surname and by the
// surname's first letter, one page per letter; the spouse of each family slot as a person
// number; who is shown by name only. Pure.
#include <array>
#include <string>
#include <vector>

#include "site/gedcom_txt.h"
#include "site/living.h"

struct SitePerson {
  const PersonLine* line = nullptr;
  std::string name;     // shown name, code page 437: surname, a space, given names
  bool hidden = false;  // may be living, and not everything was asked for: the name only
  int page = 0;         // index in SiteModel::pages
  std::array<long, kFamilySlots> spouse{};  // person number of each slot's spouse, 0: none known
};

struct SurnameGroup {
  std::string surname;        // shown, code page 437; "" for persons without a surname
  std::string anchor;         // "nom-" + slug, unique on the site
  std::vector<long> persons;  // person numbers in index order
};

struct LetterPage {
  char letter = 0;                     // 'A'-'Z', or 0 for surnames that do not start with a letter
  std::string file;                    // "lettre-a.html" ... "lettre-z.html", "autres.html"
  std::vector<SurnameGroup> surnames;  // in index order
};

struct SiteModel {
  std::vector<SitePerson> persons;  // person number n at index n - 1
  std::vector<LetterPage> pages;    // A to Z, then the other names
  long family_count = 0;            // distinct family numbers
  long living_count = 0;            // persons who may be living (hidden or not)
  bool show_all = false;            // --tout: living persons in full too
};

SiteModel BuildSiteModel(const std::vector<PersonLine>& lines, bool show_all,
                         const CivilDate& today);

// The person's entry: page file and "#p" + person number.
std::string PersonHref(const SiteModel& model, long number);
// "p" + person number: stable from one build to the next while the numbering stays.
std::string PersonAnchor(long number);
