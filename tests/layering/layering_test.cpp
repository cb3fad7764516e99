// The layering rule, checked over the whole source tree. Calls go only downward. A file belongs
// to the folder that owns it: a library folder (kLibraryFolders: platform/host, platform/dos,
// platform/terminal, ui, tools), else the first component of its path, which is a program.
//   platform/host/      includes nothing above it
//   platform/dos/       platform/host/
//   platform/terminal/  platform/host/
//   ui/                 platform/terminal/, platform/dos/, platform/host/
//   tools/              ui/ and the platform's folders
//   tree/               platform/host/ (the family tree and its file: the one place for SQLite)
//   any other folder is a program (export/, import/, site/, examples/, and every folder added
//   later): every library folder and its own files, never another program's
// platform/ itself holds only its subject folders. OS, POSIX and terminal headers (any <...>
// header that is not of the C++ standard library) only in platform/. tests/, bench/ and fuzz/
// are exempt. Inside a library folder no two units (a header and its source) include each
// other, directly or round a circle.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::set<std::string> kExemptFolders = {"tests", "bench", "fuzz"};
// The library folders, bottom first, each with the library folders it may include besides its
// own files, and whether it may include OS headers. A program may include every library folder.
// A new library folder is one row.
struct LibraryFolder {
  std::string folder;
  std::vector<std::string> may_include;  // top first, as the messages name them
  bool system_headers = false;
};
const std::vector<LibraryFolder> kLibraryFolders = {
    {"platform/host", {}, true},
    {"platform/dos", {"platform/host"}, true},
    {"platform/terminal", {"platform/host"}, true},
    {"ui", {"platform/terminal", "platform/dos", "platform/host"}},
    {"tools", {"ui", "platform/terminal", "platform/dos", "platform/host"}},
    {"tree", {"platform/host"}},
};
// Folders that hold library folders only: a file directly in one belongs to none of them.
const std::set<std::string> kContainerFolders = {"platform"};

// The C++ standard library, without <csignal> and <csetjmp>: signals and jumps are the
// platform's business.
const std::set<std::string> kStandardHeaders = {"algorithm",
                                                "any",
                                                "array",
                                                "atomic",
                                                "barrier",
                                                "bit",
                                                "bitset",
                                                "cassert",
                                                "cctype",
                                                "cerrno",
                                                "cfenv",
                                                "cfloat",
                                                "charconv",
                                                "chrono",
                                                "cinttypes",
                                                "climits",
                                                "clocale",
                                                "cmath",
                                                "codecvt",
                                                "compare",
                                                "complex",
                                                "concepts",
                                                "condition_variable",
                                                "coroutine",
                                                "cstdarg",
                                                "cstddef",
                                                "cstdint",
                                                "cstdio",
                                                "cstdlib",
                                                "cstring",
                                                "ctime",
                                                "cuchar",
                                                "cwchar",
                                                "cwctype",
                                                "deque",
                                                "exception",
                                                "execution",
                                                "filesystem",
                                                "format",
                                                "forward_list",
                                                "fstream",
                                                "functional",
                                                "future",
                                                "initializer_list",
                                                "iomanip",
                                                "ios",
                                                "iosfwd",
                                                "iostream",
                                                "istream",
                                                "iterator",
                                                "latch",
                                                "limits",
                                                "list",
                                                "locale",
                                                "map",
                                                "memory",
                                                "memory_resource",
                                                "mutex",
                                                "new",
                                                "numbers",
                                                "numeric",
                                                "optional",
                                                "ostream",
                                                "queue",
                                                "random",
                                                "ranges",
                                                "ratio",
                                                "regex",
                                                "scoped_allocator",
                                                "semaphore",
                                                "set",
                                                "shared_mutex",
                                                "source_location",
                                                "span",
                                                "sstream",
                                                "stack",
                                                "stdexcept",
                                                "stop_token",
                                                "streambuf",
                                                "string",
                                                "string_view",
                                                "syncstream",
                                                "system_error",
                                                "thread",
                                                "tuple",
                                                "type_traits",
                                                "typeindex",
                                                "typeinfo",
                                                "unordered_map",
                                                "unordered_set",
                                                "utility",
                                                "valarray",
                                                "variant",
                                                "vector",
                                                "version"};

