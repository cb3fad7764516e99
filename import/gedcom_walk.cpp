/*
 * Reads and checks the physical lines, joins continuations to the line they continue, and passes
 * each finished line to the callback. A line is complete only once a later line does not continue
 * it, so one line is held in PendingLine and handed over before the next replaces it.
 */
#include "import/gedcom_walk.h"

#include "import/gedcom_lines.h"

void IssueList::Add(long line, std::string text) {
  ++count;
  // The count goes on after the list is full, so the report can tell that there were more.
  if (first.size() < kIssuesShown) first.push_back(LineIssue{line, std::move(text)});
}

namespace {

std::string Shown(std::string_view line) {
  constexpr size_t kShown = 40;
  std::string s(line.substr(0, kShown));
  if (line.size() > kShown) s += "…";
  return s;
}

// The record line being read: handed over once the next line shows that nothing continues it.
struct PendingLine {
  bool open = false;
  RecordLine line;
  std::string joined;  // the value when it had to be rewritten ("@@", continuations)
  bool rewritten = false;

  void Start(const GedcomLine& l, long number) {
    open = true;
    line = RecordLine{l.level, l.xref, l.tag, l.value, l.value, number};
    rewritten = l.value.find("@@") != std::string_view::npos;
    // Without "@@" the value remains a view into the text, which spares most lines a copy.
    if (rewritten) {
      joined.clear();
      AppendUnescapedAt(joined, l.value);
      line.value = joined;
    }
  }

  void Continue(const GedcomLine& l) {
    if (!rewritten) {
      // Copies the start of the value before the first addition; after a rewriting for "@@",
      // joined already holds it.
      joined.assign(line.value);
      rewritten = true;
    }
    if (TagIs(l.tag, "CONT")) joined.push_back('\n');
    AppendUnescapedAt(joined, l.value);
    // Set again after each addition, since a growing string may move its buffer.
    line.value = joined;
  }

  void HandOver(RecordLineFn fn, void* context) {
    if (open) fn(context, line);
    // Makes a second call harmless: after the trailer, the call that follows the loop hands over
    // nothing.
    open = false;
  }
};

}  // namespace

LineWalk WalkGedcomLines(std::string_view text, RecordLineFn fn, void* context, ProgressFn progress,
                         void* progress_context) {
  LineWalk walk;
  PendingLine pending;
  int last_level = -1;
  size_t pos = 0;
  size_t reported = 0;
  bool first = true;
  while (pos < text.size()) {
    const std::string_view physical = NextPhysicalLine(text, pos);
    ++walk.lines;
    if (progress != nullptr && pos - reported >= (1u << 20)) {
      reported = pos;
      progress(progress_context, pos, text.size());
    }
    const LineReading reading = ReadGedcomLine(physical);
    if (reading.kind == LineKind::kBlank) continue;
    if (first) {
      first = false;
      walk.is_gedcom = reading.kind == LineKind::kLine && reading.line.level == 0 &&
                       reading.line.xref.empty() && TagIs(reading.line.tag, "HEAD");
      if (!walk.is_gedcom) return walk;
    }
    if (reading.kind == LineKind::kBad) {
      walk.bad_lines.Add(walk.lines,
                         std::string(reading.problem) + " : « " + Shown(physical) + " »");
      continue;
    }
    const GedcomLine& l = reading.line;
    // After level 1, a level 3 is refused and last_level stays 1, so a level 2 is accepted next.
    // The pending line stays open and can still be continued.
    if (l.level > last_level + 1) {
      walk.bad_lines.Add(walk.lines, "niveau " + std::to_string(l.level) + " sans niveau " +
                                         std::to_string(l.level - 1) + " avant : « " +
                                         Shown(physical) + " »");
      continue;
    }
    last_level = l.level;
    if (TagIs(l.tag, "CONC") || TagIs(l.tag, "CONT")) {
      // A continuation at another level is dropped without being counted as bad.
      if (pending.open && l.level == pending.line.level + 1) pending.Continue(l);
      continue;
    }
    pending.HandOver(fn, context);
    if (l.level == 0 && TagIs(l.tag, "TRLR")) {
      walk.trailer = true;
      break;
    }
    pending.Start(l, walk.lines);
  }
  // Without a trailer, the last line is still waiting here.
  pending.HandOver(fn, context);
  if (progress != nullptr) progress(progress_context, text.size(), text.size());
  return walk;
}
