/*
 * Turns the bytes of an input file into UTF-8 in two steps. ChooseEncoding settles the character
 * set from a byte-order mark, then zero bytes in the first two places, then the header's CHAR
 * value checked against the bytes above 127. DecodeToUtf8 then converts with that choice; it skips
 * no byte-order mark, so the caller passes the bytes from bom_size on. Decoding failures are added
 * to *undecodable, which is never reset here, so the caller must give it a starting value. The
 * tables are constant, and the sorted letter list in ComposeLetter is built once, on first use.
 */
#include "import/text_encoding.h"

#include <algorithm>
#include <vector>

#include "import/latin_letters.h"
#include "platform/host/cp437.h"

namespace {

// Doubles as the "no character" entry of kCp1252High: DecodeToUtf8 counts a byte as undecodable
// when the table gives this value.
constexpr uint32_t kReplacement = 0xFFFD;

// Bytes 128-255 of the single-byte character sets.
const uint16_t kCp1252High[128] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039,
    0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178, 0x00A0, 0x00A1, 0x00A2, 0x00A3,
    0x00A4, 0x00A5, 0x00A6, 0x00A7, 0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF,
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x00B9, 0x00BA, 0x00BB,
    0x00BC, 0x00BD, 0x00BE, 0x00BF, 0x00C0, 0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7,
    0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD, 0x00CE, 0x00CF, 0x00D0, 0x00D1, 0x00D2, 0x00D3,
    0x00D4, 0x00D5, 0x00D6, 0x00D7, 0x00D8, 0x00D9, 0x00DA, 0x00DB, 0x00DC, 0x00DD, 0x00DE, 0x00DF,
    0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7, 0x00E8, 0x00E9, 0x00EA, 0x00EB,
    0x00EC, 0x00ED, 0x00EE, 0x00EF, 0x00F0, 0x00F1, 0x00F2, 0x00F3, 0x00F4, 0x00F5, 0x00F6, 0x00F7,
    0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x00FD, 0x00FE, 0x00FF};

// Indexed by byte minus 128, like the other two tables of this size. It has no kReplacement entry,
// so decoding this set never adds to *undecodable.
const uint16_t kCp850High[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0, 0x00A9, 0x2563, 0x2551, 0x2557,
    0x255D, 0x00A2, 0x00A5, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4, 0x00F0, 0x00D0, 0x00CA, 0x00CB,
    0x00C8, 0x0131, 0x00CD, 0x00CE, 0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE, 0x00DE, 0x00DA, 0x00DB, 0x00D9,
    0x00FD, 0x00DD, 0x00AF, 0x00B4, 0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0};

const uint16_t kMacRomanHigh[128] = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1, 0x00E0, 0x00E2, 0x00E4, 0x00E3,
    0x00E5, 0x00E7, 0x00E9, 0x00E8, 0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3,
    0x00F2, 0x00F4, 0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC, 0x2020, 0x00B0, 0x00A2, 0x00A3,
    0x00A7, 0x2022, 0x00B6, 0x00DF, 0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8,
    0x221E, 0x00B1, 0x2264, 0x2265, 0x00A5, 0x00B5, 0x2202, 0x2211, 0x220F, 0x03C0, 0x222B, 0x00AA,
    0x00BA, 0x03A9, 0x00E6, 0x00F8, 0x00BF, 0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB,
    0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5, 0x0152, 0x0153, 0x2013, 0x2014, 0x201C, 0x201D,
    0x2018, 0x2019, 0x00F7, 0x25CA, 0x00FF, 0x0178, 0x2044, 0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02,
    0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1, 0x00CB, 0x00C8, 0x00CD, 0x00CE,
    0x00CF, 0x00CC, 0x00D3, 0x00D4, 0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9, 0x0131, 0x02C6, 0x02DC,
    0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7};

