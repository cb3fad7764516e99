#pragma once
// The names of the pages of the site made from the tree, and of the folders they lie in. A page
// name never comes from a person's name (a file name must not tell of a hidden person): it comes
// from the identifiers that stay the same when the user imports a newer export of the same tree.
//
// A person's page is personnes/HH/NAME.html, NAME being, for the first form that the record has
// and that no earlier person of the file took:
//   "uid-" + Escaped(_UID)   many programs keep it while they renumber the identifiers
//   "id-" + Escaped(xref)    the identifier without its "@"s: "@I12@" -> "id-I12"
//   "n-" + position          the person's place in the file, from 1 (a record without either)
// Escaped keeps A-Z, 0-9 and "-", writes a-z as "_" and the letter in upper case, and any other
// byte as "__" and two lower-case hex digits: two different identifiers never get one name, and
// still do not where the site is copied to a file system that ignores letter case. Only an
// identifier that says nothing of the person is kept readable: up to three letters then digits
// ("I12"), or hex digits, dashes and braces (a _UID, a UUID); any other (some programs make
// identifiers of a name and a year), and one longer than kMaxEscapedId once escaped, gives "h-"
// and the 16 hex digits of a hash of it instead (a hash that an earlier person took falls to the
// next form, like a name taken).
//
// A surname's page is noms/HH/SLUG.html (and SLUG--2.html, ... for more than kBearersPerPage
// bearers): SLUG is the surname's folded words (french_order.h) in a-z and 0-9, "-" between
// words, any other byte as "_" and two hex digits; "_sans-nom" for persons without a surname;
// "_h" and a hash for a slug longer than kMaxSlug.
//
// HH is two hex digits of a hash of NAME or SLUG: 256 folders, so that no folder holds more
// than about a thousand pages below 230,000 persons, and a page stays in its folder whatever is
// added to the tree.
#include <string>
#include <string_view>
#include <vector>

#include "tree/tree_model.h"

constexpr size_t kMaxEscapedId = 120;
constexpr size_t kMaxSlug = 120;
constexpr int kBearersPerPage = 500;

// The escaped form of an identifier (see above).
std::string EscapedId(std::string_view id);

// The page of every person, in the tree's order: "personnes/HH/NAME.html".
std::vector<std::string> PersonPages(const tree::FamilyTree& tree);

// The slug of a surname's folded words (see above), without the hash form.
std::string SurnameSlug(std::string_view folded_words);

// "noms/HH/" + slug: the pages of a surname are this + ".html", + "--2.html", ...
std::string SurnamePageBase(std::string_view folded_words);
// Page `part` (from 0) of a surname's bearers.
std::string SurnamePage(const std::string& base, int part);

// "lieux/HH/" + the slugs of a place's parts (their folded words, largest part first) joined by
// "--" ("lieux/HH/france--normandie--rouen"), "_" for a part of no letter, the hash form beyond
// kMaxSlug: the pages of the place are this + ".html", + ".p2.html", ...
std::string PlacePageBase(const std::vector<std::string>& folded_parts);

// "medias/HH/" + 16 hex digits of a hash of a file's bytes + `extension` (".jpg"): a copied
// file's name says nothing of whom it shows, and the same file is copied once.
std::string MediaFileName(std::string_view bytes, const std::string& extension);

// "HH/" for a page name: the folder it lies in below personnes/ or noms/.
std::string FolderOf(std::string_view name);
