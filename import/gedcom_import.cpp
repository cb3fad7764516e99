#include "import/gedcom_import.h"

#include <algorithm>

#include "import/family_graph.h"
#include "import/numbering.h"
#include "import/text_encoding.h"
#include "import/tree_links.h"
#include "import/tree_reader.h"

std::string AsXref(const std::string& identifier) {
  if (identifier.size() >= 2 && identifier.front() == '@' && identifier.back() == '@')
    return identifier;
  return "@" + identifier + "@";
}

namespace {

void CountExportCut(const FamilyGraph& graph, const Numbering& n, ImportReport& report) {
  const int exported = static_cast<int>(std::min<size_t>(n.persons.size(), kExportedPersons));
  report.persons_exported = exported;
  for (int k = 0; k < exported; ++k) {
    int used = 0;
    for (int f : graph.spouse_families[n.persons[k]]) {
      const int number = n.family_number[f];
      if (number == 0) continue;
      if (++used > kFamilyReferences) break;
      report.references_past_cut += number > kExportedPersons;
    }
  }
  const int families = static_cast<int>(std::min<size_t>(n.families.size(), kExportedPersons));
  for (int k = 0; k < families; ++k) {
    const int f = n.families[k];
    if (graph.husband[f] < 0 || graph.wife[f] < 0) continue;
    const int h = n.person_number[graph.husband[f]], w = n.person_number[graph.wife[f]];
    const bool h_in = h > 0 && h <= kExportedPersons, w_in = w > 0 && w <= kExportedPersons;
    report.couples_split += h_in != w_in;
  }
}

// The text of the bytes in UTF-8; the bytes go.
std::string Decoded(std::string& bytes, ImportReport& report) {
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
  std::string().swap(bytes);
  return text;
}

// The text is read twice, the four files' view first and the whole tree after it: the view
// is let go before the tree is built, so that the two never take memory together. The
// progress runs over both readings.
struct TwoReadings {
  ProgressFn progress;
  void* context;
  size_t reading = 0;  // 0, then 1
};

void ShowReading(void* two, size_t done, size_t total) {
  const auto* r = static_cast<TwoReadings*>(two);
  r->progress(r->context, r->reading * total + done, 2 * total);
}

}  // namespace

ImportResult ImportGedcom(std::string bytes, const ImportOptions& options, ProgressFn progress,
                          void* context) {
  ImportResult result;
  ImportReport& report = result.report;
  std::string text = Decoded(bytes, report);
  TwoReadings readings{progress, context};
  const ProgressFn show = progress != nullptr ? ShowReading : nullptr;

  GedcomTree tree = ReadGedcomTree(text, show, &readings);
  if (!tree.is_gedcom) {
    result.status = ImportStatus::kNotGedcom;
    return result;
  }
  report.lines = tree.lines;
  report.trailer = tree.trailer;
  report.bad_lines = tree.bad_lines;
  report.persons_read = static_cast<long>(tree.individuals.size());
  report.families_read = static_cast<long>(tree.families.size());

  const FamilyGraph graph = LinkFamilies(tree);
  report.missing_links = graph.missing_links;
  report.duplicate_xrefs = graph.duplicate_xrefs;

  int root = 0;
  if (!options.root.empty()) {
    const std::string wanted = AsXref(options.root);
    root = -1;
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
    report.root = first.xref.empty() ? "la première personne" : std::string(first.xref);
  }
  report.persons_written = static_cast<long>(numbering.persons.size());
  report.families_written = static_cast<long>(numbering.families.size());
  CountExportCut(graph, numbering, report);
  result.images = BuildDatabaseImages(tree, graph, numbering, report.records);
  tree = GedcomTree{};

  readings.reading = 1;
  TreeReader whole = ReadWholeTree(text, static_cast<size_t>(report.persons_read),
                                   static_cast<size_t>(report.families_read), show, &readings);
  std::string().swap(text);
  LinkTree(whole, graph, report.missing_links);
  result.tree = std::move(whole.tree);
  TakeRecordNumbers(result.tree, numbering, result.images);
  result.tree.header.charset = report.encoding;
  return result;
}
