/*
 * Takes a file's bytes through decoding, record reading, link resolution, numbering and the
 * building of the database images, filling the report along the way. Each step reads what the one
 * before produced, so their order is fixed. A text that is not GEDCOM, or a root that is not
 * found, ends the work early with the report filled only up to there. The tree's identifiers are
 * views into the decoded text, which therefore stays alive and unchanged until the last of them
 * has been read.
 */
#include "import/gedcom_import.h"

#include <algorithm>

#include "import/family_graph.h"
#include "import/numbering.h"
#include "import/text_encoding.h"

std::string AsXref(const std::string& identifier) {
  // The size test keeps a lone "@" from passing as already wrapped, since its front and back are
  // the same character.
  if (identifier.size() >= 2 && identifier.front() == '@' && identifier.back() == '@')
    return identifier;
  return "@" + identifier + "@";
}

namespace {

// Works on numbers, not on indices: a family or person whose number is 0 has none. It needs the
// finished numbering.
void CountExportCut(const FamilyGraph& graph, const Numbering& n, ImportReport& report) {
  const int exported = static_cast<int>(std::min<size_t>(n.persons.size(), kExportedPersons));
  report.persons_exported = exported;
  for (int k = 0; k < exported; ++k) {
    int used = 0;
    for (int f : graph.spouse_families[n.persons[k]]) {
      const int number = n.family_number[f];
      if (number == 0) continue;
      // Only a person's first kFamilyReferences numbered families count; one without a number is
      // skipped before it takes a place.
      if (++used > kFamilyReferences) break;
      report.references_past_cut += number > kExportedPersons;
    }
  }
  const int families = static_cast<int>(std::min<size_t>(n.families.size(), kExportedPersons));
  for (int k = 0; k < families; ++k) {
    const int f = n.families[k];
    // A negative index means that the family has no such spouse; it must be ruled out before it
    // indexes person_number.
    if (graph.husband[f] < 0 || graph.wife[f] < 0) continue;
    const int h = n.person_number[graph.husband[f]], w = n.person_number[graph.wife[f]];
    const bool h_in = h > 0 && h <= kExportedPersons, w_in = w > 0 && w <= kExportedPersons;
    // Adds 1 when exactly one spouse is within the limit; both inside or both outside add 0.
    report.couples_split += h_in != w_in;
  }
}

}  // namespace

ImportResult ImportGedcom(std::string bytes, const ImportOptions& options, ProgressFn progress,
                          void* context) {
  ImportResult result;
  ImportReport& report = result.report;
  const EncodingChoice choice = ChooseEncoding(bytes);
  report.encoding = EncodingName(choice.encoding);
  report.declared = choice.declared;
  report.encoding_guessed = choice.guessed;
  report.encoding_contradicted = choice.contradicted;
  report.contradiction_evidence = choice.evidence;
  report.utf8_fallback = choice.encoding == Encoding::kUtf8 || choice.encoding == Encoding::kAscii;
  std::string text;
  if (report.utf8_fallback && IsValidUtf8(bytes)) {
    // The usual case needs no second copy of a large file.
    text = std::move(bytes);
    text.erase(0, choice.bom_size);
  } else {
    text = DecodeToUtf8(std::string_view(bytes).substr(choice.bom_size), choice.encoding,
                        &report.undecodable);
  }
  // Swapping with a temporary releases the buffer, where clear() could keep its capacity.
  std::string().swap(bytes);

  GedcomTree tree = ReadGedcomTree(text, progress, context);
  if (!tree.is_gedcom) {
    result.status = ImportStatus::kNotGedcom;
    return result;
  }
  report.lines = tree.lines;
  report.trailer = tree.trailer;
  report.bad_lines = tree.bad_lines;
  report.persons_read = static_cast<long>(tree.individuals.size());
  report.families_read = static_cast<long>(tree.families.size());

  FamilyGraph graph = LinkFamilies(tree);
  report.missing_links = graph.missing_links;
  report.duplicate_xrefs = graph.duplicate_xrefs;

  int root = 0;
  if (!options.root.empty()) {
    const std::string wanted = AsXref(options.root);
    root = -1;
    // Stops at the first match, so of two records with the same identifier the earlier becomes the
    // root. The comparison is case-sensitive.
    for (size_t i = 0; i < tree.individuals.size() && root < 0; ++i)
      if (tree.individuals[i].xref == wanted) root = static_cast<int>(i);
    if (root < 0) {
      result.status = ImportStatus::kRootNotFound;
      return result;
    }
  }
  const Numbering numbering = NumberTree(graph, root);
  if (!numbering.persons.empty()) {
    const Individual& first = tree.individuals[numbering.persons.front()];
    // Copied into a string because the report outlives the text that xref views.
    report.root = first.xref.empty() ? "la première personne" : std::string(first.xref);
  }
  // The identifiers and links are resolved: the records' own texts are all that is left to
  // read, so the file's text goes (the tree's views into it are not used from here on).
  std::string().swap(text);
  report.persons_written = static_cast<long>(numbering.persons.size());
  report.families_written = static_cast<long>(numbering.families.size());
  CountExportCut(graph, numbering, report);
  result.images = BuildDatabaseImages(tree, graph, numbering, report.records);
  return result;
}
