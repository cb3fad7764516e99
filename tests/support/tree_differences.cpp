/*
 * Compares two family trees field by field and lists each difference as a line with the field's
 * path and both values. TreeDifferences hands the header, persons, families and remaining records
 * to one Comparison, whose methods walk down through nested lists and extend the path at each
 * level. The walks end in Same, which adds to the shared list `found` when two values differ.
 * Nothing stops at the first difference, so one run reports them all.
 */
#include "tests/support/tree_differences.h"

#include <cstdio>

namespace testtree {

namespace {

using namespace tree;

// A value as a test message shows it: texts quoted, with their control bytes written out.
std::string Shown(const std::string& text) {
  // The quotes make an empty text visible as "" and show spaces at either end.
  std::string shown = "\"";
  // The bytes must be unsigned: where char is signed, UTF-8 bytes from 0x80 up would be negative,
  // pass the test below 0x20 and be escaped instead of shown as letters.
  for (const unsigned char c : text) {
    if (c < 0x20 || c == 0x7f) {
      // An escape takes four characters and the terminator, so a newline becomes \x0a and fits.
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02x", c);
      shown += escape;
    } else {
      shown += static_cast<char>(c);
    }
  }
  return shown + "\"";
}
std::string Shown(long long value) {
  return std::to_string(value);
}

// The fields are listed by hand, so a field added to a tree type goes unnoticed until a line for
// it is added here. Its methods hold no state but `found`, which keeps the order of the calls.
struct Comparison {
  std::vector<std::string> found;

  // Gives lines such as header.title: "Old" / "New", with the first tree's value on the left. For
  // two strings the compiler prefers this overload to the template below.
  void Same(const std::string& where, const std::string& a, const std::string& b) {
    if (a != b) found.push_back(where + ": " + Shown(a) + " / " + Shown(b));
  }
  // Takes values of one type that compare with != and convert to long long, so that a single Shown
  // serves them; a bool would appear as 0 or 1.
  template <typename Number>
  void Same(const std::string& where, Number a, Number b) {
    if (a != b)
      found.push_back(where + ": " + Shown(static_cast<long long>(a)) + " / " +
                      Shown(static_cast<long long>(b)));
  }
  // Vectors: their sizes, then each element by `compare`.
  template <typename T, typename Compare>
  void List(const std::string& where, const std::vector<T>& a, const std::vector<T>& b,
            Compare compare) {
    Same(where + ".size()", a.size(), b.size());
    // Only the common length is walked: with sizes 3 and 2 the size is reported, elements 0 and 1
    // are compared, and the third is not shown. Elements are paired by position, so one inserted
    // at the front can make each later pair differ.
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
      compare(where + "[" + std::to_string(i) + "]", a[i], b[i]);
  }
  // Order counts: {1, 2} against {2, 1} gives two lines, for [0] and [1], and none for the size.
  void Values(const std::string& where, const std::vector<int>& a, const std::vector<int>& b) {
    List(where, a, b, [this](const std::string& w, int x, int y) { Same(w, x, y); });
  }

  void Day(const std::string& w, const DayMonthYear& a, const DayMonthYear& b) {
    Same(w + ".day", a.day, b.day);
    Same(w + ".month", a.month, b.month);
    Same(w + ".year", a.year, b.year);
  }

  // The text and the values held beside it are compared separately, so two dates with the same
  // text still differ when, say, their sort_day does.
  void DateOf(const std::string& w, const Date& a, const Date& b) {
    Same(w + ".text", a.text, b.text);
    Same(w + ".understood", a.understood, b.understood);
    Same(w + ".calendar", a.calendar, b.calendar);
    Same(w + ".modifier", a.modifier, b.modifier);
    Day(w + ".first", a.first, b.first);
    Day(w + ".second", a.second, b.second);
    Day(w + ".first_gregorian", a.first_gregorian, b.first_gregorian);
    Day(w + ".second_gregorian", a.second_gregorian, b.second_gregorian);
    Same(w + ".sort_day", a.sort_day, b.sort_day);
    Same(w + ".phrase", a.phrase, b.phrase);
  }

  // Shared by names, events, persons and families. The notes are compared here as plain numbers;
  // the texts of the tree's own notes are compared in Records.
  void Citations(const std::string& where, const std::vector<Citation>& a,
                 const std::vector<Citation>& b) {
    List(where, a, b, [this](const std::string& w, const Citation& x, const Citation& y) {
      Same(w + ".source", x.source, y.source);
      Same(w + ".page", x.page, y.page);
      Same(w + ".text", x.text, y.text);
      Same(w + ".quality", x.quality, y.quality);
      Values(w + ".notes", x.notes, y.notes);
    });
  }

  void Events(const std::string& where, const std::vector<Event>& a, const std::vector<Event>& b) {
    List(where, a, b, [this](const std::string& w, const Event& x, const Event& y) {
      Same(w + ".tag", x.tag, y.tag);
      Same(w + ".type", x.type, y.type);
      Same(w + ".value", x.value, y.value);
      DateOf(w + ".date", x.date, y.date);
      Same(w + ".place", x.place, y.place);
      Same(w + ".age", x.age, y.age);
      Same(w + ".cause", x.cause, y.cause);
      Same(w + ".restriction", x.restriction, y.restriction);
      Values(w + ".notes", x.notes, y.notes);
      Citations(w + ".citations", x.citations, y.citations);
      Values(w + ".media", x.media, y.media);
    });
  }

