#include "export/command_line.h"

#include <string_view>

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

// An argument echoed in a message shows its printable ASCII only: it must not drive the
// terminal it is shown on.
std::string Printable(std::string_view text) {
  std::string shown;
  for (char c : text) shown += (c >= 0x20 && c < 0x7f) ? c : '?';
  return shown;
}

}  // namespace

CommandLineAnswer ReadCommandLine(int argc, const char* const* argv) {
  if (argc <= 1) return {};
  const std::string_view first = argv[1];
  if (argc == 2 && first == "--help") return {CommandLineAnswer::kPrint, kUsage, 0};
  if (argc == 2 && first == "--version")
    return {CommandLineAnswer::kPrint, "gedcom-txt " GEDCOM_VERSION "\n", 0};
  const std::string problem = (first == "--help" || first == "--version")
                                  ? "too many arguments"
                                  : "unknown argument '" + Printable(first) + "'";
  return {CommandLineAnswer::kUsageError,
          "gedcom-txt: " + problem + "\nUsage: gedcom-txt [--help | --version]\n", 2};
}