const LibraryFolder* LibraryOf(const std::string& folder) {
  for (const LibraryFolder& library : kLibraryFolders)
    if (library.folder == folder) return &library;
  return nullptr;
}

// The folder that owns a path of the tree ("platform/host/files.cpp", or a header as included,
// "platform/host/files.h"): the library folder it stands in, else its first component.
std::string FolderOf(const std::string& relative) {
  for (const LibraryFolder& library : kLibraryFolders)
    if (relative.rfind(library.folder + "/", 0) == 0) return library.folder;
  return relative.substr(0, relative.find('/'));
}

std::string MayInclude(const std::string& folder) {
  std::vector<std::string> allowed;
  if (const LibraryFolder* library = LibraryOf(folder))
    allowed = library->may_include;
  else
    for (auto it = kLibraryFolders.rbegin(); it != kLibraryFolders.rend(); ++it)
      allowed.push_back(it->folder);
  std::string text;
  for (const std::string& below : allowed) text += below + "/, ";
  if (!text.empty()) text.replace(text.size() - 2, 2, " and ");
  return folder + "/ may include " + text + "its own files only";
}

// What a container folder holds: "platform/ holds its subject folders only (platform/host/, ...)".
std::string HoldsOnly(const std::string& container) {
  std::string subjects;
  for (const LibraryFolder& library : kLibraryFolders)
    if (library.folder.rfind(container + "/", 0) == 0)
      subjects += (subjects.empty() ? "" : ", ") + library.folder + "/";
  return container + "/ holds its subject folders only (" + subjects + ")";
}

// The rule an include breaks, or nothing. `folder`: the folder that owns the including file
// (FolderOf); `header`: what stands between the quotes or the angle brackets.
std::optional<std::string> BrokenRule(const std::string& folder, const std::string& header,
                                      bool angle) {
  if (kExemptFolders.count(folder)) return std::nullopt;
  if (kContainerFolders.count(folder)) return HoldsOnly(folder) + ": move the file into one";
  const LibraryFolder* library = LibraryOf(folder);
  if (angle) {
    if ((library != nullptr && library->system_headers) || kStandardHeaders.count(header))
      return std::nullopt;
    if (header == "sqlite3.h")
      return folder == "tree" ? std::nullopt
                              : std::optional<std::string>("SQLite is used in tree/ only");
    return "OS, POSIX and terminal headers belong in platform/ only";
  }
  if (header.find('/') == std::string::npos) return std::nullopt;  // a file beside the includer
  const std::string target = FolderOf(header);
  if (target == folder) return std::nullopt;
  if (kExemptFolders.count(target)) return MayInclude(folder) + " (never test code)";
  if (kContainerFolders.count(target))
    return "the header stands in no subject folder: " + HoldsOnly(target);
  const bool allowed = library != nullptr
                           ? std::find(library->may_include.begin(), library->may_include.end(),
                                       target) != library->may_include.end()
                           : LibraryOf(target) != nullptr;
  if (allowed) return std::nullopt;
  return MayInclude(folder);
}

struct Include {
  std::string header;
  bool angle;
  int line;
};