// ANSEL bytes 0xA1-0xCF: spacing characters (0 where the byte is undefined). 0xC7, 0xC8, 0xCD,
// 0xCE and 0xCF are the later additions that genealogy files use (ß, €, midline e and o, ß).
const uint16_t kAnselSpacing[0xCF - 0xA1 + 1] = {
    0x0141, 0x00D8, 0x0110, 0x00DE, 0x00C6, 0x0152, 0x02B9, 0x00B7, 0x266D, 0x00AE,  // A1-AA
    0x00B1, 0x01A0, 0x01AF, 0x02BC, 0,      0x02BB, 0x0142, 0x00F8, 0x0111, 0x00FE,  // AB-B4
    0x00E6, 0x0153, 0x02BA, 0x0131, 0x00A3, 0x00F0, 0,      0x01A1, 0x01B0, 0x25A1,  // B5-BE
    0x25A0, 0x00B0, 0x2113, 0x2117, 0x00A9, 0x266F, 0x00BF, 0x00A1, 0x00DF, 0x20AC,  // BF-C8
    0,      0,      0,      0,      0x0065, 0x006F, 0x00DF};                         // C9-CF

// ANSEL bytes 0xE0-0xFE: combining marks, written before the letter they go with.
const uint16_t kAnselMarks[0xFE - 0xE0 + 1] = {
    0x0309, 0x0300, 0x0301, 0x0302, 0x0303, 0x0304, 0x0306, 0x0307,  // E0-E7
    0x0308, 0x030C, 0x030A, 0xFE20, 0xFE21, 0x0315, 0x030B, 0x0310,  // E8-EF
    0x0327, 0x0328, 0x0323, 0x0324, 0x0325, 0x0333, 0x0332, 0x0326,  // F0-F7
    0x031C, 0x032E, 0xFE22, 0xFE23, 0,      0,      0x0313};         // F8-FE

// Line ends are left out because ReadHeaderFacts splits on them before it trims.
bool IsAsciiSpace(char ch) {
  return ch == ' ' || ch == '\t';
}

// Works on a-z alone, whatever the locale, so bytes above 127 pass through unchanged.
std::string UpperAscii(std::string_view text) {
  std::string out(text);
  for (char& ch : out)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 32);
  return out;
}

// What the bytes above 127 say of themselves: how many well-formed multi-byte UTF-8 sequences
// they make and how many are not part of one.
struct HighBytes {
  size_t sequences = 0;
  // Counted per byte: a three-byte sequence cut off after its second byte makes two strays.
  size_t strays = 0;
};

// After a failed decode the position moves by one byte only, so a valid sequence right behind a
// stray is still found. C3 A9 gives one sequence; E9 20 gives one stray, and the space is skipped
// as ASCII.
HighBytes CountHighBytes(std::string_view bytes) {
  HighBytes counts;
  size_t pos = 0;
  while (pos < bytes.size()) {
    if (static_cast<unsigned char>(bytes[pos]) < 0x80) {
      ++pos;
      continue;
    }
    uint32_t cp = 0;
    const int n = platform::DecodeUtf8(bytes, pos, &cp);
    if (n > 0) {
      ++counts.sequences;
      pos += static_cast<size_t>(n);
    } else {
      ++counts.strays;
      ++pos;
    }
  }
  return counts;
}

}  // namespace

// Empty input and pure ASCII pass, as they have no strays.
bool IsValidUtf8(std::string_view bytes) {
  return CountHighBytes(bytes).strays == 0;
}

