#pragma once
// One line of a GEDCOM file: "level [@xref@] tag [value]". Pure functions over text.
#include <string>
#include <string_view>

struct GedcomLine {
  int level = 0;
  std::string_view xref;   // "@I1@", or empty
  std::string_view tag;    // as written ("NAME", "_UID", "name")
  std::string_view value;  // everything after the one delimiter that follows the tag
};

enum class LineKind { kLine, kBlank, kBad };

struct LineReading {
  LineKind kind = LineKind::kBlank;
  GedcomLine line;
  const char* problem = "";  // for kBad: what is wrong, in French
};

// Reads one physical line (without its line end). Leading spaces and tabs are allowed, and
// so are several spaces or tabs between the parts; a value may be of any length. Bad: no
// level number, a level above 99, an xref without its closing "@", no tag, a tag of other
// characters than letters, digits and "_".
LineReading ReadGedcomLine(std::string_view text);

// The next physical line of text from pos, without its end (CR, LF or CR LF); pos moves past
// the end. Call while pos < text.size().
std::string_view NextPhysicalLine(std::string_view text, size_t& pos);

// The value with "@@" read as "@".
std::string UnescapeAt(std::string_view value);
// Appends the value with "@@" read as "@".
void AppendUnescapedAt(std::string& out, std::string_view value);

// The value without the spaces and tabs around it.
std::string_view Trimmed(std::string_view value);

// ASCII letters compared without regard to case.
bool TagIs(std::string_view tag, std::string_view wanted);
