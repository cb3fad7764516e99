// The character sets a GEDCOM file comes in: the same family written in each gives the same
// database, in code page 437; what a set does not hold is transliterated or replaced, counted.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "import/cp437_text.h"
#include "import/import_report.h"
#include "import/text_encoding.h"
#include "tests/import/import_helpers.h"

namespace {

using testimport::Gedcom;
using testimport::Import;

// The family, with its accented letters as placeholders: {e'} é, {e`} è, {c,} ç, {e:} ë,
// {o^} ô, {E'} É.
const std::string kFamily =
    "0 @I1@ INDI\n1 NAME J{e'}r{o^}me /L{e'}v{e^}que/\n1 SEX M\n1 BIRT\n2 DATE 3 MAR 1813\n"
    "2 PLAC {E'}vreux\n1 FAMS @F1@\n"
    "0 @I2@ INDI\n1 NAME Fran{c,}oise No{e:}l /Br{e`}s/\n1 SEX F\n1 FAMS @F1@\n"
    "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 MARR\n2 DATE 1 JUN 1840\n2 PLAC {E'}tretat\n";

// The search resumes at the start of the bytes just inserted, which ends only because no
// replacement contains its own placeholder. With the Windows-1252 table, J{e'}r becomes J, 0xE9,
// r. A placeholder that the table lacks stays in the text, braces included.
std::string Spell(std::string text, const std::map<std::string, std::string>& letters) {
  for (const auto& [code, bytes] : letters) {
    for (size_t at = text.find(code); at != std::string::npos; at = text.find(code, at))
      text.replace(at, code.size(), bytes);
  }
  return text;
}

// Each table needs all seven placeholders that kFamily uses, {e^} for ê among them.
const std::map<std::string, std::string> kUtf8 = {
    {"{e'}", "\xC3\xA9"}, {"{e`}", "\xC3\xA8"}, {"{c,}", "\xC3\xA7"}, {"{e:}", "\xC3\xAB"},
    {"{o^}", "\xC3\xB4"}, {"{E'}", "\xC3\x89"}, {"{e^}", "\xC3\xAA"}};

// Adds no byte-order mark; the cases put one in front where they want it. It handles one-byte and
// two-byte UTF-8 only, up to U+07FF, which covers the letters of kFamily. A three-byte character
// would be split wrongly.
std::string Utf16(const std::string& utf8, bool little_endian) {
  std::string out;
  size_t pos = 0;
  while (pos < utf8.size()) {
    uint32_t cp = static_cast<unsigned char>(utf8[pos]);
    if (cp >= 0xC0) {
      // For é, C3 A9: 0xC3 & 0x1F is 3, shifted by six 0xC0, and with the low six bits of A9
      // (0x29) it makes 0xE9.
      cp = ((cp & 0x1F) << 6) | (static_cast<unsigned char>(utf8[pos + 1]) & 0x3F);
      pos += 2;
    } else {
      ++pos;
    }
    const char hi = static_cast<char>(cp >> 8), lo = static_cast<char>(cp & 0xFF);
    // The braces build a string of exactly two chars, so the zero high byte of an ASCII letter is
    // kept: é is E9 00 in little-endian order and 00 E9 in big-endian.
    out += little_endian ? std::string{lo, hi} : std::string{hi, lo};
  }
  return out;
}

TEST(Encodings, TheSameFamilyInEachCharacterSetGivesTheSameDatabase) {
  // Every other form of the family is compared with this import, so its own fields are checked
  // first; otherwise all forms could agree on a wrong result.
  const ImportResult reference = Import(Gedcom(Spell(kFamily, kUtf8), "UTF-8"));
  ASSERT_EQ(reference.status, ImportStatus::kDone);
  // É is in code page 437, Ê and È are not: LÉVÊQUE and BRÈS lose an accent each.
  EXPECT_EQ(testimport::Text(testimport::PersonBytes(reference, 1), testimport::kName1, 30),
            "LÉVEQUE");
  EXPECT_EQ(testimport::Text(testimport::PersonBytes(reference, 2), testimport::kName2, 40),
            "Françoise Noël");
  EXPECT_EQ(testimport::Text(testimport::PersonBytes(reference, 2), testimport::kName1, 30),
            "BRES");
  // The two are Ê and È. Code page 437 has the small ê and è, so the loss comes from putting
  // surnames in capitals; Françoise Noël, a given name, keeps its case and its accents.
  EXPECT_EQ(reference.report.records.characters.transliterated, 2);

  struct Case {
    const char* name;
    std::string bytes;
  };
  const std::map<std::string, std::string> cp1252 = {
      {"{e'}", "\xE9"}, {"{e`}", "\xE8"}, {"{c,}", "\xE7"}, {"{e:}", "\xEB"},
      {"{o^}", "\xF4"}, {"{E'}", "\xC9"}, {"{e^}", "\xEA"}};
  // The tables overlap on purpose-built ground: 0x90 is É here and ê in the Macintosh table below,
  // so reading with the wrong table changes the database.
  const std::map<std::string, std::string> cp437 = {
      {"{e'}", "\x82"}, {"{e`}", "\x8A"}, {"{c,}", "\x87"}, {"{e:}", "\x89"},
      {"{o^}", "\x93"}, {"{E'}", "\x90"}, {"{e^}", "\x88"}};
  const std::map<std::string, std::string> mac = {
      {"{e'}", "\x8E"}, {"{e`}", "\x8F"}, {"{c,}", "\x8D"}, {"{e:}", "\x91"},
      {"{o^}", "\x99"}, {"{E'}", "\x83"}, {"{e^}", "\x90"}};
  // ANSEL writes the accent first: acute E2, grave E1, cedilla F0, diaeresis E8, circumflex E3.
  const std::map<std::string, std::string> ansel = {{"{e'}",
                                                     "\xE2"
                                                     "e"},
                                                    {"{e`}",
                                                     "\xE1"
                                                     "e"},
                                                    {"{c,}",
                                                     "\xF0"
                                                     "c"},
                                                    {"{e:}",
                                                     "\xE8"
                                                     "e"},
                                                    {"{o^}",
                                                     "\xE3"
                                                     "o"},
                                                    {"{E'}",
                                                     "\xE2"
                                                     "E"},
                                                    {"{e^}",
                                                     "\xE3"
                                                     "e"}};
  // The text is composed as UTF-8 and then widened by Utf16, so the header line that says UNICODE
  // is itself in UTF-16 and has to be recognised before it can be read.
  const std::string utf8 = Gedcom(Spell(kFamily, kUtf8), "UNICODE");
  const std::vector<Case> cases = {
      {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + Gedcom(Spell(kFamily, kUtf8), "")},
      {"UTF-8 undeclared", Gedcom(Spell(kFamily, kUtf8), "")},
      {"UTF-16 LE with a mark", "\xFF\xFE" + Utf16(utf8, true)},
      {"UTF-16 BE with a mark", "\xFE\xFF" + Utf16(utf8, false)},
      {"UTF-16 LE without a mark", Utf16(utf8, true)},
      {"UTF-16 BE without a mark", Utf16(utf8, false)},
      {"ANSEL", Gedcom(Spell(kFamily, ansel), "ANSEL")},
      {"ANSI", Gedcom(Spell(kFamily, cp1252), "ANSI")},
      {"WINDOWS", Gedcom(Spell(kFamily, cp1252), "WINDOWS")},
      {"CP1252", Gedcom(Spell(kFamily, cp1252), "CP1252")},
      {"Windows-1252 undeclared", Gedcom(Spell(kFamily, cp1252), "")},
      {"IBMPC", Gedcom(Spell(kFamily, cp437), "IBMPC")},
      {"IBM-PC", Gedcom(Spell(kFamily, cp437), "IBM-PC")},
      {"MSDOS (code page 850 has these letters where 437 has them)",
       Gedcom(Spell(kFamily, cp437), "MSDOS")},
      {"MACINTOSH", Gedcom(Spell(kFamily, mac), "MACINTOSH")},
      {"CRLF line ends",
       [] {
         std::string s = Gedcom(Spell(kFamily, kUtf8));
         // After the replacement \r is at position at and \n at at + 1. Searching from at + 2
         // steps over both; from at + 1 it would find the same \n for ever.
         for (size_t at = s.find('\n'); at != std::string::npos; at = s.find('\n', at + 2))
           s.replace(at, 1, "\r\n");
         return s;
       }()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ImportResult r = Import(c.bytes);
    ASSERT_EQ(r.status, ImportStatus::kDone);
    // Whole images are compared, so a difference in padding, record order or index fails as well
    // as a wrong letter.
    EXPECT_EQ(r.images.dat, reference.images.dat);
    EXPECT_EQ(r.images.dft, reference.images.dft);
    EXPECT_EQ(r.images.inx, reference.images.inx);
    // Equal images alone would not show that a form was read with bytes its character set does not
    // define.
    EXPECT_EQ(r.report.undecodable, 0u);
  }
}

TEST(Encodings, AsciiFamiliesGiveTheSameDatabaseAsUtf8) {
  const std::string family = "0 @I1@ INDI\n1 NAME Jean /Martin/\n1 SEX M\n";
  EXPECT_EQ(Import(Gedcom(family, "ASCII")).images.dat, Import(Gedcom(family)).images.dat);
  // Plain ASCII under the name ASCII is no guess. With high bytes the same declaration does count
  // as one, as the next test shows.
  EXPECT_FALSE(Import(Gedcom(family, "ASCII")).report.encoding_guessed);
}

// Only ChooseEncoding runs here, so a few header lines are enough and the texts need not be
// importable files.
TEST(Encodings, ChoiceAndWarnings) {
  struct Case {
    const char* name;
    std::string bytes;
    Encoding encoding;
    bool guessed;
  };
  const std::string head = "0 HEAD\n";
  // With no usable name the bytes decide: C3 A9 is a valid UTF-8 sequence, whereas E9 followed by
  // t is not, since E9 must be followed by continuation bytes, so that text is taken as
  // Windows-1252. Both count as guessed. A byte-order mark, a known name or version 7.0 settles
  // the matter without a guess.
  const std::vector<Case> cases = {
      {"declared UTF-8", head + "1 CHAR UTF-8\n", Encoding::kUtf8, false},
      {"declared in lower case", head + "1 CHAR ansel\n", Encoding::kAnsel, false},
      {"undeclared, valid UTF-8", head + "1 NOTE \xC3\xA9\n", Encoding::kUtf8, true},
      {"undeclared, not UTF-8", head + "1 NOTE \xE9t\xE9\n", Encoding::kCp1252, true},
      {"unknown name", head + "1 CHAR EBCDIC\n1 NOTE \xE9\n", Encoding::kCp1252, true},
      {"ASCII with high bytes", head + "1 CHAR ASCII\n1 NOTE \xC3\xA9\n", Encoding::kUtf8, true},
      {"7.0 needs no CHAR", head + "1 GEDC\n2 VERS 7.0\n1 NOTE \xC3\xA9\n", Encoding::kUtf8, false},
      {"a byte-order mark wins", "\xEF\xBB\xBF" + head + "1 CHAR ANSEL\n", Encoding::kUtf8, false},
      {"CHAR of a later record is not the header's",
       head + "0 @N1@ NOTE\n1 CHAR ANSEL\n1 NOTE \xC3\xA9\n", Encoding::kUtf8, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const EncodingChoice choice = ChooseEncoding(c.bytes);
    // With a std::string on one side the comparison is by text, and a mismatch prints the names of
    // the character sets.
    EXPECT_EQ(EncodingName(choice.encoding), std::string(EncodingName(c.encoding)));
    EXPECT_EQ(choice.guessed, c.guessed);
  }
}

TEST(Encodings, AnselMarksComposeWithTheLetterAfterThem) {
  struct Case {
    std::string ansel;
    std::string utf8;
  };
  // The literals are split after an escape because \x takes in every hexadecimal digit that
  // follows: "\xE2" joined to "e" would be read as one number, E2e. Keep the split when adding a
  // letter from a to f or a digit.
  const std::vector<Case> cases = {
      {"\xE2"
       "e",
       "é"},
      {"\xE8"
       "i",
       "ï"},
      {"\xF0"
       "C",
       "Ç"},
      {"\xE9"
       "z",
       "ž"},  // caron: a letter outside code page 437
      {"\xE2\xE8"
       "u",
       "ǘ"},  // two marks: ü, then the acute on it
      {"\xE2"
       "q",
       "q\xCC\x81"},  // no such letter: the mark follows as a combining mark
      {"\xB6"
       "uvre",
       "œuvre"},  // spacing characters
      {"\xA5\xB2\xA1\xC7\xCF", "ÆøŁßß"},
      {"abc\xE2", "abc\xCC\x81"},  // a mark at the end stands alone
  };
  for (const Case& c : cases) {
    size_t bad = 0;
    EXPECT_EQ(DecodeToUtf8(c.ansel, Encoding::kAnsel, &bad), c.utf8) << c.utf8;
    // A mark without a composed letter, or with no letter after it, is still defined in ANSEL and
    // does not count as bad.
    EXPECT_EQ(bad, 0u);
  }
  size_t bad = 0;
  // Bytes ANSEL does not define, at both ends of its upper half.
  EXPECT_EQ(DecodeToUtf8("\x80\xAF\xFD\xFF", Encoding::kAnsel, &bad),
            "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
  // Each undefined byte gives its own U+FFFD (EF BF BD) and counts once; a run is not merged into
  // one.
  EXPECT_EQ(bad, 4u);
}

// The first E9 is followed by a space and the last ends the text, so neither starts a sequence:
// two bad bytes, each read as é. C3 A9 between them is proper UTF-8 and is not counted.
TEST(Encodings, BytesThatAreNotUtf8AreReadAsWindows1252AndCounted) {
  size_t bad = 0;
  EXPECT_EQ(DecodeToUtf8("caf\xE9 \xC3\xA9t\xE9", Encoding::kUtf8, &bad), "café été");
  EXPECT_EQ(bad, 2u);
}

TEST(Encodings, CodePage437TransliteratesWhatItLacksAndCountsIt) {
  struct Case {
    std::string utf8;
    std::string cp437;
    long transliterated, replaced;
  };
  // Counts are per character read, not per character written: Œ becomes OE and … becomes three
  // dots, each counted once. In Łódź only Ł and ź count, as ó exists at 0xA2. A tab turned into a
  // space counts as neither. Each byte that is not UTF-8 gives its own question mark, hence 2 for
  // FF FE.
  const std::vector<Case> cases = {
      {"éèçàùâêîôûëïüÿÉÇÄÖÜÅÆæñÑ",
       "\x82\x8A\x87\x85\x97\x83\x88\x8C\x93\x96\x89\x8B\x81\x98\x90"
       "\x80\x8E\x99\x9A\x8F\x92\x91\xA4\xA5",
       0, 0},
      {"ÀÂÈÊËÎÏÔÙÛŸ", "AAEEEIIOUUY", 11, 0},
      {"Œuvre œil", "OEuvre oeil", 2, 0},
      {"Łódź",
       "L\xA2"
       "dz",
       2, 0},
      {"l’été – «oui»…", "l'\x82t\x82 - \xAEoui\xAF...", 3, 0},
      {"e\xCC\x81", "e", 1, 0},  // a combining mark is dropped
      {"a\tb", "a b", 0, 0},
      {"Ωmega 東", "\xEAmega ?", 0, 1},
      {"bell\x07", "bell?", 0, 1},
      {"\xFF\xFE", "??", 0, 2},
  };
  for (const Case& c : cases) {
    // A fresh object for each text keeps the counts of one case out of the next.
    Cp437Counts counts;
    EXPECT_EQ(ToCp437(c.utf8, counts), c.cp437) << c.utf8;
    EXPECT_EQ(counts.transliterated, c.transliterated) << c.utf8;
    EXPECT_EQ(counts.replaced, c.replaced) << c.utf8;
  }
  // Upper case is applied while the text is still UTF-8, before letters are lost to code page 437.
  // ÿ and ß stay as they are; code page 437 has ÿ at 0x98, whereas Ÿ would come out as a plain Y.
  EXPECT_EQ(UpperCaseUtf8("lefèvre d'éon œ ÿ ß"), "LEFÈVRE D'ÉON Œ Ÿ ß");
}

// Some programs write one character set and declare another. Where the bytes can tell (valid
// multi-byte UTF-8 under an 8-bit name, or not one UTF-8 sequence under UTF-8), they decide,
// and the report says so; where they cannot (plain ASCII, or bytes valid in both), the header
// does.
TEST(Encodings, ADeclarationThatTheBytesContradictGivesWay) {
  // contradicted is set when the bytes overrule the header, and evidence counts the letters that
  // show it: two for Lefèvre Hébert, one for Löderup. It is 0 whenever the header stands.
  struct Case {
    const char* name;
    std::string charset;
    std::string surname;  // as the file writes it
    Encoding read_as;
    bool contradicted;
    size_t evidence;
    std::string cp437;  // the surname field of GEDCOM.DAT
  };
  // ö and é in each form; the surname field is in upper case.
  const std::string oe_utf8 = "\xC3\xB6", oe_1252 = "\xF6", oe_ansel = "\xE8o", oe_437 = "\x99";
  // è has no code page 437 value here: its capital is missing there, so Lefèvre is expected as
  // LEFEVRE.
  const std::string e_utf8 = "\xC3\xA9", e_1252 = "\xE9", e_437 = "\x90", e_grave = "\xC3\xA8";
  // Several readings are possible for some of these bytes. C3 B6 under ANSI could be two
  // Windows-1252 characters, but valid UTF-8 wins. E8 followed by o could be è and o in
  // Windows-1252, yet ANSEL, which makes it ö, is expected. One valid sequence is enough to keep a
  // UTF-8 declaration, so a stray E9 beside it changes neither the choice nor the evidence.
  const std::vector<Case> cases = {
      {"ANSEL declared, UTF-8 written", "ANSEL", "L" + oe_utf8 + "derup", Encoding::kUtf8, true, 1,
       "L" + oe_437 + "DERUP"},
      {"Windows-1252 declared, UTF-8 written", "ANSI", "Lef" + e_grave + "vre H" + e_utf8 + "bert",
       Encoding::kUtf8, true, 2, "LEFEVRE H" + e_437 + "BERT"},
      {"code page 437 declared, UTF-8 written", "IBMPC", e_utf8 + "on", Encoding::kUtf8, true, 1,
       e_437 + "ON"},
      {"UTF-8 declared, Windows-1252 written", "UTF-8", "L" + oe_1252 + "derup", Encoding::kCp1252,
       true, 1, "L" + oe_437 + "DERUP"},
      {"UTF-8 declared, ANSEL written", "UTF-8", "L" + oe_ansel + "derup", Encoding::kAnsel, true,
       1, "L" + oe_437 + "DERUP"},
      {"ANSEL declared and written", "ANSEL", "L" + oe_ansel + "derup", Encoding::kAnsel, false, 0,
       "L" + oe_437 + "DERUP"},
      {"UTF-8 declared and written", "UTF-8", "L" + oe_utf8 + "derup", Encoding::kUtf8, false, 0,
       "L" + oe_437 + "DERUP"},
      {"plain ASCII: the header decides", "ANSEL", "Loderup", Encoding::kAnsel, false, 0,
       "LODERUP"},
      {"UTF-8 and a stray byte: UTF-8, the stray read as Windows-1252", "UTF-8",
       "L" + oe_utf8 + "derup " + e_1252, Encoding::kUtf8, false, 0,
       "L" + oe_437 + "DERUP " + e_437},
      {"Windows-1252 written under an 8-bit name: the header decides", "ANSI",
       "L" + oe_1252 + "derup", Encoding::kCp1252, false, 0, "L" + oe_437 + "DERUP"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string bytes =
        Gedcom("0 @I1@ INDI\n1 NAME Ola /" + c.surname + "/\n1 SEX M\n", c.charset);
    const EncodingChoice choice = ChooseEncoding(bytes);
    EXPECT_EQ(EncodingName(choice.encoding), std::string(EncodingName(c.read_as)));
    EXPECT_EQ(choice.contradicted, c.contradicted);
    EXPECT_EQ(choice.evidence, c.evidence);
    // Being contradicted is not being guessed: the two flags are separate, and a header that names
    // a known character set leaves this one clear in all the cases.
    EXPECT_FALSE(choice.guessed);
    const ImportResult r = Import(bytes);
    ASSERT_EQ(r.status, ImportStatus::kDone);
    // Field is compared with its padding: L, 0x99 and DERUP are 7 bytes, so 23 spaces follow. An
    // expected surname longer than 30 bytes would make the subtraction wrap round, so keep new
    // ones within the field.
    EXPECT_EQ(testimport::Field(testimport::PersonBytes(r, 1), testimport::kName1, 30),
              c.cp437 + std::string(30 - c.cp437.size(), ' '));
    const std::string report = ReportText(r.report, "f.ged");
    // The text is rebuilt from the declared name and the set really used, and stops at the opening
    // bracket, so the wording of the evidence after it is not checked here.
    const std::string warning = "Attention : le fichier se dit " + c.charset +
                                " mais est écrit en " + EncodingName(c.read_as) + " : lu en " +
                                EncodingName(c.read_as) + " (";
    // Comparing two truth values tests both directions: the warning must appear when the header is
    // overruled and must be absent when it stands.
    EXPECT_EQ(report.find(warning) != std::string::npos, c.contradicted) << report;
  }
}

}  // namespace
