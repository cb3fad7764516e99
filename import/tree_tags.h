#pragma once
// The GEDCOM tags that the whole tree's reader (tree_reader.h) tells apart, found once per
// line whatever their letter case.
#include <cstdint>
#include <string_view>

enum class Tag : uint8_t {
  kOther,        // a tag the tree does not read
  kCustom,       // _XXX of no known meaning: an event when a DATE or a PLAC comes under it
  kPersonEvent,  // BIRT ... RETI, EVEN, and the attributes CAST ... FACT but TITL
  kFamilyEvent,  // ANUL ... MARS
  kEitherEvent,  // CENS, RESI, EVEN, NCHI, FACT: of a person or of a family
  kHead,
  kIndi,
  kFam,
  kNote,
  kSour,
  kObje,
  kName,
  kSex,
  kUid,
  kResn,
  kFamc,
  kChil,
  kHusb,
  kWife,
  kGivn,
  kSurn,
  kSpfx,
  kNpfx,
  kNsfx,
  kNick,
  kType,
  kRomn,
  kFone,
  kDate,
  kPhrase,
  kPlac,
  kAge,
  kCaus,
  kPage,
  kQuay,
  kText,
  kData,
  kTitl,       // a source's or a medium's title, and a person's title (an attribute)
  kHeadTitle,  // _TITL
  kAuth,
  kPubl,
  kAbbr,
  kFile,
  kForm,
  kPedi,
  kFatherRelation,
  kMotherRelation,  // PEDI, _FREL, _MREL
  kGedc,
  kVers,
  kLang,
};

// The tag's kind: NOTE and SNOTE are both kNote, _UID and UID both kUid.
Tag TagOf(std::string_view tag);
