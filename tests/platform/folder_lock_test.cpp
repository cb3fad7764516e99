// The folder lock: one writer at a time per folder, and a process that holds a folder's lock may
// take it again (a site and its report beside it) without waiting for itself.
#include "platform/host/folder_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "tests/support/temp_dir.h"

namespace {

using platform::FolderLock;
using platform::LockKind;

// Whether another program finds the folder held (flock(1), which locks as LockFolder does).
bool HeldForAnotherProcess(const std::string& dir) {
  const int status =
      std::system(("flock --nonblock --conflict-exit-code 3 '" + dir + "' true").c_str());
  return WIFEXITED(status) && WEXITSTATUS(status) == 3;
}

TEST(FolderLock, ASecondHoldInTheSameProcessSharesTheLockUntilBothAreLetGo) {
  if (std::system("command -v flock >/dev/null 2>&1") != 0) GTEST_SKIP() << "flock(1) is missing";
  testdb::TempDir dir;
  for (bool first_goes_first : {true, false}) {
    SCOPED_TRACE(first_goes_first ? "let go in order" : "let go in reverse");
    FolderLock first, second;
    bool waited = false;
    auto said = [](void* context) { *static_cast<bool*>(context) = true; };
    ASSERT_TRUE(
        platform::LockFolder(first, dir.path, LockKind::kExclusive, said, &waited, nullptr));
    // Through another name of the same folder too.
    ASSERT_TRUE(platform::LockFolder(second, dir.path + "/.", LockKind::kExclusive, said, &waited,
                                     nullptr));
    EXPECT_FALSE(waited) << "the process waited for itself";
    EXPECT_TRUE(HeldForAnotherProcess(dir.path));
    platform::UnlockFolder(first_goes_first ? first : second);
    EXPECT_TRUE(HeldForAnotherProcess(dir.path)) << "let go while one hold remains";
    platform::UnlockFolder(first_goes_first ? second : first);
    EXPECT_FALSE(HeldForAnotherProcess(dir.path));
  }
}

}  // namespace
