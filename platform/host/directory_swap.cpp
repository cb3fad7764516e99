#include "platform/host/directory_swap.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "platform/host/leftovers.h"
#include "platform/host/record_file.h"

namespace platform {
namespace {

constexpr char kMagic[] = "gedcom-directory-swap 1\n";

std::string BaseOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string InFolder(const std::string& parent, const std::string& name) {
  return parent == "/" ? "/" + name : parent + "/" + name;
}

bool Exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

// The three names a record of `base` holds: each a name of the folder, the new directory and the
// set-aside one temporary names of the target. False for anything else.
bool ParseRecord(const std::string& text, const std::string& base, std::string* temporary,
                 std::string* aside) {
  const std::string_view magic = kMagic;
  if (text.compare(0, magic.size(), magic) != 0) return false;
  std::string fields[3];
  size_t pos = magic.size();
  for (std::string& field : fields) {
    const size_t end = text.find('\0', pos);
    if (end == std::string::npos) return false;
    field = text.substr(pos, end - pos);
    pos = end + 1;
  }
  if (pos != text.size() || fields[1] != base || fields[0] == fields[2]) return false;
  if (!IsTemporaryNameOf(fields[0].c_str(), base) || !IsTemporaryNameOf(fields[2].c_str(), base))
    return false;
  *temporary = fields[0];
  *aside = fields[2];
  return true;
}

}  // namespace

std::string SwapRecordPath(const std::string& parent, const std::string& base) {
  return InFolder(parent, "." + base + ".swap");
}

bool WriteSwapRecord(const std::string& record, const std::string& temporary,
                     const std::string& target, const std::string& aside, int* code) {
  std::string text = kMagic;
  for (const std::string* path : {&temporary, &target, &aside}) {
    text += BaseOf(*path);
    text.push_back('\0');
  }
  return WriteRecordFile(record, text, code);
}

bool FinishInterruptedSwap(const std::string& parent, const std::string& base,
                           DirectoryError* error) {
  const std::string record = SwapRecordPath(parent, base);
  std::string text, temporary_name, aside_name;
  if (!ReadRecordFile(record, &text) || !ParseRecord(text, base, &temporary_name, &aside_name))
    return true;
  const std::string target = InFolder(parent, base);
  const std::string temporary = InFolder(parent, temporary_name);
  const std::string aside = InFolder(parent, aside_name);
  // The new directory still under its temporary name: the previous one (if it was not set aside
  // yet) goes aside, then the new one takes its place. Without it, the new one is in place.
  if (Exists(temporary)) {
    if (Exists(target) && ::rename(target.c_str(), aside.c_str()) != 0) {
      *error = {DirectoryProblem::kCannotReplace, target, "", errno};
      return false;
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
      *error = {DirectoryProblem::kCannotReplace, target, "", errno};
      ::rename(aside.c_str(), target.c_str());
      return false;
    }
  }
  SyncFolder(parent);
  ::unlink(record.c_str());
  SyncFolder(parent);
  return true;
}

}  // namespace platform
