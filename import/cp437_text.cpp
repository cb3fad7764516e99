/*
 * Converts UTF-8 text to code page 437 bytes, and also upper-cases UTF-8 and gives the sorting
 * letter of a converted byte. ToCp437 and UpperCaseUtf8 both walk the text with NextCodePoint,
 * which moves on by at least one byte, so bad input cannot stall them. For a character the code
 * page lacks, ToCp437 tries its chain of base letters, then the spelling table, then writes "?".
 * It adds to the caller's counts without resetting them, so one Cp437Counts can total many texts.
 */
#include "import/cp437_text.h"

#include "import/latin_letters.h"
#include "import/text_encoding.h"
#include "platform/host/cp437.h"

namespace {

struct Spelling {
  uint32_t code_point;
  const char* ascii;
};

// Likenesses for characters that are not a letter with one accent.
const Spelling kSpellings[] = {
    {0x00A0, " "},   {0x00AD, "-"},   {0x00C6, "AE"}, {0x00D0, "D"},  {0x00D7, "x"},
    {0x00D8, "O"},   {0x00DE, "TH"},  {0x00F0, "d"},  {0x00F8, "o"},  {0x00FE, "th"},
    {0x0110, "D"},   {0x0111, "d"},   {0x0126, "H"},  {0x0127, "h"},  {0x0131, "i"},
    {0x0132, "IJ"},  {0x0133, "ij"},  {0x0138, "k"},  {0x013F, "L"},  {0x0140, "l"},
    {0x0141, "L"},   {0x0142, "l"},   {0x0149, "'n"}, {0x014A, "N"},  {0x014B, "n"},
    {0x0152, "OE"},  {0x0153, "oe"},  {0x0166, "T"},  {0x0167, "t"},  {0x017F, "s"},
    {0x0180, "b"},   {0x0181, "B"},   {0x0189, "D"},  {0x0197, "I"},  {0x019A, "l"},
    {0x01A0, "O"},   {0x01A1, "o"},   {0x01AF, "U"},  {0x01B0, "u"},  {0x01B5, "Z"},
    {0x01B6, "z"},   {0x0237, "j"},   {0x02B9, "'"},  {0x02BA, "\""}, {0x02BB, "'"},
    {0x02BC, "'"},   {0x02C6, "^"},   {0x02DC, "~"},  {0x2010, "-"},  {0x2011, "-"},
    {0x2012, "-"},   {0x2013, "-"},   {0x2014, "-"},  {0x2015, "-"},  {0x2018, "'"},
    {0x2019, "'"},   {0x201A, ","},   {0x201B, "'"},  {0x201C, "\""}, {0x201D, "\""},
    {0x201E, "\""},  {0x2026, "..."}, {0x2039, "<"},  {0x203A, ">"},  {0x2044, "/"},
    {0x20AC, "EUR"}, {0x2113, "l"},   {0x2122, "TM"}, {0xFB01, "fi"}, {0xFB02, "fl"},
};

// A null result means no likeness: for a base letter the search then goes on to the next base, for
// the character itself it ends in "?".
const char* SpellingOf(uint32_t cp) {
  for (const Spelling& s : kSpellings)
    if (s.code_point == cp) return s.ascii;
  return nullptr;
}

// The letter a mark belongs to comes before it and is already written, so ToCp437 can drop the
// mark: "e" followed by U+0301 gives "e" and one transliteration.
bool IsCombiningMark(uint32_t cp) {
  return (cp >= 0x0300 && cp <= 0x036F) || (cp >= 0xFE20 && cp <= 0xFE2F);
}

// The code page byte of a code point, or -1.
int Cp437Byte(uint32_t cp) {
  if (cp >= 0x20 && cp < 0x7F) return static_cast<int>(cp);
  // Control characters and 0x7F have no byte here, so ToCp437 ends up writing "?" for them.
  if (cp < 0x80) return -1;
  const int code = platform::Cp437FromCodePoint(cp);
  // A code below 0x80 is refused, or a symbol could come out as a control byte.
  return code >= 0x80 ? code : -1;
}

uint32_t UpperCodePoint(uint32_t cp) {
  if (cp >= 'a' && cp <= 'z') return cp - 32;
  // U+00F7 is the division sign, not a letter; subtracting 0x20 would make it the multiplication
  // sign.
  if (cp >= 0xE0 && cp <= 0xFE && cp != 0xF7) return cp - 0x20;
  if (cp == 0xFF) return 0x178;
  // In these ranges capitals are even and the small letter follows, so clearing the low bit takes
  // U+0101 to U+0100.
  if ((cp >= 0x100 && cp <= 0x137) || (cp >= 0x14A && cp <= 0x177)) return cp & ~1u;
  // Here capitals are odd, so an even code point steps back by one: U+013A becomes U+0139.
  if ((cp >= 0x139 && cp <= 0x148) || (cp >= 0x179 && cp <= 0x17E))
    return cp % 2 == 0 ? cp - 1 : cp;
  return cp;
}

// The next code point of UTF-8 text; a malformed sequence reads as U+FFFD, one byte long.
uint32_t NextCodePoint(std::string_view text, size_t& pos) {
  const auto byte = static_cast<unsigned char>(text[pos]);
  if (byte < 0x80) {
    ++pos;
    return byte;
  }
  uint32_t cp = 0;
  const int n = platform::DecodeUtf8(text, pos, &cp);
  if (n <= 0) {
    ++pos;
    return 0xFFFD;
  }
  pos += static_cast<size_t>(n);
  return cp;
}

}  // namespace

