/*
 * Gives a test its own directory under /tmp, with helpers that fill it and give its DOS name. The
 * constructor saves the working directory and the current DOS drive before it creates the
 * directory; the destructor restores both and then deletes the tree. Helpers that make system
 * calls throw with the errno text when a call fails.
 */
#include "tests/support/host_tree.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <stdexcept>

#include "platform/dos/dos_drive.h"

namespace {

[[noreturn]] void Fail(const std::string& what) {
  throw std::runtime_error(what + ": " + std::strerror(errno));
}

}  // namespace

HostTree::HostTree() {
  char cwd[PATH_MAX];
  if (getcwd(cwd, sizeof cwd) == nullptr) Fail("getcwd");
  saved_cwd_ = cwd;
  saved_drive_ = platform::CurrentDrive();
  // ViewPath returns a fixed C:\TMP prefix, which fits only while /tmp is not a link to another
  // place.
  char real_tmp[PATH_MAX];
  if (realpath("/tmp", real_tmp) == nullptr || std::string(real_tmp) != "/tmp")
    throw std::runtime_error("/tmp must be a real directory for the DOS view tests");
  // DV and six characters make eight, the longest base name DOS allows. mkdtemp writes the final
  // name into this array, so it must be writable.
  char name[] = "/tmp/DVXXXXXX";
  if (mkdtemp(name) == nullptr) Fail("mkdtemp /tmp/DVXXXXXX");
  root_ = name;
}

HostTree::~HostTree() {
  platform::SelectCurrentDrive(saved_drive_);
  if (chdir(saved_cwd_.c_str()) != 0) std::abort();  // later tests would run in the wrong place
  std::error_code ignored;
  std::filesystem::permissions(root_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  // Restores owner rights that a test may have taken away, so that the removal can get in. The
  // iterator enters a directory on increment, after the body has changed its rights. Links are
  // skipped because the change would reach their targets.
  for (auto it = std::filesystem::recursive_directory_iterator(root_, ignored);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ignored))
    if (it->is_directory(ignored) && !it->is_symlink(ignored))
      std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(root_, ignored);
}

std::string HostTree::Path(const std::string& relative) const {
  return relative.empty() ? root_ : root_ + "/" + relative;
}

std::string HostTree::ViewPath() const {
  // For example, /tmp/DVab3xYz becomes C:\TMP\DVAB3XYZ.
  std::string name = root_.substr(root_.rfind('/') + 1);
  for (char& c : name)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return "C:\\TMP\\" + name;
}

void HostTree::MakeDir(const std::string& relative) const {
  if (mkdir(Path(relative).c_str(), 0755) != 0) Fail("mkdir " + Path(relative));
}

void HostTree::MakeFile(const std::string& relative, uint64_t size) const {
  const std::string path = Path(relative);
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) Fail("create " + path);
  // Sets the length without writing data; the content reads as zeros, so large files are quick to
  // make.
  if (ftruncate(fd, static_cast<off_t>(size)) != 0) {
    close(fd);
    Fail("truncate " + path);
  }
  close(fd);
}

void HostTree::SetTime(const std::string& relative, int year, int month, int day, int hour,
                       int minute, int second) const {
  // tm counts years from 1900 and months from 0, so March 1995 becomes 95 and 2. The time is
  // local, and tm_isdst = -1 leaves it to mktime whether summer time applies.
  struct tm tm {};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  tm.tm_isdst = -1;
  const time_t t = mktime(&tm);
  const struct timespec times[2] = {{t, 0}, {t, 0}};
  if (utimensat(AT_FDCWD, Path(relative).c_str(), times, 0) != 0)
    Fail("utimensat " + Path(relative));
}

// Moves the whole process, not just this object; the destructor goes back to the saved directory.
void HostTree::Enter(const std::string& relative) const {
  if (chdir(Path(relative).c_str()) != 0) Fail("chdir " + Path(relative));
}
