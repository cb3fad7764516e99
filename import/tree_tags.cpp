/*
 * Maps a tag to its kind with a table sorted by a numeric key, so that a lookup is a binary search
 * over numbers instead of a series of string comparisons. The table's entries and the tags looked
 * up go through the same Key, which makes the match independent of letter case. A tag that is not
 * in the table is judged only by its leading underscore.
 */
#include "import/tree_tags.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

// A tag of up to eight characters as one number, its letters in upper case; 0 for a longer one.
constexpr uint64_t Key(std::string_view tag) {
  // Eight bytes fill the 64 bits. A longer tag would push its first letters out and could match
  // another, so it gets 0, as an empty tag does.
  if (tag.size() > 8) return 0;
  uint64_t key = 0;
  for (char ch : tag) {
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    // One byte per letter, the first one highest: "FAM" and "fam" both give 0x46414D.
    key = key << 8 | static_cast<unsigned char>(ch);
  }
  return key;
}

struct Known {
  uint64_t key;
  Tag tag;
};

// The tag must have one to eight characters, since a key of 0 is never matched.
constexpr Known K(std::string_view tag, Tag kind) {
  return Known{Key(tag), kind};
}

// Entries may be added in any order, but each tag only once: with two equal keys the kind found
// would be left to the sort.
constexpr auto kKnown = [] {
  std::array known = {
      K("BIRT", Tag::kPersonEvent),
      K("CHR", Tag::kPersonEvent),
      K("BAPM", Tag::kPersonEvent),
      K("DEAT", Tag::kPersonEvent),
      K("BURI", Tag::kPersonEvent),
      K("CREM", Tag::kPersonEvent),
      K("ADOP", Tag::kPersonEvent),
      K("BARM", Tag::kPersonEvent),
      K("BASM", Tag::kPersonEvent),
      K("BLES", Tag::kPersonEvent),
      K("CHRA", Tag::kPersonEvent),
      K("CONF", Tag::kPersonEvent),
      K("FCOM", Tag::kPersonEvent),
      K("ORDN", Tag::kPersonEvent),
      K("NATU", Tag::kPersonEvent),
      K("EMIG", Tag::kPersonEvent),
      K("IMMI", Tag::kPersonEvent),
      K("PROB", Tag::kPersonEvent),
      K("WILL", Tag::kPersonEvent),
      K("GRAD", Tag::kPersonEvent),
      K("RETI", Tag::kPersonEvent),
      K("CAST", Tag::kPersonEvent),
      K("DSCR", Tag::kPersonEvent),
      K("EDUC", Tag::kPersonEvent),
      K("IDNO", Tag::kPersonEvent),
      K("NATI", Tag::kPersonEvent),
      K("NMR", Tag::kPersonEvent),
      K("OCCU", Tag::kPersonEvent),
      K("PROP", Tag::kPersonEvent),
      K("RELI", Tag::kPersonEvent),
      K("SSN", Tag::kPersonEvent),
      K("ANUL", Tag::kFamilyEvent),
      K("DIV", Tag::kFamilyEvent),
      K("DIVF", Tag::kFamilyEvent),
      K("ENGA", Tag::kFamilyEvent),
      K("MARB", Tag::kFamilyEvent),
      K("MARC", Tag::kFamilyEvent),
      K("MARR", Tag::kFamilyEvent),
      K("MARL", Tag::kFamilyEvent),
      K("MARS", Tag::kFamilyEvent),
      K("CENS", Tag::kEitherEvent),
      K("RESI", Tag::kEitherEvent),
      K("EVEN", Tag::kEitherEvent),
      K("NCHI", Tag::kEitherEvent),
      K("FACT", Tag::kEitherEvent),
      K("HEAD", Tag::kHead),
      K("INDI", Tag::kIndi),
      K("FAM", Tag::kFam),
      K("NOTE", Tag::kNote),
      K("SNOTE", Tag::kNote),
      K("SOUR", Tag::kSour),
      K("OBJE", Tag::kObje),
      K("NAME", Tag::kName),
      K("SEX", Tag::kSex),
      K("_UID", Tag::kUid),
      K("UID", Tag::kUid),
      K("RESN", Tag::kResn),
      K("FAMC", Tag::kFamc),
      K("CHIL", Tag::kChil),
      K("HUSB", Tag::kHusb),
      K("WIFE", Tag::kWife),
      K("GIVN", Tag::kGivn),
      K("SURN", Tag::kSurn),
      K("SPFX", Tag::kSpfx),
      K("NPFX", Tag::kNpfx),
      K("NSFX", Tag::kNsfx),
      K("NICK", Tag::kNick),
      K("TYPE", Tag::kType),
      K("ROMN", Tag::kRomn),
      K("FONE", Tag::kFone),
      K("DATE", Tag::kDate),
      K("PHRASE", Tag::kPhrase),
      K("PLAC", Tag::kPlac),
      K("AGE", Tag::kAge),
      K("CAUS", Tag::kCaus),
      K("PAGE", Tag::kPage),
      K("QUAY", Tag::kQuay),
      K("TEXT", Tag::kText),
      K("DATA", Tag::kData),
      K("TITL", Tag::kTitl),
      K("_TITL", Tag::kHeadTitle),
      K("AUTH", Tag::kAuth),
      K("PUBL", Tag::kPubl),
      K("ABBR", Tag::kAbbr),
      K("FILE", Tag::kFile),
      K("FORM", Tag::kForm),
      K("PEDI", Tag::kPedi),
      K("_FREL", Tag::kFatherRelation),
      K("_MREL", Tag::kMotherRelation),
      K("GEDC", Tag::kGedc),
      K("VERS", Tag::kVers),
      K("LANG", Tag::kLang),
  };
  // The binary search in TagOf needs this order. It is made while compiling, so nothing is sorted
  // at run time.
  std::sort(known.begin(), known.end(),
            [](const Known& a, const Known& b) { return a.key < b.key; });
  return known;
}();

}  // namespace

Tag TagOf(std::string_view tag) {
  const uint64_t key = Key(tag);
  const auto it = std::lower_bound(kKnown.begin(), kKnown.end(), key,
                                   [](const Known& k, uint64_t wanted) { return k.key < wanted; });
  // The search stops at the first key not below the wanted one, which may be another tag's or the
  // end, so the match is checked.
  if (key != 0 && it != kKnown.end() && it->key == key) return it->tag;
  // Tags too long for a key arrive here as well: "_MILITARY" is custom, while "_" alone is kOther.
  return tag.size() > 1 && tag.front() == '_' ? Tag::kCustom : Tag::kOther;
}