  void Names(const std::string& where, const std::vector<PersonName>& a,
             const std::vector<PersonName>& b) {
    List(where, a, b, [this](const std::string& w, const PersonName& x, const PersonName& y) {
      Same(w + ".full", x.full, y.full);
      Same(w + ".type", x.type, y.type);
      Same(w + ".given", x.given, y.given);
      Same(w + ".surname", x.surname, y.surname);
      Same(w + ".surname_prefix", x.surname_prefix, y.surname_prefix);
      Same(w + ".name_prefix", x.name_prefix, y.name_prefix);
      Same(w + ".suffix", x.suffix, y.suffix);
      Same(w + ".nickname", x.nickname, y.nickname);
      Citations(w + ".citations", x.citations, y.citations);
    });
  }

  // Each level passes its path down, so a difference deep inside reads like
  // persons[3].names[0].citations[1].page.
  void Persons(const std::vector<Person>& a, const std::vector<Person>& b) {
    List("persons", a, b, [this](const std::string& w, const Person& x, const Person& y) {
      Same(w + ".xref", x.xref, y.xref);
      Same(w + ".uid", x.uid, y.uid);
      Same(w + ".number", x.number, y.number);
      Same(w + ".record_surname", x.record_surname, y.record_surname);
      Same(w + ".record_given", x.record_given, y.record_given);
      Same(w + ".sex", x.sex, y.sex);
      Names(w + ".names", x.names, y.names);
      Events(w + ".events", x.events, y.events);
      Values(w + ".spouse_families", x.spouse_families, y.spouse_families);
      Values(w + ".parent_families", x.parent_families, y.parent_families);
      Values(w + ".notes", x.notes, y.notes);
      Citations(w + ".citations", x.citations, y.citations);
      Values(w + ".media", x.media, y.media);
      Same(w + ".restriction", x.restriction, y.restriction);
      Same(w + ".line", x.line, y.line);
    });
  }

  // A husband or wife below zero, which TreeProblem takes as no spouse, is compared like any other
  // number. Children are paired by position, so the same children in another order count as
  // differences.
  void Families(const std::vector<Family>& a, const std::vector<Family>& b) {
    List("families", a, b, [this](const std::string& w, const Family& x, const Family& y) {
      Same(w + ".xref", x.xref, y.xref);
      Same(w + ".uid", x.uid, y.uid);
      Same(w + ".number", x.number, y.number);
      Same(w + ".husband", x.husband, y.husband);
      Same(w + ".wife", x.wife, y.wife);
      List(w + ".children", x.children, y.children,
           [this](const std::string& c, const Child& p, const Child& q) {
             Same(c + ".person", p.person, q.person);
             Same(c + ".relation", p.relation, q.relation);
           });
      Events(w + ".events", x.events, y.events);
      Values(w + ".notes", x.notes, y.notes);
      Citations(w + ".citations", x.citations, y.citations);
      Values(w + ".media", x.media, y.media);
      Same(w + ".restriction", x.restriction, y.restriction);
      Same(w + ".line", x.line, y.line);
    });
  }

  // Covers the tree's remaining lists, which belong to no single person or family.
  void Records(const FamilyTree& a, const FamilyTree& b) {
    List("places", a.places, b.places,
         [this](const std::string& w, const Place& x, const Place& y) {
           Same(w + ".name", x.name, y.name);
           // List hands over a finished path such as places[2].parts[0], so the inner comparison
           // adds no field name.
           List(w + ".parts", x.parts, y.parts,
                [this](const std::string& p, const std::string& s, const std::string& t) {
                  Same(p, s, t);
                });
         });
    List("notes", a.notes, b.notes, [this](const std::string& w, const Note& x, const Note& y) {
      Same(w + ".xref", x.xref, y.xref);
      Same(w + ".text", x.text, y.text);
    });
    List("sources", a.sources, b.sources,
         [this](const std::string& w, const Source& x, const Source& y) {
           Same(w + ".xref", x.xref, y.xref);
           Same(w + ".title", x.title, y.title);
           Same(w + ".author", x.author, y.author);
           Same(w + ".publication", x.publication, y.publication);
           Same(w + ".abbreviation", x.abbreviation, y.abbreviation);
           Same(w + ".text", x.text, y.text);
           Values(w + ".notes", x.notes, y.notes);
         });
    List("media", a.media, b.media, [this](const std::string& w, const Media& x, const Media& y) {
      Same(w + ".xref", x.xref, y.xref);
      Same(w + ".file", x.file, y.file);
      Same(w + ".format", x.format, y.format);
      Same(w + ".title", x.title, y.title);
    });
  }

  // There is one header per tree, so its paths are written out instead of passed in.
  void HeaderOf(const Header& a, const Header& b) {
    Same("header.title", a.title, b.title);
    Same("header.source_program", a.source_program, b.source_program);
    Same("header.gedcom_version", a.gedcom_version, b.gedcom_version);
    Same("header.charset", a.charset, b.charset);
    Same("header.language", a.language, b.language);
    Same("header.file_name", a.file_name, b.file_name);
    Same("header.folder", a.folder, b.folder);
  }
};

}  // namespace

// An empty result means that no compared field differs. Swapping the arguments finds the same
// differences but turns the two sides of each line round.
std::vector<std::string> TreeDifferences(const FamilyTree& expected, const FamilyTree& actual) {
  Comparison c;
  c.HeaderOf(expected.header, actual.header);
  c.Persons(expected.persons, actual.persons);
  c.Families(expected.families, actual.families);
  c.Records(expected, actual);
  return c.found;
}

}  // namespace testtree
