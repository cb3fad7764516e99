/*
 * Decodes UTF-8 one character at a time and writes it out for HTML or for a script literal. Both
 * HTML functions share AppendEscaped, the multi-line one calling it once per line, while JsString
 * has its own loop with the same rules for controls and bidirectional marks.
 */
#include "site/html_escape.h"

#include <cstdint>

#include "platform/host/cp437.h"

namespace {

const char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD

bool BidiControl(uint32_t cp) {
  return (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069);
}

void AppendEscaped(std::string& out, std::string_view utf8) {
  for (size_t pos = 0; pos < utf8.size();) {
    uint32_t cp = 0;
    const int length = platform::DecodeUtf8(utf8, pos, &cp);
    // Only one byte is skipped after a failed decode, so a valid character right after a bad byte
    // is still read.
    if (length <= 0) {
      out += kReplacement;
      ++pos;
      continue;
    }
    const std::string_view bytes = utf8.substr(pos, static_cast<size_t>(length));
    pos += bytes.size();
    switch (cp) {
      case '&':
        out += "&amp;";
        continue;
      case '<':
        out += "&lt;";
        continue;
      case '>':
        out += "&gt;";
        continue;
      case '"':
        out += "&quot;";
        continue;
      case '\'':
        out += "&#39;";
        continue;
      case '\t':
        out += ' ';
        continue;
      default:
        break;
    }
    if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0))
      out += kReplacement;
    else if (!BidiControl(cp))
      out += bytes;
  }
}

}  // namespace

std::string EscapeHtml(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size() + utf8.size() / 8);
  AppendEscaped(out, utf8);
  return out;
}

std::string EscapeHtmlLines(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size() + utf8.size() / 8);
  size_t start = 0;
  // The loop runs one step past the last byte so that the text after the final break is written
  // too. Breaks are cut out before escaping because AppendEscaped would turn them into U+FFFD.
  for (size_t pos = 0; pos <= utf8.size(); ++pos) {
    if (pos < utf8.size() && utf8[pos] != '\n' && utf8[pos] != '\r') continue;
    AppendEscaped(out, utf8.substr(start, pos - start));
    if (pos == utf8.size()) break;
    out += "<br>\n";
    // CR LF counts as one break; without this step the LF would add a second.
    if (utf8[pos] == '\r' && pos + 1 < utf8.size() && utf8[pos + 1] == '\n') ++pos;
    start = pos + 1;
  }
  return out;
}

std::string JsString(std::string_view utf8) {
  static const char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  out.reserve(utf8.size() + 2);
  for (size_t pos = 0; pos < utf8.size();) {
    uint32_t cp = 0;
    const int length = platform::DecodeUtf8(utf8, pos, &cp);
    if (length <= 0) {
      out += "\\ufffd";
      ++pos;
      continue;
    }
    const std::string_view bytes = utf8.substr(pos, static_cast<size_t>(length));
    pos += bytes.size();
    if (cp == '\t') cp = ' ';
    if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) {
      out += "\\ufffd";
    } else if (cp == '"' || cp == '\\' || cp == '<' || cp == '>' || cp == '&' || cp == 0x2028 ||
               cp == 0x2029) {
      out += "\\u";
      for (int shift = 12; shift >= 0; shift -= 4) out.push_back(kHex[(cp >> shift) & 15]);
    } else if (cp == ' ') {
      out.push_back(' ');
    } else if (!BidiControl(cp)) {
      out += bytes;
    }
  }
  return out + "\"";
}
