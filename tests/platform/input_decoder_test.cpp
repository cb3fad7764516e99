// The terminal input decoder, fed byte strings from a table: whole, one byte at a time, and in
// random pieces. Each failure names the input that caused it.
#include "platform/terminal/input_decoder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/terminal/input.h"
#include "vt_model.h"

namespace {

using platform::DecodedInput;
using platform::DecodeInput;
using platform::InputDecoder;
namespace scan = platform::scan;

std::string Ext(uint8_t code) {
  return std::string(1, '\0') + static_cast<char>(code);
}

// An event as text: "key <printable bytes>" or "mouse row,col L R" (buttons held as L/- R/-).
std::string Describe(const DecodedInput& d) {
  if (d.kind == DecodedInput::kKey) return "key " + vt::Printable(d.key);
  if (d.kind == DecodedInput::kMouse)
    return "mouse " + std::to_string(d.row) + "," + std::to_string(d.col) + " " +
           (d.left ? "L" : "-") + (d.right ? "R" : "-");
  return "";
}

std::string KeyEvent(const std::string& key) {
  return "key " + vt::Printable(key);
}

// Feeds `buffer` as the console does: decode while something is complete; then, if
// `then_timeout`, once more as after the idle timeout.
std::vector<std::string> DecodeAll(InputDecoder& decoder, std::string& buffer, bool then_timeout) {
  std::vector<std::string> events;
  for (bool timeout : {false, true}) {
    if (timeout && !then_timeout) break;
    while (!buffer.empty()) {
      const DecodedInput d = DecodeInput(decoder, buffer, timeout);
      if (d.kind == DecodedInput::kNeedMore) {
        EXPECT_FALSE(timeout) << "need more at timeout";
        break;
      }
      EXPECT_GT(d.consumed, 0u);
      EXPECT_LE(d.consumed, buffer.size());
      if (d.consumed == 0 || d.consumed > buffer.size()) {
        buffer.clear();
        break;
      }
      buffer.erase(0, d.consumed);
      if (d.kind != DecodedInput::kDropped) events.push_back(Describe(d));
    }
  }
  return events;
}

struct Case {
  std::string input;
  std::vector<std::string> events;  // after the idle timeout
  bool one_sequence;                // the whole input is one item: every shorter prefix needs more
};

const std::string kEsc = "\x1b";

std::vector<Case> Cases() {
  const std::string up = KeyEvent(Ext(scan::kUp)), down = KeyEvent(Ext(scan::kDown)),
                    right = KeyEvent(Ext(scan::kRight)), left = KeyEvent(Ext(scan::kLeft)),
                    home = KeyEvent(Ext(scan::kHome)), end = KeyEvent(Ext(scan::kEnd)),
                    escape = KeyEvent(kEsc);
  auto f = [](int n) { return KeyEvent(Ext(static_cast<uint8_t>(scan::kF1 + n - 1))); };
  return {
      // Plain keys.
      {"a", {KeyEvent("a")}, true},
      {"~", {KeyEvent("~")}, true},
      {"\r", {KeyEvent("\r")}, true},
      {"\t", {KeyEvent("\t")}, true},
      {"\x7f", {KeyEvent("\b")}, true},
      {"\x08", {KeyEvent("\b")}, true},
      {"\x03", {KeyEvent("\x03")}, true},  // Ctrl-C when ISIG is off somewhere: Ctrl+C
      {std::string(1, '\0'), {}, true},
      // UTF-8 to code page 437.
      {"\xc3\xa9", {KeyEvent("\x82")}, true},      // é
      {"\xc3\x87", {KeyEvent("\x80")}, true},      // Ç
      {"\xe2\x96\x91", {KeyEvent("\xb0")}, true},  // ░
      {"\xe2\x82\xac", {}, true},                  // € has no code: dropped
      {"\xc0\xaf", {}, false},                     // overlong
      {"\x80", {}, true},                          // stray continuation byte
      {"\xc3"
       "A",
       {KeyEvent("A")},
       false},                  // cut short: the next byte is a key
      {"\xe2\x96", {}, false},  // cut short by the timeout
      // Escape.
      {kEsc, {escape}, true},
      {kEsc + "x", {escape, KeyEvent("x")}, false},
      {kEsc + kEsc + "[A", {escape, up}, false},
      {kEsc + "[1;", {escape}, false},  // incomplete at the timeout: Escape, the rest dropped
      {kEsc + "O", {escape}, false},
      // Arrows, with and without modifiers, CSI and SS3.
      {kEsc + "[A", {up}, true},
      {kEsc + "[B", {down}, true},
      {kEsc + "[C", {right}, true},
      {kEsc + "[D", {left}, true},
      {kEsc + "OA", {up}, true},
      {kEsc + "OB", {down}, true},
      {kEsc + "OC", {right}, true},
      {kEsc + "OD", {left}, true},
      {kEsc + "[1;5A", {up}, true},
      {kEsc + "[1;2D", {left}, true},
      // Home, End and the editing keys.
      {kEsc + "[H", {home}, true},
      {kEsc + "[1~", {home}, true},
      {kEsc + "[7~", {home}, true},
      {kEsc + "OH", {home}, true},
      {kEsc + "[F", {end}, true},
      {kEsc + "[4~", {end}, true},
      {kEsc + "[8~", {end}, true},
      {kEsc + "OF", {end}, true},
      {kEsc + "[5~", {KeyEvent(Ext(scan::kPageUp))}, true},
      {kEsc + "[6~", {KeyEvent(Ext(scan::kPageDown))}, true},
      {kEsc + "[2~", {KeyEvent(Ext(scan::kInsert))}, true},
      {kEsc + "[3~", {KeyEvent(Ext(scan::kDelete))}, true},
      {kEsc + "[3;5~", {KeyEvent(Ext(scan::kDelete))}, true},
      {kEsc + "[Z", {KeyEvent(Ext(scan::kShiftTab))}, true},
      // Function keys.
      {kEsc + "OP", {f(1)}, true},
      {kEsc + "OQ", {f(2)}, true},
      {kEsc + "OR", {f(3)}, true},
      {kEsc + "OS", {f(4)}, true},
      {kEsc + "[11~", {f(1)}, true},
      {kEsc + "[12~", {f(2)}, true},
      {kEsc + "[13~", {f(3)}, true},
      {kEsc + "[14~", {f(4)}, true},
      {kEsc + "[15~", {f(5)}, true},
      {kEsc + "[17~", {f(6)}, true},
      {kEsc + "[18~", {f(7)}, true},
      {kEsc + "[19~", {f(8)}, true},
      {kEsc + "[20~", {f(9)}, true},
      {kEsc + "[21~", {f(10)}, true},
      {kEsc + "[1;2P", {f(1)}, true},
      {kEsc + "[[A", {f(1)}, true},  // Linux console
      {kEsc + "[[E", {f(5)}, true},
      // Unknown sequences are consumed whole.
      {kEsc + "[200~", {}, true},
      {kEsc + "[?1;2c", {}, true},
      {kEsc + "[I", {}, true},
      {kEsc + "[23~", {}, true},
      {kEsc + "Ox", {}, true},
      {kEsc + "[1\x01", {KeyEvent("\x01")}, false},  // broken off: the odd byte is a key
      // An over-long sequence is dropped whole, up to its final byte.
      {kEsc + "[" + std::string(40, '1') + "Aq", {KeyEvent("q")}, false},
      // SGR mouse: press, motion, release; the wheel is ignored.
      {kEsc + "[<0;10;5M", {"mouse 5,10 L-"}, true},
      {kEsc + "[<0;10;5M" + kEsc + "[<32;11;5M" + kEsc + "[<0;11;5m",
       {"mouse 5,10 L-", "mouse 5,11 L-", "mouse 5,11 --"},
       false},
      {kEsc + "[<2;1;1M" + kEsc + "[<0;1;1M" + kEsc + "[<2;1;1m",
       {"mouse 1,1 -R", "mouse 1,1 LR", "mouse 1,1 L-"},
       false},
      {kEsc + "[<35;80;25M", {"mouse 25,80 --"}, true},       // motion, no button
      {kEsc + "[<1;3;3M", {"mouse 3,3 --"}, true},            // middle: position only
      {kEsc + "[<64;3;3M", {}, true},                         // wheel up
      {kEsc + "[<65;3;3M", {}, true},                         // wheel down
      {kEsc + "[<0;3M", {}, true},                            // malformed
      {kEsc + "[<0;99999999;3M", {"mouse 3,9999 L-"}, true},  // huge values are clamped
      // Legacy mouse report (terminals without SGR): CSI M, button + 32, column + 32, row + 32.
      {kEsc + "[M" + " !\"", {"mouse 2,1 L-"}, true},
      {kEsc + "[M" + "#!\"", {"mouse 2,1 --"}, true},
  };
}

TEST(InputDecoder, TableOfInputsWhole) {
  for (const Case& c : Cases()) {
    InputDecoder decoder;
    std::string buffer = c.input;
    EXPECT_EQ(DecodeAll(decoder, buffer, true), c.events) << "input: " << vt::Printable(c.input);
    EXPECT_TRUE(buffer.empty()) << "input: " << vt::Printable(c.input);
  }
}

TEST(InputDecoder, EveryPrefixOfOneSequenceNeedsMore) {
  for (const Case& c : Cases()) {
    if (!c.one_sequence) continue;
    for (size_t n = 1; n < c.input.size(); ++n) {
      InputDecoder decoder;
      const DecodedInput d = DecodeInput(decoder, std::string_view(c.input).substr(0, n), false);
      EXPECT_EQ(d.kind, DecodedInput::kNeedMore)
          << "input: " << vt::Printable(c.input) << " prefix of " << n;
    }
    InputDecoder decoder;
    const DecodedInput d = DecodeInput(decoder, c.input, false);
    if (c.input == kEsc) continue;  // a lone Escape is only a key at the timeout
    EXPECT_EQ(d.consumed, c.input.size()) << "input: " << vt::Printable(c.input);
    EXPECT_EQ(Describe(d), c.events.empty() ? "" : c.events[0])
        << "input: " << vt::Printable(c.input);
  }
}

TEST(InputDecoder, FedOneByteAtATimeGivesTheSameEvents) {
  for (const Case& c : Cases()) {
    InputDecoder decoder;
    std::string buffer;
    std::vector<std::string> events;
    for (char byte : c.input) {
      buffer += byte;
      for (const std::string& e : DecodeAll(decoder, buffer, false)) events.push_back(e);
    }
    for (const std::string& e : DecodeAll(decoder, buffer, true)) events.push_back(e);
    EXPECT_EQ(events, c.events) << "input: " << vt::Printable(c.input);
  }
}

// A long stream of every case that needs no timeout, cut at random places: the pieces give the
// same events as the whole, and nothing is left over.
TEST(InputDecoder, RandomSplitsGiveTheSameEventsAsTheWhole) {
  std::string stream;
  for (const Case& c : Cases()) {
    const bool needs_timeout = c.input == kEsc || c.input == kEsc + "O" ||
                               c.input == kEsc + "[1;" || c.input == "\xe2\x96";
    if (!needs_timeout) stream += c.input;
  }
  InputDecoder whole_decoder;
  std::string whole = stream;
  const std::vector<std::string> expected = DecodeAll(whole_decoder, whole, false);
  ASSERT_TRUE(whole.empty());

  std::mt19937 random(12345);
  for (int round = 0; round < 200; ++round) {
    InputDecoder decoder;
    std::string buffer;
    std::vector<std::string> events;
    size_t pos = 0;
    while (pos < stream.size()) {
      const size_t piece = std::uniform_int_distribution<size_t>(1, 12)(random);
      buffer += stream.substr(pos, piece);
      pos += piece;
      for (const std::string& e : DecodeAll(decoder, buffer, false)) events.push_back(e);
    }
    ASSERT_TRUE(buffer.empty()) << "round " << round << ": left " << vt::Printable(buffer);
    ASSERT_EQ(events, expected) << "round " << round;
  }
}

TEST(InputDecoder, EndlessSequenceIsThrownAwayInBoundedPieces) {
  InputDecoder decoder;
  std::string buffer = kEsc + "[";
  std::vector<std::string> events;
  for (int i = 0; i < 1000; ++i) {
    buffer += "1;2;3;4;";
    for (const std::string& e : DecodeAll(decoder, buffer, false)) events.push_back(e);
    ASSERT_LT(buffer.size(), platform::kMaxSequenceLength + 8) << "the buffer keeps growing";
  }
  buffer += "Hz";
  for (const std::string& e : DecodeAll(decoder, buffer, false)) events.push_back(e);
  EXPECT_EQ(events, std::vector<std::string>{KeyEvent("z")});
}

}  // namespace