namespace {

bool HasHighBytes(std::string_view bytes) {
  return std::any_of(bytes.begin(), bytes.end(),
                     [](char ch) { return static_cast<unsigned char>(ch) >= 0x80; });
}

// Stays at its defaults, an empty value and false, when the header has neither line.
struct HeaderFacts {
  std::string char_value;  // as written, trimmed
  bool version7 = false;
};

// The CHAR and VERS values of the header record, read from an ASCII-compatible text.
HeaderFacts ReadHeaderFacts(std::string_view text) {
  HeaderFacts facts;
  size_t pos = 0;
  // The first level-0 line opens the header, whatever its tag, and the second ends the scan. A
  // CHAR in a later record therefore has no effect, and a long file is not read through.
  int level0_lines = 0;
  std::string_view parent;  // the level-1 tag the level-2 lines belong to
  while (pos < text.size()) {
    size_t end = pos;
    while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
    std::string_view line = text.substr(pos, end - pos);
    // A run of CR and LF counts as one line end, so the three common line-end styles read alike
    // and blank lines vanish.
    pos = end;
    while (pos < text.size() && (text[pos] == '\r' || text[pos] == '\n')) ++pos;
    while (!line.empty() && IsAsciiSpace(line.front())) line.remove_prefix(1);
    if (line.empty()) continue;
    const char level = line.front();
    if (level == '0' && (line.size() == 1 || IsAsciiSpace(line[1]))) {
      if (++level0_lines > 1) break;
      continue;
    }
    // Accepts a one-character level followed by a space or tab. A level of two digits, as in "10
    // NOTE", fails here and is skipped.
    if (line.size() < 3 || !IsAsciiSpace(line[1])) continue;
    line.remove_prefix(2);
    while (!line.empty() && IsAsciiSpace(line.front())) line.remove_prefix(1);
    size_t tag_end = 0;
    while (tag_end < line.size() && !IsAsciiSpace(line[tag_end])) ++tag_end;
    const std::string tag = UpperAscii(line.substr(0, tag_end));
    std::string_view value = line.substr(tag_end);
    while (!value.empty() && IsAsciiSpace(value.front())) value.remove_prefix(1);
    while (!value.empty() && IsAsciiSpace(value.back())) value.remove_suffix(1);
    if (level == '1') {
      // Each level-1 line resets the parent, so a VERS under another tag, such as the one giving a
      // program's version, is not taken for the GEDCOM version. The view points at string literals
      // and so outlives `tag`.
      parent = tag == "GEDC" ? "GEDC" : "";
      // The first CHAR with a value wins; an empty one leaves room for a later one.
      if (tag == "CHAR" && facts.char_value.empty()) facts.char_value = std::string(value);
    } else if (level == '2' && parent == "GEDC" && tag == "VERS") {
      // Looks at the first character only: "7.0" sets it, "5.5.1" does not.
      facts.version7 = !value.empty() && value.front() == '7';
    }
  }
  return facts;
}

// Matches without regard to case or spaces: "ibm pc" becomes "IBMPC" and is found. For an unknown
// or empty value it returns false and leaves *encoding untouched.
bool DeclaredEncoding(const std::string& value, Encoding* encoding) {
  std::string v = UpperAscii(value);
  v.erase(std::remove(v.begin(), v.end(), ' '), v.end());
  struct Name {
    const char* name;
    Encoding encoding;
  };
  // UNICODE and UTF-16 stand for UTF-8 here because ChooseEncoding has already returned for bytes
  // that are really UTF-16; what gets this far is read as ASCII-compatible text.
  static const Name kNames[] = {
      {"UTF-8", Encoding::kUtf8},          {"UTF8", Encoding::kUtf8},
      {"UNICODE", Encoding::kUtf8},        {"UTF-16", Encoding::kUtf8},
      {"ANSEL", Encoding::kAnsel},         {"ANSI", Encoding::kCp1252},
      {"WINDOWS", Encoding::kCp1252},      {"CP1252", Encoding::kCp1252},
      {"WINDOWS-1252", Encoding::kCp1252}, {"ISO-8859-1", Encoding::kCp1252},
      {"ISO8859-1", Encoding::kCp1252},    {"LATIN1", Encoding::kCp1252},
      {"IBMPC", Encoding::kCp437},         {"IBM-PC", Encoding::kCp437},
      {"CP437", Encoding::kCp437},         {"IBM437", Encoding::kCp437},
      {"MSDOS", Encoding::kCp850},         {"MS-DOS", Encoding::kCp850},
      {"CP850", Encoding::kCp850},         {"IBM850", Encoding::kCp850},
      {"ASCII", Encoding::kAscii},         {"MACINTOSH", Encoding::kMacRoman},
      {"MACROMAN", Encoding::kMacRoman},
  };
  for (const Name& n : kNames) {
    if (v == n.name) {
      *encoding = n.encoding;
      return true;
    }
  }
  return false;
}

// The sets whose declaration gives way when the bytes above 127 are all valid UTF-8. ASCII is not
// among them, as ChooseEncoding treats it apart.
bool IsEightBit(Encoding encoding) {
  return encoding == Encoding::kAnsel || encoding == Encoding::kCp1252 ||
         encoding == Encoding::kCp437 || encoding == Encoding::kCp850 ||
         encoding == Encoding::kMacRoman;
}

bool IsAsciiLetter(unsigned char byte) {
  return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z');
}

// `high` must have 128 entries. Bytes below 0x80 are taken as ASCII and never reach the table.
uint32_t SingleByte(const uint16_t* high, unsigned char byte) {
  return byte < 0x80 ? byte : high[byte - 0x80];
}

// ANSEL writes a mark before its letter and Unicode after it, so marks wait in `marks` until a
// character arrives to carry them. E2 65 queues U+0301, then 'e' is emitted with it, as U+00E9
// when ComposeLetter knows the pair.
void DecodeAnsel(std::string_view bytes, std::string& out, size_t* undecodable) {
  std::vector<uint32_t> marks;
  // Puts the marks on the letter in the order given, or in the other order when that leaves
  // fewer of them over (ANSEL files differ in the order of two marks on one letter).
  auto compose = [](uint32_t letter, const std::vector<uint32_t>& in, std::vector<uint32_t>& left) {
    left.clear();
    for (uint32_t mark : in) {
      // Once one mark is left over, the ones behind it are left over too, so none is composed past
      // a mark that stands before it.
      const uint32_t composed = left.empty() ? ComposeLetter(letter, mark) : 0;
      if (composed != 0)
        letter = composed;
      else
        left.push_back(mark);
    }
    return letter;
  };
  auto emit = [&](uint32_t base) {
    std::vector<uint32_t> left, left_reversed;
    uint32_t letter = compose(base, marks, left);
    // Tries the opposite order only when something was left over and there are at least two marks.
    // If the given order leaves one and the reversed order none, the reversed one is used; a tie
    // keeps the given order.
    if (!left.empty() && marks.size() > 1) {
      const std::vector<uint32_t> reversed(marks.rbegin(), marks.rend());
      const uint32_t other = compose(base, reversed, left_reversed);
      if (left_reversed.size() < left.size()) {
        letter = other;
        left = left_reversed;
      }
    }
    // The marks belong to this character alone; without the clearing they would be put on the next
    // one as well.
    marks.clear();
    platform::AppendUtf8(out, letter);
    for (uint32_t mark : left) platform::AppendUtf8(out, mark);
  };
  // The control bytes skipped below do not touch `marks`, so a mark written before one still
  // reaches the letter behind it.
  for (unsigned char byte : bytes) {
    if (byte < 0x80) {
      emit(byte);
    } else if (byte >= 0xE0 && byte <= 0xFE && kAnselMarks[byte - 0xE0] != 0) {
      marks.push_back(kAnselMarks[byte - 0xE0]);
    } else if (byte >= 0xA1 && byte <= 0xCF && kAnselSpacing[byte - 0xA1] != 0) {
      emit(kAnselSpacing[byte - 0xA1]);
    } else if (byte == 0x88 || byte == 0x89 || byte == 0x8D || byte == 0x8E) {
      // sorting and joiner controls: nothing to show
    } else {
      // Also reached by bytes inside the table ranges whose entry is 0, such as 0xAF and 0xFC. The
      // replacement character takes the waiting marks like any other.
      ++*undecodable;
      emit(kReplacement);
    }
  }
  // Marks with no letter after them stand alone.
  for (uint32_t mark : marks) platform::AppendUtf8(out, mark);
}

// The range test must come before the table access. A byte of 0, which LooksLikeAnsel uses for the
// end of the input, is no mark.
bool IsAnselMark(unsigned char byte) {
  return byte >= 0xE0 && byte <= 0xFE && kAnselMarks[byte - 0xE0] != 0;
}

// ANSEL, told from the bytes: every byte above 127 is one that ANSEL defines, and every
// combining mark stands before a letter (or another mark) that it makes an accented letter
// with, as ANSEL writes its accents. Windows-1252 has accented letters at those bytes, after
// their letter: the byte after them is a space, a line end or a letter that takes no such mark.
bool LooksLikeAnsel(std::string_view bytes) {
  size_t marks = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte < 0x80) continue;
    if (IsAnselMark(byte)) {
      // A mark as the very last byte gets 0 here, which is neither mark nor letter, so the text is
      // rejected.
      const auto next = i + 1 < bytes.size() ? static_cast<unsigned char>(bytes[i + 1]) : 0;
      // In a run of marks only the last is tested against the letter.
      if (IsAnselMark(next)) continue;
      // E2 65 passes when 'e' takes that mark. The Windows-1252 spelling of "café " has E9 before
      // a space and is rejected.
      if (!IsAsciiLetter(next) || ComposeLetter(next, kAnselMarks[byte - 0xE0]) == 0) return false;
      ++marks;
    } else if (!(byte >= 0xA1 && byte <= 0xCF && kAnselSpacing[byte - 0xA1] != 0) && byte != 0x88 &&
               byte != 0x89 && byte != 0x8D && byte != 0x8E) {
      return false;
    }
  }
  // Spacing characters alone prove nothing, since Windows-1252 has characters at those bytes too;
  // at least one mark on a letter is required.
  return marks > 0;
}

