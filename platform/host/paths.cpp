/*
 * Prepares directories and links through system calls and reports failures by return value.
 * RemoveEmptyDirectories undoes MakeDirectories from the list that it filled; the other functions
 * stand alone, and no state is kept between calls.
 */
#include "platform/host/paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

bool MakeDirectories(const std::string& path, std::vector<std::string>* made, std::string* failed,
                     int* error) {
  // Each prefix that ends before a '/', then the whole path; "a//b/" has the parts "a", "a//b".
  for (size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
    // On the last pass end is npos, so substr gives the whole path: "/a/b" yields "/a", then
    // "/a/b".
    const std::string part = path.substr(0, end);
    const bool last = end == std::string::npos;
    if (!part.empty() && part.back() != '/') {
      if (::mkdir(part.c_str(), 0777) == 0) {  // the umask takes its share, as for any new folder
        made->push_back(part);
      } else {
        // Saved first, because stat may overwrite errno.
        const int err = errno;
        struct stat st {};
        if (err != EEXIST || ::stat(part.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
          *failed = part;
          *error = err == EEXIST ? ENOTDIR : err;
          return false;
        }
      }
    }
    if (last) return true;
  }
}

void RemoveEmptyDirectories(const std::vector<std::string>& made) {
  // Going backwards empties a parent before its turn; rmdir refuses a directory that still holds
  // something.
  for (auto it = made.rbegin(); it != made.rend(); ++it) ::rmdir(it->c_str());
}

std::string OwnProgramFolder() {
  char path[4096];
  const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path);
  // readlink adds no zero byte and truncates silently, so a full buffer counts as failure.
  if (n <= 0 || static_cast<size_t>(n) >= sizeof path) return "";
  const std::string program(path, static_cast<size_t>(n));
  const size_t slash = program.rfind('/');
  if (slash == std::string::npos) return "";
  return slash == 0 ? "/" : program.substr(0, slash);
}

bool IsSymbolicLinkTo(const std::string& name, const std::string& program) {
  struct stat link {
  }, leads_to{}, wanted{};
  // Device and inode together identify the file, however its path is spelled.
  return ::lstat(name.c_str(), &link) == 0 && S_ISLNK(link.st_mode) &&
         ::stat(name.c_str(), &leads_to) == 0 && ::stat(program.c_str(), &wanted) == 0 &&
         leads_to.st_dev == wanted.st_dev && leads_to.st_ino == wanted.st_ino;
}

int MakeSymbolicLink(const std::string& target, const std::string& name) {
  return ::symlink(target.c_str(), name.c_str()) == 0 ? 0 : errno;
}

}  // namespace platform
