// A file that the user's data names is read only when it is a regular file within the limit:
// links, folders, devices and FIFOs are refused without blocking, a larger file too.
#include "platform/host/user_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "tests/support/database_writer.h"
#include "tests/support/temp_dir.h"

namespace {

using platform::UserFileState;

TEST(UserFile, OnlyARegularFileWithinTheLimitIsRead) {
  testdb::TempDir dir;
  testdb::WriteBytes(dir.File("photo.jpg"), "0123456789");
  ASSERT_EQ(::symlink("photo.jpg", dir.File("lien.jpg").c_str()), 0);
  ASSERT_EQ(::mkfifo(dir.File("tube").c_str(), 0600), 0);  // no writer: a read would block
  ASSERT_EQ(::mkdir(dir.File("dossier").c_str(), 0700), 0);
  const struct {
    std::string path;
    size_t limit;
    UserFileState state;
  } cases[] = {
      {dir.File("photo.jpg"), 10, UserFileState::kRegular},
      {dir.File("photo.jpg"), 9, UserFileState::kTooLarge},
      {dir.File("absent.jpg"), 10, UserFileState::kMissing},
      {dir.File("absent/photo.jpg"), 10, UserFileState::kMissing},
      {dir.File("photo.jpg/x"), 10, UserFileState::kMissing},
      {dir.File("lien.jpg"), 10, UserFileState::kSymbolicLink},
      {dir.File("tube"), 10, UserFileState::kNotRegular},
      {dir.File("dossier"), 10, UserFileState::kNotRegular},
      {"/dev/null", 10, UserFileState::kNotRegular},
      {"", 10, UserFileState::kMissing},
  };
  for (const auto& c : cases) {
    std::string bytes = "left over";
    EXPECT_EQ(platform::ReadUserFile(c.path, c.limit, &bytes), c.state) << c.path;
    EXPECT_EQ(bytes, c.state == UserFileState::kRegular ? "0123456789" : "") << c.path;
    EXPECT_EQ(platform::LookAtUserFile(c.path, c.limit), c.state) << c.path;
  }
}

}  // namespace
