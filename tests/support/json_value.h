/*
 * Turns JSON text into a tree of Value nodes by recursive descent. Parse makes a Reader, whose
 * Read skips leading space, hands over to ReadValue and then requires that the input is used up.
 * ReadValue picks the kind from the next byte and calls itself for array items and object members;
 * the helpers share one cursor, pos_, which only moves forward. A failed read ends the whole parse
 * and may leave the Value partly filled. Quoted goes the other way, for strings alone.
 */
#pragma once
// A small JSON reader for tests and the fuzz target: the search data of the site, and the
// messages of the browser's DevTools protocol. Strict (RFC 8259), nesting at most kMaxDepth
// deep; strings decoded to UTF-8, \u escapes and surrogate pairs included. Header-only, so that
// the fuzz build (which has no test library) can use it.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/cp437.h"

namespace testjson {

// Only the field that matches kind carries the value; the others keep their defaults.
struct Value {
  enum class Kind { kNull, kBool, kNumber, kString, kArray, kObject } kind = Kind::kNull;
  bool boolean = false;
  double number = 0;
  std::string text;
  std::vector<Value> items;
  std::map<std::string, Value> members;

  // A missing key, or a Value that is not an object, gives a shared null Value, so lookups can be
  // chained: v["a"]["b"] is null when "a" is absent. A member that holds null looks the same as a
  // missing one.
  const Value& operator[](const std::string& key) const {
    static const Value kNone;
    const auto it = members.find(key);
    return it == members.end() ? kNone : it->second;
  }
  bool IsString() const { return kind == Kind::kString; }
};

class Reader {
 public:
  static constexpr int kMaxDepth = 64;
  explicit Reader(std::string_view text) : text_(text) {}

  // False when the text is not one JSON value (with white space around it).
  bool Read(Value* value) {
    Space();
    if (!ReadValue(value, 0)) return false;
    Space();
    return pos_ == text_.size();
  }

 private:
  std::string_view text_;
  size_t pos_ = 0;

  void Space() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\n' ||
                                   text_[pos_] == '\r' || text_[pos_] == '\t'))
      ++pos_;
  }
  bool Take(char c) {
    if (pos_ < text_.size() && text_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }
  // On a mismatch the cursor stays put, so that the caller can try another word. Near the end of
  // the text substr gives a shorter piece, which simply fails to match.
  bool Word(std::string_view word) {
    if (text_.substr(pos_, word.size()) != word) return false;
    pos_ += word.size();
    return true;
  }

  // Shifts four digits in, the highest first: "00e9" gives 0xE9. The length is checked once,
  // before the loop indexes the text.
  bool Hex4(uint32_t* cp) {
    if (pos_ + 4 > text_.size()) return false;
    *cp = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = text_[pos_++];
      *cp <<= 4;
      if (c >= '0' && c <= '9')
        *cp |= static_cast<uint32_t>(c - '0');
      else if (c >= 'a' && c <= 'f')
        *cp |= static_cast<uint32_t>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F')
        *cp |= static_cast<uint32_t>(c - 'A' + 10);
      else
        return false;
    }
    return true;
  }
  bool ReadString(std::string* out) {
    if (!Take('"')) return false;
    while (pos_ < text_.size()) {
      const char c = text_[pos_++];
      if (c == '"') return true;
      // Control characters must come escaped. Without the cast, bytes from 0x80 up would be
      // negative where char is signed, and UTF-8 text would be refused.
      if (static_cast<unsigned char>(c) < 0x20) return false;
      if (c != '\\') {
        out->push_back(c);
        continue;
      }
      if (pos_ >= text_.size()) return false;
      const char e = text_[pos_++];
      switch (e) {
        case '"':
          out->push_back('"');
          break;
        case '\\':
          out->push_back('\\');
          break;
        case '/':
          out->push_back('/');
          break;
        case 'b':
          out->push_back('\b');
          break;
        case 'f':
          out->push_back('\f');
          break;
        case 'n':
          out->push_back('\n');
          break;
        case 'r':
          out->push_back('\r');
          break;
        case 't':
          out->push_back('\t');
          break;
        case 'u': {
          uint32_t cp;
          if (!Hex4(&cp)) return false;
          if (cp >= 0xD800 && cp < 0xDC00 && Word("\\u")) {
            uint32_t low;
            if (!Hex4(&low) || low < 0xDC00 || low > 0xDFFF) return false;
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
          }
          platform::AppendUtf8(*out, cp);
          break;
        }
        default:
          return false;
      }
    }
    return false;
  }
  bool ReadNumber(double* out) {
    const size_t start = pos_;
    Take('-');
    while (pos_ < text_.size() &&
           ((text_[pos_] >= '0' && text_[pos_] <= '9') || text_[pos_] == '.' ||
            text_[pos_] == 'e' || text_[pos_] == 'E' || text_[pos_] == '+' || text_[pos_] == '-'))
      ++pos_;
    if (pos_ == start) return false;
    // stod throws when nothing converts (a lone "-") and when the value does not fit a double
    // (1e999); both make the parse fail.
    try {
      *out = std::stod(std::string(text_.substr(start, pos_ - start)));
    } catch (...) {
      return false;
    }
    return true;
  }
  // v must be fresh: text, items and members are added to what it holds, and "false" and "null"
  // rely on the defaults of boolean and kind. The outermost value has depth 0 and each container
  // adds one, which bounds the recursion.
  bool ReadValue(Value* v, int depth) {
    if (depth > kMaxDepth || pos_ >= text_.size()) return false;
    const char c = text_[pos_];
    if (c == '{') {
      ++pos_;
      v->kind = Value::Kind::kObject;
      Space();
      // The empty object is accepted only here; after a comma the loop demands a key, so {"a":1,}
      // fails.
      if (Take('}')) return true;
      for (;;) {
        Space();
        std::string key;
        if (!ReadString(&key)) return false;
        Space();
        if (!Take(':')) return false;
        Space();
        Value member;
        if (!ReadValue(&member, depth + 1)) return false;
        // A repeated key replaces the earlier member: {"a":1,"a":2} keeps 2.
        v->members[key] = std::move(member);
        Space();
        if (Take('}')) return true;
        if (!Take(',')) return false;
      }
    }
    if (c == '[') {
      ++pos_;
      v->kind = Value::Kind::kArray;
      Space();
      if (Take(']')) return true;
      for (;;) {
        Space();
        Value item;
        if (!ReadValue(&item, depth + 1)) return false;
        v->items.push_back(std::move(item));
        Space();
        if (Take(']')) return true;
        if (!Take(',')) return false;
      }
    }
    if (c == '"') {
      v->kind = Value::Kind::kString;
      return ReadString(&v->text);
    }
    if (Word("true")) {
      v->kind = Value::Kind::kBool;
      v->boolean = true;
      return true;
    }
    if (Word("false")) {
      v->kind = Value::Kind::kBool;
      return true;
    }
    if (Word("null")) return true;
    // Whatever matched nothing above is tried as a number. The "]" of "[1,]" ends up here too, and
    // fails because ReadNumber consumes nothing.
    v->kind = Value::Kind::kNumber;
    return ReadNumber(&v->number);
  }
};

inline bool Parse(std::string_view text, Value* value) {
  return Reader(text).Read(value);
}

// A JSON string literal of UTF-8 text, for the messages a test sends.
inline std::string Quoted(std::string_view text) {
  static const char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  for (char ch : text) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      out.push_back('\\');
      out.push_back(ch);
    } else if (c < 0x20) {
      out += "\\u00";
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    } else {
      out.push_back(ch);
    }
  }
  return out + "\"";
}

}  // namespace testjson
