/*
 * Turns the argument list into a value that says what to do, which text to print and which exit
 * status to end with. It prints nothing and ends nothing itself: acting on the answer is left to
 * the caller.
 */
#include "export/command_line.h"

#include <string_view>

#include "platform/host/printable_text.h"
#include "platform/host/version.h"

namespace {

constexpr char kUsage[] =
    "Usage: gedcom-txt [--help | --version]\n"
    "\n"
    "Run it in the directory that holds the database (GEDCOM.INX, GEDCOM.DAT, GEDCOM.IFX,\n"
    "GEDCOM.DFT). It writes GEDCOM.txt there, one line per person, then starts the next program\n"
    "of the suite, Tavinel4, from the same directory.\n"
    "\n"
    "  --help     this text\n"
    "  --version  the version\n";

}  // namespace

CommandLineAnswer ReadCommandLine(int argc, const char* const* argv) {
  if (argc <= 1) return {};
  const std::string_view first = argv[1];
  if (argc == 2 && first == "--help") return {CommandLineAnswer::kPrint, kUsage, 0};
  if (argc == 2 && first == "--version")
    return {CommandLineAnswer::kPrint, platform::VersionLine("gedcom-txt"), 0};
  // A known option gets this far only when more arguments follow it, as in `--help x`, so the
  // count is what is reported. An unknown word is echoed with its terminal controls escaped.
  const std::string problem =
      (first == "--help" || first == "--version")
          ? "too many arguments"
          : "unknown argument '" + platform::EscapeTerminalControls(first) + "'";
  return {CommandLineAnswer::kUsageError,
          "gedcom-txt: " + problem + "\nUsage: gedcom-txt [--help | --version]\n", 2};
}