std::vector<Include> IncludesOf(const fs::path& file) {
  static const std::regex kInclude(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::vector<Include> found;
  std::ifstream in(file);
  std::string text;
  for (int line = 1; std::getline(in, text); ++line) {
    std::smatch m;
    if (std::regex_search(text, m, kInclude)) found.push_back({m[2], m[1] == "<", line});
  }
  return found;
}

bool IsSource(const fs::path& p) {
  const std::string ext = p.extension().string();
  return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".cc";
}

// Every source file of the tree, as paths relative to the root, build trees and hidden folders
// left out.
std::vector<std::string> SourceFiles() {
  const fs::path root = GEDCOM_SOURCE_DIR;
  std::vector<std::string> files;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
       ++it) {
    const fs::path& p = it->path();
    if (it->is_directory()) {
      const std::string name = p.filename().string();
      if (name.empty() || name[0] == '.' || name.rfind("build", 0) == 0 ||
          fs::exists(p / "CMakeCache.txt"))
        it.disable_recursion_pending();
      continue;
    }
    if (IsSource(p) && p.parent_path() != root)
      files.push_back(fs::relative(p, root).generic_string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

TEST(LayeringRule, EveryIncludeGoesDownward) {
  const std::vector<std::string> files = SourceFiles();
  ASSERT_FALSE(files.empty());
  std::vector<std::string> broken;
  for (const std::string& file : files) {
    if (kContainerFolders.count(FolderOf(file))) {
      broken.push_back(file + ": " + HoldsOnly(FolderOf(file)) + ": move the file into one");
      continue;
    }
    for (const Include& inc : IncludesOf(fs::path(GEDCOM_SOURCE_DIR) / file))
      if (const auto rule = BrokenRule(FolderOf(file), inc.header, inc.angle))
        broken.push_back(file + ":" + std::to_string(inc.line) + ": includes " +
                         (inc.angle ? "<" + inc.header + ">" : "\"" + inc.header + "\"") +
                         ", but " + *rule);
  }
  for (const std::string& b : broken) ADD_FAILURE() << b;
}

// A unit is a header and its source (windows.h, windows.cpp). Unit a depends on unit b of the
// same folder when a file of a includes b's header.
TEST(LayeringRule, NoCircleBetweenTheUnitsOfALibraryFolder) {
  std::map<std::string, std::set<std::string>> depends;  // "ui/windows" -> {"ui/mouse", ...}
  for (const std::string& file : SourceFiles()) {
    const std::string folder = FolderOf(file);
    if (LibraryOf(folder) == nullptr) continue;
    const std::string unit = fs::path(file).replace_extension().generic_string();
    depends[unit];
    for (const Include& inc : IncludesOf(fs::path(GEDCOM_SOURCE_DIR) / file)) {
      if (inc.angle || FolderOf(inc.header) != folder) continue;
      const std::string target = fs::path(inc.header).replace_extension().generic_string();
      if (target != unit) depends[unit].insert(target);
    }
  }
  // Depth-first search; a unit met again while still on the path closes a circle.
  std::map<std::string, int> state;  // 0 new, 1 on the path, 2 done
  std::vector<std::string> path;
  std::vector<std::string> circles;
  std::function<void(const std::string&)> visit = [&](const std::string& unit) {
    state[unit] = 1;
    path.push_back(unit);
    for (const std::string& next : depends[unit]) {
      if (state[next] == 1) {
        std::string circle;
        for (auto it = std::find(path.begin(), path.end(), next); it != path.end(); ++it)
          circle += *it + " -> ";
        circles.push_back(circle + next);
      } else if (state[next] == 0) {
        visit(next);
      }
    }
    path.pop_back();
    state[unit] = 2;
  };
  for (const auto& [unit, targets] : depends)
    if (state[unit] == 0) visit(unit);
  for (const std::string& c : circles)
    ADD_FAILURE() << "units include each other round a circle: " << c;
}

// Types declared at global scope (outside any namespace, anonymous ones included) in a folder's
// files, with where: "FamilySlot" -> "export/export_line.h:27".
std::map<std::string, std::string> GlobalTypesOf(const std::string& file) {
  static const std::regex kOpen(R"(^\s*(inline\s+)?namespace(\s+[\w:]+)?\s*\{)");
  static const std::regex kClose(R"(^\}\s*//\s*namespace)");
  static const std::regex kType(R"(^(struct|class|union|enum(\s+class)?)\s+(\w+)\s*(\{|:|$))");
  std::map<std::string, std::string> types;
  std::ifstream in(fs::path(GEDCOM_SOURCE_DIR) / file);
  std::string text;
  int depth = 0;
  for (int line = 1; std::getline(in, text); ++line) {
    std::smatch m;
    if (std::regex_search(text, kOpen))
      ++depth;
    else if (std::regex_search(text, kClose) && depth > 0)
      --depth;
    else if (depth == 0 && std::regex_search(text, m, kType))
      types.emplace(m[3], file + ":" + std::to_string(line));
  }
  return types;
}

// Programs and libraries are linked together (the tests link every program's library, the fuzz
// targets several): two global types of one name in two folders would be one type to the
// linker, each folder's code using its own layout.
TEST(LayeringRule, NoGlobalTypeNameInTwoFolders) {
  std::map<std::string, std::pair<std::string, std::string>> first;  // name -> folder, where
  for (const std::string& file : SourceFiles()) {
    const std::string folder = FolderOf(file);
    if (kExemptFolders.count(folder)) continue;
    for (const auto& [name, where] : GlobalTypesOf(file)) {
      const auto [it, added] = first.emplace(name, std::pair{folder, where});
      if (!added && it->second.first != folder)
        ADD_FAILURE() << "the global type " << name << " is declared at " << it->second.second
                      << " and at " << where << ": give one a name of its own or a namespace";
    }
  }
}

// Which folder owns a path: the library folder it stands in, else the first component.
TEST(LayeringRule, FolderOfAPath) {
  const std::pair<const char*, const char*> cases[] = {
      {"platform/host/files.cpp", "platform/host"},
      {"platform/terminal/screen.h", "platform/terminal"},
      {"platform/dos/dos_drive.h", "platform/dos"},
      {"platform/screen.h", "platform"},
      {"platform/hostile/x.h", "platform"},
      {"ui/windows.h", "ui"},
      {"examples/outils/main.cpp", "examples"},
      {"tests/support/temp_dir.h", "tests"},
  };
  for (const auto& [path, folder] : cases) EXPECT_EQ(FolderOf(path), folder) << path;
}

// The rule itself, on includes a newcomer might write.
TEST(LayeringRule, Cases) {
  struct Case {
    const char* folder;
    const char* header;
    bool angle;
    bool allowed;
  };
  const Case cases[] = {
      {"platform/host", "unistd.h", true, true},
      {"platform/host", "platform/host/cleanup.h", false, true},
      {"platform/host", "platform/terminal/screen.h", false, false},
      {"platform/host", "platform/dos/dos_drive.h", false, false},
      {"platform/host", "ui/windows.h", false, false},
      {"platform/dos", "platform/host/dos_host.h", false, true},
      {"platform/dos", "platform/terminal/console.h", false, false},
      {"platform/dos", "dirent.h", true, true},
      {"platform/terminal", "platform/host/fatal.h", false, true},
      {"platform/terminal", "platform/dos/dos_drive.h", false, false},
      {"platform/terminal", "termios.h", true, true},
      {"platform/terminal", "tools/text_fields.h", false, false},
      {"platform", "platform/host/fatal.h", false, false},
      {"ui", "platform/terminal/screen.h", false, true},
      {"ui", "platform/dos/dos_drive.h", false, true},
      {"ui", "platform/host/fatal.h", false, true},
      {"ui", "platform/screen.h", false, false},
      {"ui", "tools/text_fields.h", false, false},
      {"ui", "export/startup.h", false, false},
      {"ui", "termios.h", true, false},
      {"tools", "ui/windows.h", false, true},
      {"tools", "platform/dos/dos_drive.h", false, true},
      {"tools", "export/database.h", false, false},
      {"tools", "sys/types.h", true, false},
      {"tools", "csignal", true, false},
      {"tools", "vector", true, true},
      {"export", "tools/text_fields.h", false, true},
      {"export", "platform/terminal/console.h", false, true},
      {"export", "import/gedcom_reader.h", false, false},
      {"import", "export/database.h", false, false},
      {"import", "platform/host/whole_file.h", false, true},
      {"site", "import/gedcom_reader.h", false, false},
      {"site", "site/page.h", false, true},
      {"examples", "export/startup.h", false, false},
      {"examples", "tools/file_picker.h", false, true},
      {"newfolder", "platform/terminal/screen.h", false, true},
      {"newfolder", "platform/hostile/screen.h", false, false},
      {"newfolder", "export/startup.h", false, false},
      {"export", "tests/support/temp_dir.h", false, false},
      {"export", "gtest/gtest.h", true, false},
      {"tests", "unistd.h", true, true},
      {"bench", "export/startup.h", false, true},
      {"tree", "sqlite3.h", true, true},
      {"site", "sqlite3.h", true, false},
      {"import", "tree/tree_model.h", false, true},
      {"site", "tree/tree_store.h", false, true},
      {"tree", "site/site_pages.h", false, false},
      {"tree", "platform/terminal/screen.h", false, false},
      {"tree", "platform/host/files.h", false, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(!BrokenRule(c.folder, c.header, c.angle).has_value(), c.allowed)
        << c.folder << "/ including " << (c.angle ? "<" : "\"") << c.header
        << (c.angle ? ">" : "\"");
}

}  // namespace
