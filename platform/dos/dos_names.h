#pragma once
// DOS 8.3 names for host file names, and DOS name matching. Pure functions: no file system.
//
// A host name (UTF-8) is seen under DOS as a short name in code page 437, upper case:
// - a name that already is a valid 8.3 name is shown upper-cased (ASCII letters only; other
//   code page 437 letters keep their form): readme.txt -> README.TXT;
// - any other name gets an alias BASENA~N.EXT: spaces and leading dots removed, the extension
//   taken after the last dot and the other dots dropped, characters DOS forbids and characters
//   code page 437 lacks turned into "_", the base cut to 8 - 1 - (digits of N) characters and the
//   extension to 3: "long file.html" -> LONGFI~1.HTM, ".bashrc" -> BASHRC~1.
// Within one directory, names are taken in byte order of the host names: valid names claim
// their upper-cased form first (the first one wins a clash after upper-casing), then every
// other name takes the lowest N whose alias is still free. So the names stay the same as long
// as the directory holds the same names.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The short-name parts of one host name, before any clash with its neighbours is known.
struct ShortName {
  std::string base;       // code page 437, upper case; at most 8 characters unless aliased
  std::string extension;  // without the "."; at most 3 characters unless aliased
  bool needs_alias = false;
};

// The 8.3 parts of a host name. needs_alias is set when the name is not a valid 8.3 name
// as it stands: too long, several dots, a leading or trailing dot, spaces, characters DOS does
// not allow, or characters that code page 437 cannot show.
ShortName ShortNameOf(std::string_view host_name);

// "BASE.EXT", or "BASE" without an extension.
std::string JoinShortName(std::string_view base, std::string_view extension);

// The alias number n of a name: base cut to 8 - 1 - (digits of n), "~n", "." and the
// extension cut to 3 (no "." without an extension).
std::string AliasName(const ShortName& name, int n);

// The view names of every entry of one directory (without "." and ".."), in the order of
// host_names, which may come in any order. Each result is unique within the directory.
std::vector<std::string> AssignViewNames(const std::vector<std::string>& host_names);

// The 11-character form DOS compares names in: the base padded with blanks to 8, then the
// extension padded to 3, ASCII letters upper-cased. Longer parts are cut (VERYLONGNAME.TEXT
// -> VERYLONGTEX); "*" fills the rest of its part with "?". "." and ".." keep their dots.
std::string FcbForm(std::string_view name_or_pattern);

// A name against a pattern, both in FcbForm: "?" matches any character, blanks included, so
// "*.*" also matches names without an extension and "A?.TXT" matches A.TXT.
bool FcbMatches(std::string_view pattern11, std::string_view name11);

// True when the text holds "*" or "?".
bool HasWildcards(std::string_view text);

}  // namespace platform