void DecodeUtf16(std::string_view bytes, bool little_endian, std::string& out,
                 size_t* undecodable) {
  // Reads two bytes, so callers must make sure that at + 1 is inside the input.
  auto unit = [&](size_t at) {
    const auto a = static_cast<unsigned char>(bytes[at]);
    const auto b = static_cast<unsigned char>(bytes[at + 1]);
    return static_cast<uint32_t>(little_endian ? a | (b << 8) : (a << 8) | b);
  };
  size_t pos = 0;
  while (pos + 1 < bytes.size()) {
    uint32_t cp = unit(pos);
    pos += 2;
    // Joins a surrogate pair: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. When the
    // second unit is no low surrogate, the position stays on it and it is decoded on its own.
    if (cp >= 0xD800 && cp <= 0xDBFF && pos + 1 < bytes.size()) {
      const uint32_t low = unit(pos);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        pos += 2;
      }
    }
    // Catches surrogates left without a partner; a joined pair is at least 0x10000 and passes by.
    if (cp >= 0xD800 && cp <= 0xDFFF) {
      ++*undecodable;
      cp = kReplacement;
    }
    platform::AppendUtf8(out, cp);
  }
  // An odd length leaves one byte over, which counts as one failure.
  if (pos < bytes.size()) {
    ++*undecodable;
    platform::AppendUtf8(out, kReplacement);
  }
}

