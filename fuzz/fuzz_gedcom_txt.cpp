// The site builder's pure part over arbitrary GEDCOM.txt texts: either the first bad line is
// named, or every page is made; data never becomes markup, and every link leads to a page.
// The first byte chooses the input: the bytes as they are, or laid into the fields of good lines
// (so that the model and the pages meet arbitrary names, texts, numbers and sexes).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "site/gedcom_txt.h"
#include "site/site_model.h"
#include "site/site_pages.h"

namespace {

using fuzzsupport::Check;

constexpr size_t kWidths[] = {5, 30, 40, 60, 60, 1,  76, 70, 5,  76, 70,
                              5, 76, 70, 5,  76, 70, 5,  76, 70, 5};

// Good lines whose fields are filled from the data; the slots' number and marriage fields keep
// their form so that most lines pass the checks.
std::string FieldLines(std::string_view data) {
  std::string text;
  size_t pos = 0;
  for (int line = 0; line < 8 && pos < data.size(); ++line) {
    for (int f = 0; f < 21; ++f) {
      std::string field(kWidths[f], ' ');
      const bool number = f >= 8 && (f - 8) % 3 == 0;
      const bool marriage = f >= 6 && (f - 6) % 3 == 0;
      const size_t take = std::min(kWidths[f], data.size() - pos);
      field.replace(0, take, data.substr(pos, take));
      pos += take;
      if (number) {
        for (char& c : field) c = static_cast<char>('0' + static_cast<unsigned char>(c) % 4);
      } else if (marriage) {
        field.replace(0, 3, "le ");
        field.replace(13, 3, " \x85 ");
      }
      text += field + ";";
    }
    text += "\r\n";
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::string text = data[0] % 2 == 0 ? std::string(bytes) : FieldLines(bytes);
  const GedcomTxt txt = ParseGedcomTxt(text);
  if (txt.bad_line != 0) {
    Check(txt.persons.empty(), "persons beside a bad line");
    Check(!txt.problem.empty(), "a bad line without a problem");
    return 0;
  }
  Check(txt.persons.size() * (kGedcomTxtLineLength + 2) == text.size(), "lines lost");
  for (bool show_all : {false, true}) {
    const SiteModel model = BuildSiteModel(txt.persons, show_all, CivilDate{2025, 6, 15});
    std::set<std::string> names;
    for (const SiteFile& f : SiteFiles(model, nullptr)) {
      Check(names.insert(f.name).second, "a file name twice");
      Check(f.bytes.find("<script") == std::string::npos, "data became markup");
      Check(f.bytes.find('\0') == std::string::npos, "a zero byte in a page");
    }
    for (const SitePerson& p : model.persons)
      for (long spouse : p.spouse)
        if (spouse != 0) {
          const std::string href = PersonHref(model, spouse);
          Check(names.count(href.substr(0, href.find('#'))) == 1, "a link to no page");
        }
  }
  return 0;
}
