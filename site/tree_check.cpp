/*
 * Checks that each person line of GEDCOM.txt has its number in the tree, under the same name. The
 * tree's persons are indexed by number, then the lines are looked up in file order until one does
 * not match. That line's number and a French sentence go into the TreeMatch; when every line
 * matches, it is returned as constructed.
 */
#include "site/tree_check.h"

#include <algorithm>
#include <unordered_map>

#include "platform/host/cp437.h"
#include "tools/text_fields.h"

namespace {

std::string Trimmed(const std::string& text) {
  const std::string kept = TrimTrailingSpaces(text);
  // A text of spaces only makes find_first_not_of return npos; min brings it back to the size, so
  // that substr gives "" and does not throw.
  return kept.substr(std::min(kept.size(), kept.find_first_not_of(' ')));
}

std::string Joined(const std::string& surname, const std::string& given) {
  if (surname.empty() || given.empty()) return surname + given;
  return surname + " " + given;
}

// A number written from the field's first character, as the export writes it; -1 when not.
long NumberIn(const std::string& field) {
  const std::string digits = Trimmed(field);
  // Nine digits at most keep the value within a 32-bit long.
  if (digits.empty() || digits.size() > 9) return -1;
  long value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

TreeMatch MatchGedcomTxtToTree(const std::vector<PersonLine>& lines, const tree::FamilyTree& tree) {
  // Numbers of 0 or less are left out, and emplace keeps the first person when a number occurs
  // twice.
  std::unordered_map<long, int> by_number;
  for (size_t i = 0; i < tree.persons.size(); ++i)
    if (tree.persons[i].number > 0) by_number.emplace(tree.persons[i].number, static_cast<int>(i));
  TreeMatch match;
  for (const PersonLine& line : lines) {
    const std::string where = "la ligne " + std::to_string(line.number) + " de GEDCOM.txt";
    const std::string surname = Trimmed(platform::Cp437ToUtf8(line.name1));
    const std::string given = Trimmed(platform::Cp437ToUtf8(line.name2));
    const std::string line_name = Joined(surname, given);
    const long number = NumberIn(line.identifier);
    std::string problem;
    // Refuses both -1, for a field that is no number, and a written 0, which NumberIn accepts.
    if (number <= 0) {
      problem = where + " (" + line_name + ") a pour identifiant « " +
                Trimmed(platform::Cp437ToUtf8(line.identifier)) +
                " », qui n'est pas un numéro de personne";
    } else if (const auto it = by_number.find(number); it == by_number.end()) {
      problem = where + " donne la personne " + std::to_string(number) + " (" + line_name +
                "), que l'arbre n'a pas";
    } else {
      const tree::Person& p = tree.persons[it->second];
      // Surname and given name are compared apart: "DE" with "LA TOUR" differs from "DE LA" with
      // "TOUR", though both join to the same text. Case and accents count.
      if (Trimmed(p.record_surname) != surname || Trimmed(p.record_given) != given)
        problem = where + " donne la personne " + std::to_string(number) + " sous le nom « " +
                  line_name + " », l'arbre sous le nom « " +
                  Joined(Trimmed(p.record_surname), Trimmed(p.record_given)) + " »";
    }
    if (!problem.empty()) {
      match.bad_line = line.number;
      match.problem = problem;
      return match;
    }
  }
  return match;
}
