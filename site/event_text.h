#pragma once
// What a person's page says of events, notes and sources: the French name of each event, its
// line (value, date, place, age, cause), the notes and the numbered sources of the page. Every
// text of the data escaped.
#include <string>
#include <vector>

#include "tree/tree_model.h"

// The French name of an event's tag ("Naissance", "Profession", ...) with its TYPE after it; for
// EVEN, FACT and tags of no known meaning, its TYPE alone, else the tag itself. Plain text.
std::string EventLabel(const tree::Event& event);

// The citations of one page, numbered in the order they are met: each event or name points to
// its numbers, and the page lists them at the end.
struct PageSources {
  std::vector<const tree::Citation*> citations;
};

// " [1] [2]" as links to the page's list (with a leading space), "" for no citation.
std::string CitationLinks(PageSources& sources, const std::vector<tree::Citation>& citations);

// The notes as paragraphs (<div class="note">...</div>), "" for none.
std::string NotesHtml(const tree::FamilyTree& tree, const std::vector<int>& notes);

// <dt>label</dt><dd>value, date, place, age, cause, citations, notes</dd>; `after_place`
// (markup, ", à 69 ans") follows the place.
std::string EventItem(const tree::FamilyTree& tree, const tree::Event& event, PageSources& sources,
                      const std::string& after_place = "");

// The list of the page's sources (<ol> with an id per item), "" for none.
std::string SourcesList(const tree::FamilyTree& tree, const PageSources& sources);
