#include "site/letter_folding.h"

#include "platform/host/cp437.h"

namespace {

// Base letters of U+00C0-U+024F and U+1E00-U+1EFF, one character per code point: '.' for no
// Latin letter, '*' for a letter of two (see TwoLetterBase).
const char kLatin00C0[] =
    "aaaaaa*ceeeeiiiidnooooo.ouuuuy**aaaaaa*ceeeeiiiidnooooo.ouuuuy*y"  // 00C0
    "aaaaaaccccccccddddeeeeeeeeeegggggggghhhhiiiiiiiiii**jjkkklllllll"  // 0100
    "lllnnnnnnnnnoooooo**rrrrrrsssssssstttt..uuuuuuuuuuuuwwyyyzzzzzzs"  // 0140
    "bb.....ccdd......f.g...ikkl..nnooo..pp.....ttttuu.vyyzz........."  // 0180
    ".............aaiioouuuuuuuuuu.aaaa..ggggkkoooo..j...gg..nnaa...."  // 01C0
    "aaaaeeeeiiiioooorrrruuuusstt..hh......aaeeooooooooyy......acclt."  // 0200
    "......eejj..rryy";                                                 // 0240
const char kLatin1E00[] =
    "aabbbbbbccddddddddddeeeeeeeeeeffgghhhhhhhhhhiiiikkkkkkllllllllmm"   // 1E00
    "mmmmnnnnnnnnoooooooopppprrrrrrrrssssssssssttttttttuuuuuuuuuuvvvv"   // 1E40
    "wwwwwwwwwwxxxxyyzzzzzzhtwy....*.aaaaaaaaaaaaaaaaaaaaaaaaeeeeeeee"   // 1E80
    "eeeeeeeeiiiioooooooooooooooooooooooouuuuuuuuuuuuuuyyyyyyyy......";  // 1EC0

std::string TwoLetterBase(uint32_t code_point) {
  switch (code_point) {
    case 0xC6:
    case 0xE6:
      return "ae";
    case 0x152:
    case 0x153:
      return "oe";
    case 0xDE:
    case 0xFE:
      return "th";
    case 0x132:
    case 0x133:
      return "ij";
    default:
      return "ss";  // ß, ẞ
  }
}

// A code point that separates words: ASCII other than letters and digits, the C1 controls and
// Latin-1 signs, the general punctuation block (quotes, dashes, spaces, bidirectional marks),
// the ideographic space and the byte-order mark.
bool Separator(uint32_t cp) {
  if (cp < 0x80)
    return !((cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z') || (cp >= '0' && cp <= '9'));
  return cp < 0xC0 || cp == 0xD7 || cp == 0xF7 || (cp >= 0x2000 && cp <= 0x206F) || cp == 0x3000 ||
         cp == 0xFEFF;
}

// Capitals of the other cased scripts in lower case: all of them two bytes in UTF-8, as their
// small letters are; 0 for any other code point.
uint32_t LowerOfOtherScript(uint32_t cp) {
  if (cp >= 0x391 && cp <= 0x3A9 && cp != 0x3A2) return cp + 0x20;  // Greek
  if (cp >= 0x410 && cp <= 0x42F) return cp + 0x20;                 // Cyrillic
  if (cp >= 0x400 && cp <= 0x40F) return cp + 0x50;
  if (cp >= 0x531 && cp <= 0x556) return cp + 0x30;  // Armenian
  return 0;
}

}  // namespace

std::string LatinLetterBase(uint32_t cp) {
  if (cp >= 'A' && cp <= 'Z') return std::string(1, static_cast<char>(cp + 32));
  if ((cp >= 'a' && cp <= 'z') || (cp >= '0' && cp <= '9'))
    return std::string(1, static_cast<char>(cp));
  const char* table = nullptr;
  uint32_t index = 0;
  if (cp >= 0xC0 && cp < 0x250) {
    table = kLatin00C0;
    index = cp - 0xC0;
  } else if (cp >= 0x1E00 && cp < 0x1F00) {
    table = kLatin1E00;
    index = cp - 0x1E00;
  } else {
    return "";
  }
  const char c = table[index];
  if (c == '*') return TwoLetterBase(cp);
  return c == '.' ? std::string() : std::string(1, c);
}

std::string FoldedWords(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  bool pending_space = false;
  for (size_t pos = 0; pos < utf8.size();) {
    uint32_t cp = 0;
    const int length = platform::DecodeUtf8(utf8, pos, &cp);
    const std::string_view bytes = utf8.substr(pos, length > 0 ? static_cast<size_t>(length) : 1);
    pos += bytes.size();
    if (length <= 0 || Separator(cp)) {
      pending_space = !out.empty();
      continue;
    }
    if (pending_space) out.push_back(' ');
    pending_space = false;
    const std::string latin = LatinLetterBase(cp);
    if (const uint32_t lower = LowerOfOtherScript(cp); lower != 0) {
      out.push_back(static_cast<char>(0xC0 | (lower >> 6)));
      out.push_back(static_cast<char>(0x80 | (lower & 0x3F)));
    } else {
      out += latin.empty() ? std::string(bytes) : latin;
    }
  }
  return out;
}