void DecodeUtf8Leniently(std::string_view bytes, std::string& out, size_t* undecodable) {
  size_t pos = 0;
  while (pos < bytes.size()) {
    // Runs of ASCII are copied whole.
    size_t run = pos;
    while (run < bytes.size() && static_cast<unsigned char>(bytes[run]) < 0x80) ++run;
    out.append(bytes.data() + pos, run - pos);
    pos = run;
    // Input that ends in ASCII stops here, before the decoder is asked to read past the end.
    if (pos == bytes.size()) break;
    uint32_t cp = 0;
    const int n = platform::DecodeUtf8(bytes, pos, &cp);
    if (n > 0) {
      out.append(bytes.data() + pos, static_cast<size_t>(n));
      pos += static_cast<size_t>(n);
    } else {
      ++*undecodable;
      // The byte is counted even though it usually yields a letter: E9 before a space gives é and
      // adds one. A byte that Windows-1252 leaves unassigned becomes U+FFFD.
      platform::AppendUtf8(out, SingleByte(kCp1252High, static_cast<unsigned char>(bytes[pos])));
      ++pos;
    }
  }
}

}  // namespace

// Display text, partly French, and not meant to be read back: DeclaredEncoding does not know the
// long names for code pages 437 and 850.
const char* EncodingName(Encoding encoding) {
  switch (encoding) {
    case Encoding::kUtf8:
      return "UTF-8";
    case Encoding::kUtf16Le:
      return "UTF-16 LE";
    case Encoding::kUtf16Be:
      return "UTF-16 BE";
    case Encoding::kAnsel:
      return "ANSEL";
    case Encoding::kCp1252:
      return "Windows-1252";
    case Encoding::kCp437:
      return "IBM PC (page de code 437)";
    case Encoding::kCp850:
      return "MS-DOS (page de code 850)";
    case Encoding::kAscii:
      return "ASCII";
    case Encoding::kMacRoman:
      return "Macintosh";
  }
  return "";
}

