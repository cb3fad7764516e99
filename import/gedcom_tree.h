#pragma once
// The persons and families of a GEDCOM text, as written: what the database needs of each
// record, with the links still as "@xref@" texts. A pure reading of UTF-8 text.
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "import/gedcom_walk.h"

struct RawEvent {
  bool present = false;
  std::string date;  // the DATE value, "@@" read as "@", CONC/CONT joined
  long date_line = 0;
  std::string place;  // the PLAC value
};

struct Link {
  std::string_view xref;  // as written, "@F1@"; views the text given to ReadGedcomTree
  long line = 0;
};

struct Individual {
  std::string_view xref;
  long line = 0;
  bool named = false;
  std::string name;     // the first NAME value: "Jean /Dupont/"
  std::string given;    // its GIVN
  std::string surname;  // its SURN
  char sex = ' ';       // 'M', 'F' or ' '
  RawEvent birth, baptism, death, burial;
  std::vector<Link> spouse_families;  // FAMS, in file order
  std::vector<Link> parent_families;  // FAMC
};

struct GedcomFamily {
  std::string_view xref;
  long line = 0;
  Link husband, wife;  // the first HUSB and WIFE; empty xref when none
  std::vector<Link> children;
  RawEvent marriage;
};

struct GedcomTree {
  bool is_gedcom = false;  // the first line that holds anything is "0 HEAD"
  long lines = 0;          // physical lines read, up to the trailer
  bool trailer = false;    // "0 TRLR" was met
  // In file order. Deques: a large file's records are never moved while it is read.
  std::deque<Individual> individuals;
  std::deque<GedcomFamily> families;
  IssueList bad_lines;  // lines that could not be read, skipped
};

// Reads INDI and FAM records: NAME (GIVN, SURN), SEX, BIRT, CHR/BAPM, DEAT, BURI with their
// DATE and PLAC, FAMS, FAMC; HUSB, WIFE, CHIL, MARR. Other records and lines are passed over.
// The lines are read as WalkGedcomLines reads them: bad lines are counted and skipped, reading
// stops at "0 TRLR". A line break inside a name, a date or a place reads as a space. The
// result's views point into `text`, which must outlive it.
GedcomTree ReadGedcomTree(std::string_view text, ProgressFn progress = nullptr,
                          void* context = nullptr);