std::string ToCp437(std::string_view utf8, Cp437Counts& counts) {
  std::string out;
  out.reserve(utf8.size());
  size_t pos = 0;
  while (pos < utf8.size()) {
    uint32_t cp = NextCodePoint(utf8, pos);
    // Tested before Cp437Byte, which would refuse a tab like other control characters.
    if (cp == '\t') {
      out.push_back(' ');
      continue;
    }
    int byte = Cp437Byte(cp);
    if (byte >= 0) {
      out.push_back(static_cast<char>(byte));
      continue;
    }
    if (IsCombiningMark(cp)) {
      ++counts.transliterated;
      continue;
    }
    // An accented letter the code page lacks: its base letter, or that letter's base.
    bool written = false;
    // Follows base letters until one can be written, either as a byte or by its spelling. A base
    // of U+00F8, which the code page lacks, comes out as "o" from the table.
    for (const LatinLetter* letter = FindLatinLetter(cp); letter != nullptr && !written;
         letter = FindLatinLetter(letter->base)) {
      byte = Cp437Byte(letter->base);
      if (byte >= 0) {
        out.push_back(static_cast<char>(byte));
        written = true;
      } else if (const char* spelt = SpellingOf(letter->base)) {
        out += spelt;
        written = true;
      }
    }
    if (!written) {
      if (const char* spelt = SpellingOf(cp)) {
        out += spelt;
        written = true;
      }
    }
    if (written) {
      // Counted once per character, however many letters it is spelt with: U+0152 writes "OE" and
      // adds one.
      ++counts.transliterated;
    } else {
      out.push_back('?');
      ++counts.replaced;
    }
  }
  return out;
}

std::string UpperCaseUtf8(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  size_t pos = 0;
  while (pos < utf8.size()) {
    const size_t start = pos;
    const uint32_t cp = NextCodePoint(utf8, pos);
    // The length tells a malformed byte from a genuine U+FFFD, which takes three bytes in UTF-8
    // and is copied below.
    if (cp == 0xFFFD && pos - start == 1 && static_cast<unsigned char>(utf8[start]) >= 0x80) {
      out.push_back(utf8[start]);  // left as it was: ToCp437 counts it
      continue;
    }
    const uint32_t upper = UpperCodePoint(cp);
    if (upper == cp)
      out.append(utf8.data() + start, pos - start);
    else
      platform::AppendUtf8(out, upper);
  }
  return out;
}

unsigned char SortingLetter(unsigned char b) {
  // Code page 437 bytes 0x80-0xA5: the accented letters, then ß at 0xE1.
  static const char kLetters[] = "CUEAAAACEEEIIIAAEAAOOOUUYOU.....AIOUNN";
  if (b >= 'a' && b <= 'z') return static_cast<unsigned char>(b - 32);
  // The table has 38 letters for 0x80 to 0xA5, and the minus one leaves out its closing null. Byte
  // 0x82 is index 2, "E"; a dot marks a byte that is no letter and sorts as itself.
  if (b >= 0x80 && b < 0x80 + sizeof kLetters - 1 && kLetters[b - 0x80] != '.')
    return static_cast<unsigned char>(kLetters[b - 0x80]);
  if (b == 0xE1) return 'S';
  return b;
}