// Takes one mark at a time. For a letter with two marks, DecodeAnsel passes the result of the
// first call as the base of the second. Only pairs listed by LatinLetters are found.
uint32_t ComposeLetter(uint32_t base, uint32_t mark) {
  struct Pair {
    uint32_t base, mark, letter;
  };
  static const std::vector<Pair> pairs = [] {
    std::vector<Pair> v;
    for (const LatinLetter& l : LatinLetters()) v.push_back({l.base, l.mark, l.code_point});
    // This order and the one given to lower_bound below must stay the same, or the binary search
    // misses pairs.
    std::sort(v.begin(), v.end(), [](const Pair& a, const Pair& b) {
      return a.base != b.base ? a.base < b.base : a.mark < b.mark;
    });
    return v;
  }();
  const auto it = std::lower_bound(pairs.begin(), pairs.end(), Pair{base, mark, 0},
                                   [](const Pair& a, const Pair& b) {
                                     return a.base != b.base ? a.base < b.base : a.mark < b.mark;
                                   });
  // lower_bound returns the first pair not less than the one sought, which may be a different pair
  // or the end, so both fields are compared again.
  return it != pairs.end() && it->base == base && it->mark == mark ? it->letter : 0;
}

// The tests run from the surest evidence to the weakest, and each returns at once. Header reading
// needs ASCII-compatible bytes, so both forms of UTF-16 have to be dealt with before it.
EncodingChoice ChooseEncoding(std::string_view bytes) {
  EncodingChoice choice;
  // substr shortens at the end of the input, so a file shorter than the prefix compares unequal.
  auto starts = [&](std::string_view prefix) { return bytes.substr(0, prefix.size()) == prefix; };
  if (starts("\xEF\xBB\xBF")) {
    choice.encoding = Encoding::kUtf8;
    choice.bom_size = 3;
    return choice;
  }
  if (starts("\xFF\xFE")) {
    choice.encoding = Encoding::kUtf16Le;
    choice.bom_size = 2;
    return choice;
  }
  if (starts("\xFE\xFF")) {
    choice.encoding = Encoding::kUtf16Be;
    choice.bom_size = 2;
    return choice;
  }
  // UTF-16 without a mark: the first character is a digit (or a space) with a zero byte.
  if (bytes.size() >= 2 && bytes[0] != 0 && bytes[1] == 0) {
    // "0" in this form is the bytes 30 00. bom_size stays 0, as there is no mark to skip.
    choice.encoding = Encoding::kUtf16Le;
    return choice;
  }
  if (bytes.size() >= 2 && bytes[0] == 0 && bytes[1] != 0) {
    choice.encoding = Encoding::kUtf16Be;
    return choice;
  }
  const HeaderFacts facts = ReadHeaderFacts(bytes);
  choice.declared = facts.char_value;
  Encoding declared = Encoding::kUtf8;
  const bool known = DeclaredEncoding(facts.char_value, &declared);
  if (known && declared != Encoding::kAscii) {
    choice.encoding = declared;
    const HighBytes high = CountHighBytes(bytes);
    // One stray byte is enough to keep the declared 8-bit set, and so is a text without bytes
    // above 127. C3 A9 as the only high bytes under ANSEL turns the choice to UTF-8 with evidence
    // 1.
    if (IsEightBit(declared) && high.sequences > 0 && high.strays == 0) {
      choice.encoding = Encoding::kUtf8;
      choice.contradicted = true;
      choice.evidence = high.sequences;
    } else if (declared == Encoding::kUtf8 && high.sequences == 0 && high.strays > 0) {
      // Reached only without a single valid sequence. With one or more, UTF-8 stands and the
      // decoder reads the strays as Windows-1252.
      choice.encoding = LooksLikeAnsel(bytes) ? Encoding::kAnsel : Encoding::kCp1252;
      choice.contradicted = true;
      choice.evidence = high.strays;
    }
    return choice;
  }
  // ASCII holds no byte above 127; a file that says so and has some is guessed like one that
  // says nothing. A 7.0 file is UTF-8 by rule and needs no declaration.
  if (known && !HasHighBytes(bytes)) {
    choice.encoding = Encoding::kAscii;
    return choice;
  }
  const bool valid_utf8 = IsValidUtf8(bytes);
  choice.encoding = valid_utf8 ? Encoding::kUtf8 : Encoding::kCp1252;
  // Not a guess only for a version 7 header without a CHAR value over valid UTF-8. An unknown CHAR
  // value there still counts as guessed, and so does plain ASCII text without a declaration in an
  // older version.
  choice.guessed = !(facts.version7 && facts.char_value.empty() && valid_utf8);
  return choice;
}

