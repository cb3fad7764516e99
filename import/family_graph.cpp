/*
 * Resolves the links between persons and families to positions and makes both sides agree.
 * LinkFamilies indexes the identifiers, then makes three passes whose order matters: the family
 * records fill husband, wife and children, the persons' links add what is lacking there, and the
 * last pass copies the families' side back to the persons. A partner named by the family record is
 * therefore not displaced by a person's claim.
 */
#include "import/family_graph.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>

namespace {

using XrefIndex = std::unordered_map<std::string_view, int>;

// The keys are string views, not copies, so the text behind each xref must stay in place while the
// index is used.
template <typename Record>
XrefIndex IndexOf(const std::deque<Record>& records, IssueList& duplicates) {
  XrefIndex index;
  index.reserve(records.size());
  for (size_t i = 0; i < records.size(); ++i) {
    const std::string_view xref = records[i].xref;
    if (xref.empty()) continue;
    // emplace leaves an existing key alone, which is how the first record keeps a repeated
    // identifier.
    if (!index.emplace(xref, static_cast<int>(i)).second)
      duplicates.Add(records[i].line, "identifiant " + std::string(xref) + " déjà employé");
  }
  return index;
}

bool IsVoid(std::string_view xref) {
  return xref == "@VOID@";
}

// The record a link names, -1 when it names none (counted) or is a null pointer.
int Resolve(const XrefIndex& index, const Link& link, IssueList& missing) {
  if (link.xref.empty() || IsVoid(link.xref)) return -1;
  const auto it = index.find(link.xref);
  if (it != index.end()) return it->second;
  // front() is allowed here because empty links have already returned.
  missing.Add(link.line, link.xref.front() == '@'
                             ? "lien vers " + std::string(link.xref) + " absent"
                             : "lien illisible « " + std::string(link.xref.substr(0, 40)) + " »");
  return -1;
}

void AddOnce(std::vector<int>& list, int value) {
  if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
}

}  // namespace

FamilyGraph LinkFamilies(const GedcomTree& tree) {
  FamilyGraph g;
  const size_t np = tree.individuals.size(), nf = tree.families.size();
  g.spouse_families.resize(np);
  g.parent_families.resize(np);
  g.husband.assign(nf, -1);
  g.wife.assign(nf, -1);
  g.children.resize(nf);
  const XrefIndex persons = IndexOf(tree.individuals, g.duplicate_xrefs);
  const XrefIndex families = IndexOf(tree.families, g.duplicate_xrefs);

  for (size_t f = 0; f < nf; ++f) {
    const GedcomFamily& rec = tree.families[f];
    g.husband[f] = Resolve(persons, rec.husband, g.missing_links);
    g.wife[f] = Resolve(persons, rec.wife, g.missing_links);
    for (const Link& child : rec.children) {
      const int c = Resolve(persons, child, g.missing_links);
      if (c >= 0) AddOnce(g.children[f], c);
    }
  }
  for (size_t i = 0; i < np; ++i) {
    const Individual& person = tree.individuals[i];
    const int p = static_cast<int>(i);
    for (const Link& link : person.spouse_families) {
      const int f = Resolve(families, link, g.missing_links);
      if (f < 0) continue;
      AddOnce(g.spouse_families[i], f);
      if (g.husband[f] == p || g.wife[f] == p) continue;
      // Two men whose links name a family without partners become husband and wife in the order
      // read. When both places are taken nothing changes, and the person merely keeps the family
      // in spouse_families.
      int& first = person.sex == 'F' ? g.wife[f] : g.husband[f];
      int& other = person.sex == 'F' ? g.husband[f] : g.wife[f];
      if (first < 0)
        first = p;
      else if (other < 0)
        other = p;
    }
    for (const Link& link : person.parent_families) {
      const int f = Resolve(families, link, g.missing_links);
      if (f < 0) continue;
      AddOnce(g.parent_families[i], f);
      AddOnce(g.children[f], p);
    }
  }
  // The family side of the links that the persons did not write.
  for (size_t f = 0; f < nf; ++f) {
    const int fi = static_cast<int>(f);
    // This has to follow the loop over persons, which may have filled places. AddOnce appends only
    // what is new, so the order of the persons' own links stands.
    if (g.husband[f] >= 0) AddOnce(g.spouse_families[g.husband[f]], fi);
    if (g.wife[f] >= 0) AddOnce(g.spouse_families[g.wife[f]], fi);
    for (int c : g.children[f]) AddOnce(g.parent_families[c], fi);
  }
  return g;
}

// Nothing is merged across families: someone who is p's partner in two of them is listed twice.
std::vector<int> SpousesOf(const FamilyGraph& graph, int p) {
  std::vector<int> spouses;
  for (int f : graph.spouse_families[p]) {
    const int h = graph.husband[f], w = graph.wife[f];
    if (h == p) {
      if (w >= 0) spouses.push_back(w);
    } else if (w == p) {
      if (h >= 0) spouses.push_back(h);
    } else {
      // p is linked to the family but holds neither place, so both partners count.
      if (h >= 0) spouses.push_back(h);
      if (w >= 0 && w != h) spouses.push_back(w);
    }
  }
  return spouses;
}
