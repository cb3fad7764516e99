#pragma once
// Small family trees written in a few lines, for the site builder's tests: persons with a name
// as a GEDCOM file writes it ("Jean /DUPONT/"), events with dates, families with their partners
// and children. Persons are numbered 1, 2, ... in the order they are added, as the importer
// numbers a file that starts at its first person, with the identifier "@I<number>@".
#include <string>
#include <vector>

#include "tree/tree_model.h"

namespace testtree {

// A Gregorian date as the importer reads it: "14 JUL 1789" is Day(1789, 7, 14); a month or a
// day of 0 is unknown.
tree::Date Day(int year, int month = 0, int day = 0,
               tree::DateModifier modifier = tree::DateModifier::kNone);
// A range or a period (BET ... AND ..., FROM ... TO ...) of two Gregorian days.
tree::Date Between(tree::DateModifier modifier, tree::DayMonthYear first,
                   tree::DayMonthYear second);
// A date written in a calendar other than the Gregorian, with the Gregorian day it falls on.
tree::Date InCalendar(tree::Calendar calendar, tree::DayMonthYear in_calendar,
                      tree::DayMonthYear gregorian,
                      tree::DateModifier modifier = tree::DateModifier::kNone);
// A date that was written but not understood.
tree::Date Unread(const std::string& text);

struct Builder {
  tree::FamilyTree tree;

  // A person from a NAME value: the parts between the slashes are the surname, the rest the
  // given names; record_surname and record_given are what the four files keep of them (code
  // page 437, "?" for a letter it lacks).
  int Person(const std::string& name, char sex = ' ');
  int Family(int husband, int wife, const std::vector<int>& children = {});
  tree::Event& Event(int person, const std::string& tag, const tree::Date& date = {},
                     const std::string& place = "");
  tree::Event& FamilyEvent(int family, const std::string& tag, const tree::Date& date = {},
                           const std::string& place = "");
  void Born(int person, int year, int month = 0, int day = 0) {
    Event(person, "BIRT", Day(year, month, day));
  }
  void Died(int person, int year = 0) {
    Event(person, "DEAT", year != 0 ? Day(year) : tree::Date{});
  }
  int Place(const std::string& name);
  int Note(const std::string& text);
  int Source(const std::string& title);

 private:
  tree::Event MakeEvent(const std::string& tag, const tree::Date& date, const std::string& place);
};

}  // namespace testtree
