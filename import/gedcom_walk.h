#pragma once
// The one reading of a GEDCOM text's lines: physical lines read and checked, then each line
// with its CONC and CONT lines joined handed to the readers of the records (the four files'
// view, gedcom_tree.h, and the whole tree, tree_reader.h), in file order.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// A line that the report points at: its number in the file and what it holds or lacks.
struct LineIssue {
  long line = 0;
  std::string text;  // UTF-8
};

// The first issues of a kind, kept for the report, and how many there were.
struct IssueList {
  long count = 0;
  std::vector<LineIssue> first;
  void Add(long line, std::string text);
};
constexpr size_t kIssuesShown = 5;

// A line with its continuation lines (CONC and CONT one level below it) joined.
struct RecordLine {
  int level = 0;
  std::string_view xref;   // "@I1@", or empty
  std::string_view tag;    // as written
  std::string_view raw;    // the first line's value as written: a pointer ("@F1@") is read here
  std::string_view value;  // "@@" read as "@", CONC joined, CONT as "\n"; valid during the call
  long line = 0;           // the number of its first physical line
};

struct LineWalk {
  bool is_gedcom = false;  // the first line that holds anything is "0 HEAD"
  long lines = 0;          // physical lines read, up to the trailer
  bool trailer = false;    // "0 TRLR" was met
  IssueList bad_lines;     // lines that could not be read, skipped
};

// Called now and then while reading: bytes read so far of the whole text.
using ProgressFn = void (*)(void* context, size_t done, size_t total);
// Called for each record line; `line` and the views it holds are valid during the call only.
using RecordLineFn = void (*)(void* context, const RecordLine& line);

// Reads the text to "0 TRLR" (or its end) and hands each record line to `fn`. Bad lines, and
// lines whose level is more than one below the line before, are counted and skipped; CONC and
// CONT lines with nothing to continue are passed over. Nothing is handed over when the text
// is not GEDCOM.
LineWalk WalkGedcomLines(std::string_view text, RecordLineFn fn, void* context,
                         ProgressFn progress = nullptr, void* progress_context = nullptr);
