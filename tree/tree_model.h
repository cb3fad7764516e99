#pragma once
// The whole family tree as a GEDCOM file gives it, in UTF-8, with every link resolved to an
// index: what the importer keeps beside the four database files (in GEDCOM.sqlite, see
// tree_store.h) and what the site builder makes its pages from. Plain records; no file, no SQL.
//
// Indices are positions in the vectors of FamilyTree, from 0; -1 is "none". A record that the
// file names but does not hold (a link to a missing record) is left out, and so is the link.
#include <cstdint>
#include <string>
#include <vector>

namespace tree {

enum class Calendar : uint8_t { kGregorian, kJulian, kFrenchRepublican, kHebrew, kOther };

// How the date is qualified, as the file writes it.
enum class DateModifier : uint8_t {
  kNone,         // 12 JAN 1850
  kAbout,        // ABT (vers)
  kCalculated,   // CAL
  kEstimated,    // EST
  kBefore,       // BEF
  kAfter,        // AFT
  kBetween,      // BET ... AND ... : a range, one moment within it
  kFrom,         // FROM ... : a period that began then
  kTo,           // TO ... : a period that ended then
  kFromTo,       // FROM ... TO ... : a period
  kInterpreted,  // INT ... (phrase)
};

// A day in some calendar; 0 for an unknown part (the day alone, or the day and the month).
struct DayMonthYear {
  int day = 0, month = 0, year = 0;
};

// A DATE value, as written and as read. `text` empty: no date. `understood` false: a date was
// written but could not be read; only `text` (and `phrase`) say anything then.
struct Date {
  std::string text;  // the value as written, "@@" read as "@", CONC/CONT joined
  bool understood = false;
  Calendar calendar = Calendar::kGregorian;
  DateModifier modifier = DateModifier::kNone;
  DayMonthYear first;   // in `calendar`: the date, the range's or the period's start
  DayMonthYear second;  // in `calendar`: the range's or the period's end (kBetween, kFromTo)
  DayMonthYear first_gregorian, second_gregorian;  // the same days in the Gregorian calendar
  int32_t sort_day = 0;  // Julian day number of first_gregorian (an unknown day or month
                         // counts as the first); 0 when none follows (not understood, no year)
  std::string phrase;    // the phrase of INT ... (phrase), or of a date that is only a phrase
};

// A citation of a source, on a person, a family, an event or a name.
struct Citation {
  int source = -1;         // index in FamilyTree::sources; -1: a source given as text only
  std::string page;        // PAGE: where in the source
  std::string text;        // DATA.TEXT, or the text of a source given inline
  std::string quality;     // QUAY as written ("0" ... "3"), "" when none
  std::vector<int> notes;  // indices in FamilyTree::notes
};

// An event or an attribute of a person or a family.
struct Event {
  std::string tag;   // the GEDCOM tag in upper case: "BIRT", "CHR", "OCCU", "MARR", "EVEN", "_MILT"
  std::string type;  // TYPE: what an EVEN or FACT is, or a refinement of the tag
  std::string value;  // the line's own value: the occupation of OCCU, the title of TITL, ...
  Date date;
  int place = -1;           // index in FamilyTree::places
  std::string age;          // AGE as written
  std::string cause;        // CAUS
  std::string restriction;  // RESN as written in lower case ("confidential", "locked", ...)
  std::vector<int> notes;
  std::vector<Citation> citations;
  std::vector<int> media;  // indices in FamilyTree::media
};

// One NAME of a person. The parts come from the NAME's sub-lines where the file gives them,
// else from its value ("Jean /de La Fontaine/ Jr": given "Jean", surname "de La Fontaine",
// suffix "Jr"); the surname's particle is split off into surname_prefix where SPFX gives it.
struct PersonName {
  std::string full;            // the NAME value as written: "Jean /de La Fontaine/ Jr"
  std::string type;            // TYPE as written ("birth", "aka", "married", ...), "" when none
  std::string given;           // GIVN
  std::string surname;         // SURN, without the slashes
  std::string surname_prefix;  // SPFX ("de", "van der")
  std::string name_prefix;     // NPFX ("Dr")
  std::string suffix;          // NSFX ("Jr")
  std::string nickname;        // NICK
  std::vector<Citation> citations;
};

// A child of a family, in the family's order.
struct Child {
  int person = -1;       // index in FamilyTree::persons
  std::string relation;  // PEDI in lower case ("birth", "adopted", "foster", ...), "" unknown
};

struct Person {
  std::string xref;  // "@I12@" as written, "" when the record has none
  std::string uid;   // _UID (or UID) as written, "" when none
  int number = 0;    // the person number in the four database files, 0 when none
  // The name fields of the person's record in the four files (surname and given names, code
  // page 437 read back into UTF-8, padding removed): GEDCOM.txt carries them.
  std::string record_surname, record_given;
  char sex = ' ';                    // 'M', 'F', 'U' or ' ' when not given
  std::vector<PersonName> names;     // in file order; the first is the person's name
  std::vector<Event> events;         // events and attributes in file order
  std::vector<int> spouse_families;  // families where the person is husband or wife, FAMS order
  std::vector<int> parent_families;  // families where the person is a child, FAMC order
  std::vector<int> notes;
  std::vector<Citation> citations;
  std::vector<int> media;
  std::string restriction;  // RESN in lower case: "confidential", "locked", "privacy", ""
  long line = 0;            // line of the record in the file
};

struct Family {
  std::string xref, uid;
  int number = 0;  // the family number in the four database files, 0 when none
  int husband = -1, wife = -1;
  std::vector<Child> children;  // in the file's order
  std::vector<Event> events;    // MARR, DIV, ENGA, ... in file order
  std::vector<int> notes;
  std::vector<Citation> citations;
  std::vector<int> media;
  std::string restriction;
  long line = 0;
};

// A place, one per distinct PLAC value.
struct Place {
  std::string name;                // the PLAC value as written
  std::vector<std::string> parts;  // split at the commas, trimmed, the smallest first
                                   // ("Bolbec", "Seine-Maritime", "Normandie", "France");
                                   // an empty part stays as "" so that positions keep meaning
};

struct Note {
  std::string xref;  // a NOTE record's identifier, "" for a note written in place
  std::string text;  // CONC joined, CONT as "\n"
};

struct Source {
  std::string xref;
  std::string title, author, publication, abbreviation, text;
  std::vector<int> notes;
};

// A media reference (OBJE), a record or written in place.
struct Media {
  std::string xref;
  std::string file;    // FILE as written
  std::string format;  // FORM
  std::string title;   // TITL
};

struct Header {
  std::string title;           // the tree's title where the header gives one, else ""
  std::string source_program;  // HEAD.SOUR (and its NAME, VERS)
  std::string gedcom_version;  // HEAD.GEDC.VERS
  std::string charset;         // the character set the file was read in ("UTF-8", "ANSEL", ...)
  std::string language;        // HEAD.LANG
  std::string file_name;       // the .ged file's name as given to the importer, "" for stdin
  std::string folder;          // the absolute folder of the .ged (media paths are relative to
                               // it), "" when read from standard input
};

struct FamilyTree {
  Header header;
  std::vector<Person> persons;  // in file order
  std::vector<Family> families;
  std::vector<Place> places;
  std::vector<Note> notes;
  std::vector<Source> sources;
  std::vector<Media> media;
};

}  // namespace tree
