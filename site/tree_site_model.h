#pragma once
// What the site made from the tree holds, worked out once before any page is written: who is
// shown in full (privacy.h), the page of every person (page_names.h), the name and the years
// shown for each, the surnames in French order with their bearers, and the letters of the index.
// Every page reads it; none judges or names anything itself. Pure.
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "site/ascendance.h"
#include "site/civil_date.h"
#include "site/privacy.h"
#include "tree/tree_model.h"

struct SitePersonEntry {
  std::string page;  // "personnes/HH/NAME.html"
  std::string name;  // the name as the file writes it, without the surname's slashes; "" none
  int group = -1;    // index in TreeSite::groups
  // The years shown beside the name: of the birth (BIRT, CHR, BAPM) and of the death (DEAT,
  // BURI, CREM), in the Gregorian calendar; 0 when unknown or not shown (a person shown by name
  // only shows none).
  int birth_year = 0, death_year = 0;
  // The events those years come from (in the tree), else the first shown event of those tags
  // (a place without a date); nullptr when none is shown.
  const tree::Event* birth = nullptr;
  const tree::Event* death = nullptr;
};

// A file of a media reference copied into the site (see media_files.h).
struct SiteMediaFile {
  std::string path;     // "medias/HH/0123456789abcdef.jpg", "" when not copied
  bool image = false;   // a picture a page can show
  std::string problem;  // why a media shown could not be copied ("introuvable", ...), "" none
};

struct SiteSurname {
  std::string key;           // the surname's folded words: spellings that differ only by case,
                             // accents or punctuation are one surname
  std::string sort_key;      // SurnameSortKey
  std::string shown;         // the spelling of most bearers (the first in order on a tie)
  char letter = 0;           // 'a'-'z', or 0 for the other names
  std::vector<int> bearers;  // by given names, then birth year, then page
  int first_year = 0, last_year = 0;  // the years of the bearers shown in full; 0: none
  std::string page_base;              // SurnamePageBase: the pages are page_base + ".html", ...
};

struct LetterIndex {
  char letter = 0;          // 'a'-'z', 0 for the other names
  std::string page;         // "noms/lettre-a.html" ... "noms/autres.html"
  std::vector<int> groups;  // in order
};

// Every person page of a folder has the same navigation: made once per folder (page_frame.h).
struct NavigationCache {
  std::mutex mutex;
  std::unordered_map<std::string, std::string> by_folder;  // folder -> its navigation's HTML
};

struct TreeSite {
  const tree::FamilyTree* tree = nullptr;
  std::vector<PrivacyVerdict> privacy;   // per person
  std::vector<SitePersonEntry> persons;  // per person, in the tree's order
  std::vector<SiteSurname> groups;       // in French order
  std::vector<LetterIndex> letters;      // A to Z, then the others: all, with names or not
  std::string title;  // the header's title, else the .ged's file name, else "Généalogie"
  int root = -1;      // the person numbered 1, -1 when none
  bool show_all = false;
  CivilDate today;
  long name_only_living = 0;         // shown by name only because they may be living
  long name_only_restricted = 0;     // because their record is marked confidential or privacy
  std::vector<SiteMediaFile> media;  // per media of the tree: set by the builder once copied
  Ascendance ascendance;             // of the root
  // The site's navigation as a page of each folder shows it (its links relative to the folder),
  // made once per folder by FramedPage, which pages made at once by several threads share.
  std::shared_ptr<NavigationCache> navigation = std::make_shared<NavigationCache>();
};

TreeSite BuildTreeSite(const tree::FamilyTree& tree, const CivilDate& today, bool show_all);

// The page of a surname's bearers where bearer number `position` (in the group's order) is.
std::string BearerPage(const SiteSurname& group, size_t position);

// The page of a letter of the index: "noms/lettre-a.html", or "noms/autres.html" for 0.
std::string LetterPage(char letter);
