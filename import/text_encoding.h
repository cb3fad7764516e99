#pragma once
// The character sets that genealogy files come in, and their decoding to UTF-8, the importer's
// working form. Pure functions over bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

enum class Encoding {
  kUtf8,
  kUtf16Le,
  kUtf16Be,
  kAnsel,
  kCp1252,
  kCp437,
  kCp850,
  kAscii,
  kMacRoman
};

// Its name in the report ("UTF-8", "ANSEL", "Windows-1252", ...).
const char* EncodingName(Encoding encoding);

struct EncodingChoice {
  Encoding encoding = Encoding::kUtf8;
  size_t bom_size = 0;   // bytes of a byte-order mark at the start (then it decided)
  std::string declared;  // the header's CHAR value as written, "" when there is none
  bool guessed = false;  // no usable declaration: chosen from the bytes (worth a warning)
  // The declaration and the bytes disagree, and the bytes decided: an 8-bit set declared over
  // valid multi-byte UTF-8, or UTF-8 declared over bytes of which none is part of a UTF-8
  // sequence. `evidence` counts what told it: the UTF-8 sequences, or the bytes above 127.
  bool contradicted = false;
  size_t evidence = 0;
};

// A byte-order mark wins (UTF-8, UTF-16 LE/BE); then UTF-16 without one, seen from the zero
// bytes of "0 HEAD"; then the header's "1 CHAR" line: UTF-8, UNICODE, ANSEL,
// ANSI/WINDOWS/CP1252 (and ISO-8859-1), IBMPC/IBM-PC/CP437, MSDOS/CP850, ASCII, MACINTOSH.
// A missing or unknown value, or ASCII over bytes above 127: UTF-8 if the bytes are valid
// UTF-8, else Windows-1252, with `guessed` set. A declaration that the bytes contradict (see
// EncodingChoice::contradicted) gives way to what the bytes are: UTF-8 declared over bytes that
// hold no UTF-8 sequence is read as ANSEL where every byte above 127 fits ANSEL and its accents
// stand before letters, else as Windows-1252. Only where the bytes cannot tell, the header
// decides.
EncodingChoice ChooseEncoding(std::string_view bytes);

// The text (after any byte-order mark) as UTF-8. What cannot be decoded becomes U+FFFD and is
// counted in *undecodable, except in UTF-8, where a byte that is not part of a valid sequence
// is read as Windows-1252 (files declared UTF-8 often hold a few such bytes) and counted in
// *undecodable too. ANSEL's combining marks, written before their letter, are put together
// with it where Unicode has the accented letter, else follow it as combining marks.
std::string DecodeToUtf8(std::string_view bytes, Encoding encoding, size_t* undecodable);

// True when the bytes are UTF-8 throughout (then DecodeToUtf8 would give them back as they are).
bool IsValidUtf8(std::string_view bytes);
// The accented letter for base + combining mark, 0 when Unicode has none.
uint32_t ComposeLetter(uint32_t base, uint32_t mark);
