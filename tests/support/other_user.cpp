/*
 * Runs code or shell commands as user 65534 when the tests run as root, and as the current user
 * otherwise. IsRoot decides this for the shell prefix, the forked child and the handing over of
 * files alike.
 */
#include "tests/support/other_user.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace testuser {
namespace {

constexpr uid_t kNobody = 65534;
constexpr gid_t kNogroup = 65534;

bool IsRoot() {
  return ::geteuid() == 0;
}

bool SetprivIsThere() {
  return std::system("command -v setpriv >/dev/null 2>&1") == 0;
}

}  // namespace

bool ProgramUserIsBoundByPermissions() {
  return !IsRoot() || SetprivIsThere();
}

std::string WhyNotBoundByPermissions() {
  return "the tests run as root and setpriv (util-linux) is missing: no way to run the program "
         "as a user whom permissions bind";
}

bool FixturesCanBelongToAnotherUser() {
  return IsRoot();
}

std::string AsProgramUser() {
  // These ids repeat kNobody and kNogroup and must change with them.
  return IsRoot() ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
}

void GiveToProgramUser(const std::string& path) {
  if (!IsRoot()) return;
  std::error_code ec;
  (void)!::chown(path.c_str(), kNobody, kNogroup);
  // With ec, a path that is a plain file gives no entries instead of an exception. lchown changes
  // a link itself, not its target.
  for (const auto& e : std::filesystem::recursive_directory_iterator(path, ec))
    (void)!::lchown(e.path().c_str(), kNobody, kNogroup);
}

int InChildAsProgramUser(const std::function<int()>& fn) {
  const pid_t pid = ::fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    // The user id goes last: without root's rights the child could no longer change its groups.
    if (IsRoot() &&
        (::setgroups(0, nullptr) != 0 || ::setresgid(kNogroup, kNogroup, kNogroup) != 0 ||
         ::setresuid(kNobody, kNobody, kNobody) != 0))
      ::_exit(125);
    ::_exit(fn());
  }
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  // 125 is kept for a failed switch, so fn must not return it.
  return WEXITSTATUS(status) == 125 ? -1 : WEXITSTATUS(status);
}

}  // namespace testuser
