#pragma once
// The whole tree of a GEDCOM text, read line by line as gedcom_walk.h hands them over: every
// person, family, note, source and media record with all it holds, in UTF-8 as the file has
// it. The links between persons and families, the notes, sources and media that a record names
// before the file gives them, the child relations and the name parts that a NAME's value gives
// are settled afterwards, by tree_links.h.
//
// What the model leaves to the reader, as read here: the first of a kind wins (the first DATE
// with a value, the first PLAC, TYPE, AGE, CAUS, PAGE, QUAY, title, _UID); TEXT lines add
// paragraphs. A NAME's ROMN and FONE variants are names of their own right after it, typed
// "romn" or "fone" and then their TYPE, the method, when given ("romn ISO 9"). A custom tag
// (_MILT) is an event only when a DATE or a PLAC with a value comes under it. SEX is read by its
// first letter, M or F, anything else given being U. A citation's text is its DATA TEXT, or
// for a source given as text that text and its TEXT lines. The first FILE of an OBJE is its
// file. A GEDCOM 7 date that is only a PHRASE is kept as "(phrase)", the form of 5.5.1.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "import/gedcom_walk.h"
#include "tree/tree_model.h"

// The notes, sources or media records known by identifier. A record named before the file
// gives it holds its place from the first mention; one never given is left out afterwards.
struct XrefRecords {
  std::unordered_map<std::string, int> index;  // identifier -> position of its first record
  std::vector<long> first_mention;             // by position: the line naming it, 0 once given
};

// A child's relation to a family as the file writes it: PEDI under the child's FAMC, or
// _FREL and _MREL under the family's CHIL.
struct ChildRelation {
  int person = -1;                       // the child (for PEDI), or -1
  int family = -1;                       // the family (for _FREL, _MREL), or -1
  std::string xref;                      // the other side: the family of FAMC, the child of CHIL
  std::string pedigree, father, mother;  // as written
};

// What a line of the record being read stands for, for the lines below it.
enum class Context : uint8_t {
  kNone,  // nothing below it is read
  kHead,
  kHeadSource,
  kHeadGedcom,
  kPerson,
  kFamily,
  kNoteRecord,
  kSourceRecord,
  kMedia,      // an OBJE record or an OBJE written in place
  kMediaFile,  // its FILE
  kName,
  kEvent,
  kDate,
  kCitation,
  kCitationData,
  kChildOf,  // a person's FAMC
  kChild,    // a family's CHIL
};

struct Frame {
  Context context = Context::kNone;
  // The record or part the line opened. Records of the tree (and a person's names) are known
  // by position, as their vectors grow while the record is read; the parts of the current
  // record by address (an event, a citation), as only a line above theirs can add a sibling.
  void* part = nullptr;
  int index = -1;
  std::string_view xref;  // kChildOf, kChild: the identifier named
  int relation = -1;      // kChildOf, kChild: its entry in TreeReader::relations, -1 when none
};

struct TreeReader {
  tree::FamilyTree tree;
  XrefRecords notes, sources, media;
  std::unordered_map<std::string, int> places;  // PLAC value -> place
  std::vector<ChildRelation> relations;
  // The header's parts, put together when the reading ends.
  std::string head_source, head_name, head_version, head_title, head_note;
  Frame frames[100];  // by level: what the last line of that level opened
  // The events of the record being read, moved into it at its end: one allocation of the size
  // they need, as a large tree holds many.
  std::vector<tree::Event> events;
  // The last of them is a custom event (_XXX), kept only when a DATE or a PLAC line comes
  // under it.
  bool custom_open = false;
  bool custom_kept = false;
};

// Reads the whole text (WalkGedcomLines), with room made beforehand for the number of persons
// and families that an earlier reading counted (0 when unknown). The header's character set,
// file name and folder are not the text's to say; they are left to the caller.
TreeReader ReadWholeTree(std::string_view text, size_t persons = 0, size_t families = 0,
                         ProgressFn progress = nullptr, void* context = nullptr);
