/*
 * Builds the relative paths of person, surname, place and media files from identifiers, folded
 * words or content. Each builder first makes a name of limited characters, replaces it by a hash
 * where it is too long or too telling, then puts it in a folder that FolderOf derives from the
 * finished name. The results depend only on the input, so a change to the escaping, the hash or
 * the length limits moves existing pages.
 */
#include "site/page_names.h"

#include <cctype>
#include <cstdint>
#include <unordered_set>

namespace {

const char kHex[] = "0123456789abcdef";

// 64-bit FNV-1a; the multiplication is meant to wrap modulo 2^64. The cast to unsigned char
// matters where char is signed: a byte above 127 would otherwise be sign-extended and flip the
// upper bits too.
uint64_t Fnv1a64(std::string_view bytes) {
  uint64_t h = 14695981039346656037ull;
  for (char c : bytes) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  return h;
}

// Filled from the right, so leading zeros stay and the length is fixed: 255 gives fourteen zeros
// and then "ff".
std::string Hex16(uint64_t value) {
  std::string text(16, '0');
  for (int i = 15; i >= 0; --i, value >>= 4) text[i] = kHex[value & 15];
  return text;
}

void AppendHexByte(std::string& out, unsigned char c) {
  out.push_back(kHex[c >> 4]);
  out.push_back(kHex[c & 15]);
}

// An identifier without the "@"s that delimit it in the file.
std::string_view Unwrapped(std::string_view xref) {
  // The length test keeps a lone "@", which is both front and back, from making size() - 2 wrap
  // around.
  if (xref.size() >= 2 && xref.front() == '@' && xref.back() == '@')
    return xref.substr(1, xref.size() - 2);
  return xref;
}

// An identifier that says nothing of the person: up to three letters then digits ("I12",
// "IND0042"), or hex digits, dashes and braces (a _UID, a UUID). Some programs make their
// identifiers of the person's name and dates ("DUPONT_JEAN_1990"), which a page name must not
// show.
bool Opaque(std::string_view id) {
  size_t letters = 0;
  while (letters < id.size() && std::isalpha(static_cast<unsigned char>(id[letters]))) ++letters;
  // At least one digit must follow the letters: "I12" passes here, while "ABC" stops at its end
  // and passes only through the hex test below.
  bool digits_after = letters < id.size() && letters <= 3;
  for (size_t i = letters; i < id.size(); ++i)
    digits_after = digits_after && std::isdigit(static_cast<unsigned char>(id[i]));
  if (digits_after) return true;
  // Without this an empty identifier would pass the loop below, which would find nothing to
  // reject.
  if (id.empty()) return false;
  for (char c : id)
    if (!std::isxdigit(static_cast<unsigned char>(c)) && c != '-' && c != '{' && c != '}')
      return false;
  return true;
}

// The name of one form: the prefix and the escaped identifier when that is opaque and short,
// else "h-" and a hash of both.
std::string Bounded(const std::string& prefix, std::string_view id) {
  const std::string escaped = EscapedId(id);
  // The prefix is hashed too, so the same text used as a uid and as an xref gives two different
  // hash inputs.
  if (!Opaque(id) || escaped.size() > kMaxEscapedId) return "h-" + Hex16(Fnv1a64(prefix + escaped));
  return prefix + escaped;
}

}  // namespace

std::string EscapedId(std::string_view id) {
  std::string out;
  out.reserve(id.size());
  for (char ch : id) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-') {
      out.push_back(ch);
    } else if (c >= 'a' && c <= 'z') {
      // An underscore in the input takes the last branch, which keeps the forms apart: "a" gives
      // "_A", "_" gives "__5f".
      out.push_back('_');
      out.push_back(static_cast<char>(c - 32));
    } else {
      out += "__";
      AppendHexByte(out, c);
    }
  }
  return out;
}

std::string FolderOf(std::string_view name) {
  const uint64_t h = Fnv1a64(name);
  // Folds the eight bytes of the hash into one, so that each of them has a say in the folder.
  const unsigned char byte = static_cast<unsigned char>(
      h ^ (h >> 8) ^ (h >> 16) ^ (h >> 24) ^ (h >> 32) ^ (h >> 40) ^ (h >> 48) ^ (h >> 56));
  std::string folder;
  AppendHexByte(folder, byte);
  return folder + "/";
}

std::vector<std::string> PersonPages(const tree::FamilyTree& tree) {
  std::vector<std::string> pages;
  pages.reserve(tree.persons.size());
  std::unordered_set<std::string> taken;
  taken.reserve(tree.persons.size() * 2);
  for (size_t i = 0; i < tree.persons.size(); ++i) {
    const tree::Person& p = tree.persons[i];
    std::string name;
    if (!p.uid.empty()) name = Bounded("uid-", p.uid);
    // Reached without a uid or when an earlier person took its name, as with two records sharing
    // one uid.
    if ((name.empty() || taken.count(name) != 0) && !p.xref.empty())
      name = Bounded("id-", Unwrapped(p.xref));
    // The last form cannot be taken: no other form starts with "n-", and positions differ.
    if (name.empty() || taken.count(name) != 0) name = "n-" + std::to_string(i + 1);
    taken.insert(name);
    pages.push_back("personnes/" + FolderOf(name) + name + ".html");
  }
  return pages;
}

std::string SurnameSlug(std::string_view folded_words) {
  // No surname can produce this slug, because an underscore written below is followed by a hex
  // digit, which "s" is not. The same holds for the "_h" of hashed slugs.
  if (folded_words.empty()) return "_sans-nom";
  std::string slug;
  slug.reserve(folded_words.size());
  for (char ch : folded_words) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
      slug.push_back(ch);
    } else if (c == ' ') {
      slug.push_back('-');
    } else {
      slug.push_back('_');
      AppendHexByte(slug, c);
    }
  }
  return slug;
}

std::string SurnamePageBase(std::string_view folded_words) {
  std::string slug = SurnameSlug(folded_words);
  if (slug.size() > kMaxSlug) slug = "_h" + Hex16(Fnv1a64(slug));
  return "noms/" + FolderOf(slug) + slug;
}

std::string SurnamePage(const std::string& base, int part) {
  // Part 0 has no number and part 1 is the second page, hence the + 1: "martin.html", then
  // "martin--2.html".
  return part == 0 ? base + ".html" : base + "--" + std::to_string(part + 1) + ".html";
}

std::string PlacePageBase(const std::vector<std::string>& folded_parts) {
  std::string slug;
  for (const std::string& part : folded_parts) {
    if (!slug.empty()) slug += "--";
    slug += part.empty() ? "_" : SurnameSlug(part);
  }
  if (slug.empty()) slug = "_";
  if (slug.size() > kMaxSlug) slug = "_h" + Hex16(Fnv1a64(slug));
  return "lieux/" + FolderOf(slug) + slug;
}

std::string MediaFileName(std::string_view bytes, const std::string& extension) {
  // The folder comes from the hex text of the hash, not from the file's bytes directly.
  const std::string name = Hex16(Fnv1a64(bytes));
  return "medias/" + FolderOf(name) + name + extension;
}