std::string DecodeToUtf8(std::string_view bytes, Encoding encoding, size_t* undecodable) {
  std::string out;
  // Leaves an eighth spare for characters that grow in UTF-8; longer results still fit, as the
  // string grows by itself.
  out.reserve(bytes.size() + bytes.size() / 8);
  switch (encoding) {
    case Encoding::kUtf8:
    case Encoding::kAscii:
      DecodeUtf8Leniently(bytes, out, undecodable);
      break;
    case Encoding::kUtf16Le:
    case Encoding::kUtf16Be:
      DecodeUtf16(bytes, encoding == Encoding::kUtf16Le, out, undecodable);
      break;
    case Encoding::kAnsel:
      DecodeAnsel(bytes, out, undecodable);
      break;
    case Encoding::kCp1252:
    case Encoding::kCp850:
    case Encoding::kMacRoman: {
      const uint16_t* high = encoding == Encoding::kCp1252  ? kCp1252High
                             : encoding == Encoding::kCp850 ? kCp850High
                                                            : kMacRomanHigh;
      for (unsigned char byte : bytes) {
        const uint32_t cp = SingleByte(high, byte);
        if (cp == kReplacement) ++*undecodable;
        platform::AppendUtf8(out, cp);
      }
      break;
    }
    // This set gets its text from the platform's glyph table and never adds to *undecodable.
    case Encoding::kCp437:
      for (unsigned char byte : bytes) {
        if (byte < 0x80)
          out.push_back(static_cast<char>(byte));
        else
          out += platform::Cp437Glyph(byte);
      }
      break;
  }
  return out;
}
