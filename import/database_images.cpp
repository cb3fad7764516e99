/*
 * Builds the four database files in memory from the numbered persons and families.
 * BuildDatabaseImages walks the persons in numbering order, splits, converts and cuts their names,
 * appends one fixed-length record each and collects sort keys, which then become the person index;
 * the families follow without keys. Record number n starts at (n - 1) times the record length, so
 * the references and index entries are right only while numbering order is kept. Whatever is cut
 * or not understood is added to the caller's RecordCounts along the way.
 */
#include "import/database_images.h"

#include <algorithm>
#include <cstdint>

#include "import/person_texts.h"

namespace {

// Low byte first whatever the host's byte order: 266 (0x010A) is written as 0A 01.
void PutInt16(std::string& out, int value) {
  out.push_back(static_cast<char>(value & 0xFF));
  out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

// Leading blanks are skipped while out is empty, and a run becomes one space: " a \t b " gives "a
// b".
std::string CollapseBlanks(const std::string& s) {
  std::string out;
  for (char ch : s) {
    const bool blank = ch == ' ' || ch == '\t';
    if (blank && (out.empty() || out.back() == ' ')) continue;
    out.push_back(blank ? ' ' : ch);
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// Text written into a fixed field from its first byte, padded with spaces.
void PutField(std::string& record, size_t offset, size_t width, const std::string& text) {
  // As many bytes are replaced as are put in, so the record keeps its length and later fields do
  // not move.
  record.replace(offset, std::min(width, text.size()), text, 0, std::min(width, text.size()));
}

// 0, passed for a missing husband or wife, leaves the field blank rather than writing "0".
std::string NumberField(int number) {
  return number > 0 ? std::to_string(number) : "";
}

struct PersonFields {
  std::string surname, given;  // code page 437, cut to their fields
};

DateReading ReadDate(const RawEvent& event, RecordCounts& counts) {
  if (event.date.empty()) return DateReading{};
  DateReading date = ReadGedcomDate(event.date);
  if (!date.understood) counts.dates_not_understood.Add(event.date_line, event.date.substr(0, 60));
  return date;
}

// The fallback counts only when the main event is absent altogether: a birth without a date still
// wins over a dated baptism.
std::string PersonText(const RawEvent& main, const char* main_verb, const RawEvent& fallback,
                       const char* fallback_verb, bool female, bool verb_alone,
                       RecordCounts& counts) {
  const RawEvent& event = main.present ? main : fallback;
  if (!event.present) return "";
  const DateReading date = ReadDate(event, counts);
  const std::string utf8 =
      EventText(main.present ? main_verb : fallback_verb, female, date, event.place, verb_alone);
  bool cut = false;
  // The cut comes after the conversion because 60 is a width in code page 437 bytes: "né" takes
  // three bytes in UTF-8 but two there.
  std::string text = CutAtWord(ToCp437(utf8, counts.characters), 60, &cut);
  counts.texts_cut += cut;
  return text;
}

std::string PersonRecordBytes(int number, const Individual& person, const PersonFields& name,
                              const std::vector<int>& references, RecordCounts& counts) {
  std::string r(kPersonRecordLength, ' ');
  PutField(r, 0, 5, NumberField(number));
  PutField(r, kSurnameField, kSurnameWidth, name.surname);
  PutField(r, kGivenField, kGivenWidth, name.given);
  const bool female = person.sex == 'F';
  PutField(r, 90, 60,
           PersonText(person.birth, "né", person.baptism, "baptisé", female, false, counts));
  PutField(r, 150, 60,
           PersonText(person.death, "décédé", person.burial, "inhumé", female, true, counts));
  // Five references of 5 bytes fill 240 to 264, just before the sex at 265. Further ones are
  // dropped here and counted by the caller.
  for (size_t k = 0; k < references.size() && k < kFamilyReferences; ++k)
    PutField(r, 240 + 5 * k, 5, NumberField(references[k]));
  r[265] = person.sex;
  return r;
}

std::string FamilyRecordBytes(const GedcomFamily& family, int husband, int wife,
                              RecordCounts& counts) {
  std::string r(kFamilyRecordLength, ' ');
  PutField(r, 5, 5, NumberField(husband));
  PutField(r, 10, 5, NumberField(wife));
  // No date leaves the field blank; one not understood is counted by ReadDate and still goes
  // through DateText, as an empty CalendarDate.
  if (family.marriage.present && !family.marriage.date.empty()) {
    const DateReading date = ReadDate(family.marriage, counts);
    // Ten characters hold one date: a range gives its first, a qualifier is dropped.
    PutField(r, 15, 10, DateText(date.understood ? date.first : CalendarDate{}));
  }
  bool cut = false;
  PutField(r, 25, 60,
           CutAtWord(ToCp437(CleanPlace(family.marriage.place), counts.characters), 60, &cut));
  counts.texts_cut += cut;
  return r;
}

std::string IndexHeader(int keys, int record_length, int entries) {
  std::string out;
  PutInt16(out, keys);
  PutInt16(out, record_length);
  PutInt16(out, entries);
  return out;
}

void PutRecordNumbers(std::string& out, int entries) {
  for (int i = 1; i <= entries; ++i) PutInt16(out, i);
}

// Raw code page 437 order would put accented letters after Z, since their codes lie above 0x7F;
// sorting therefore compares what SortingLetter gives for each byte.
std::string SortForm(const std::string& cp437) {
  std::string s;
  s.reserve(cp437.size());
  for (unsigned char ch : cp437) s.push_back(static_cast<char>(SortingLetter(ch)));
  return s;
}

}  // namespace

// "A /B/ C" gives surname "B" and given names "A C". An unclosed slash makes all that follows it
// the surname; without a slash the whole name is given names.
void SplitName(const Individual& person, std::string* surname, std::string* given) {
  const std::string& name = person.name;
  const size_t open = name.find('/');
  if (open != std::string::npos) {
    size_t close = name.find('/', open + 1);
    if (close == std::string::npos) close = name.size();
    *surname = CollapseBlanks(name.substr(open + 1, close - open - 1));
    const std::string rest =
        name.substr(0, open) + " " + (close < name.size() ? name.substr(close + 1) : "");
    *given = CollapseBlanks(rest);
  } else {
    surname->clear();
    *given = CollapseBlanks(name);
  }
  if (!given->empty() && given->front() == ' ') given->erase(0, 1);
  // Each part falls back on its own, so "/B/" keeps its surname and takes only the given names
  // from person.given.
  if (surname->empty()) *surname = CollapseBlanks(person.surname);
  if (given->empty()) *given = CollapseBlanks(person.given);
  if (!surname->empty() && surname->front() == ' ') surname->erase(0, 1);
  if (!given->empty() && given->front() == ' ') given->erase(0, 1);
}

DatabaseImages BuildDatabaseImages(const GedcomTree& tree, const FamilyGraph& graph,
                                   const Numbering& numbering, RecordCounts& counts) {
  DatabaseImages images;
  const int np = static_cast<int>(numbering.persons.size());
  const int nf = static_cast<int>(numbering.families.size());

  struct Key {
    std::string surname_sort, given_sort;
    std::string key;
    int number;
  };
  std::vector<Key> keys;
  keys.reserve(np);
  images.dat.reserve(static_cast<size_t>(np) * kPersonRecordLength);
  for (int k = 0; k < np; ++k) {
    // i is a position in tree.individuals and indexes the graph; k + 1 is the number written to
    // the files. The two must not be mixed.
    const int i = numbering.persons[k];
    const Individual& person = tree.individuals[i];
    std::string surname, given;
    SplitName(person, &surname, &given);
    PersonFields fields;
    bool cut1 = false, cut2 = false;
    fields.surname =
        CutAtWord(ToCp437(UpperCaseUtf8(surname), counts.characters), kSurnameWidth, &cut1);
    fields.given = CutAtWord(ToCp437(given, counts.characters), kGivenWidth, &cut2);
    counts.names_cut += cut1 + cut2;

    std::vector<int> references;
    // Families without a number take up none of the five places. The order of spouse_families
    // decides which five are kept.
    for (int f : graph.spouse_families[i])
      if (numbering.family_number[f] > 0) references.push_back(numbering.family_number[f]);
    if (references.size() > kFamilyReferences) {
      counts.references_beyond_five += static_cast<long>(references.size() - kFamilyReferences);
      ++counts.persons_beyond_five;
    }
    images.dat += PersonRecordBytes(k + 1, person, fields, references, counts);

    Key key;
    // Sorting uses the whole cut fields while the stored key holds 11 bytes, so surnames alike in
    // their first 11 characters are still ordered by the rest.
    key.surname_sort = SortForm(fields.surname);
    key.given_sort = SortForm(fields.given);
    key.key = fields.surname.substr(0, 11);
    key.key.resize(11, ' ');
    key.number = k + 1;
    keys.push_back(std::move(key));
  }
  // The number as last criterion fixes the order of persons with equal names, which std::sort
  // alone would not.
  std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
    if (a.surname_sort != b.surname_sort) return a.surname_sort < b.surname_sort;
    if (a.given_sort != b.given_sort) return a.given_sort < b.given_sort;
    return a.number < b.number;
  });

  images.inx = IndexHeader(np, kPersonRecordLength, np);
  // Header 6 bytes, 13 per key (11 characters and its number), 2 per record number: 3 persons take
  // 6 + 39 + 6 = 51.
  images.inx.reserve(6 + 13 * static_cast<size_t>(np) + 2 * static_cast<size_t>(np));
  for (const Key& key : keys) {
    images.inx += key.key;
    PutInt16(images.inx, key.number);
  }
  PutRecordNumbers(images.inx, np);

  images.dft.reserve(static_cast<size_t>(nf) * kFamilyRecordLength);
  for (int k = 0; k < nf; ++k) {
    const int f = numbering.families[k];
    // The test keeps -1, no partner, from being used as an index.
    const int h = graph.husband[f] >= 0 ? numbering.person_number[graph.husband[f]] : 0;
    const int w = graph.wife[f] >= 0 ? numbering.person_number[graph.wife[f]] : 0;
    images.dft += FamilyRecordBytes(tree.families[f], h, w, counts);
  }
  images.ifx = IndexHeader(0, kFamilyRecordLength, nf);
  PutRecordNumbers(images.ifx, nf);
  return images;
}
