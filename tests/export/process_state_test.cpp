// The reset every fixture uses puts each layer back as a program start has it, so that no test
// sees what an earlier one left: a drive, a window, an option, an open database.
#include "tests/support/process_state.h"

#include <gtest/gtest.h>

#include "export/database.h"
#include "platform/dos/dos_drive.h"
#include "platform/terminal/input.h"
#include "platform/terminal/input_source.h"
#include "platform/terminal/screen.h"
#include "tests/support/database_writer.h"
#include "tests/support/temp_dir.h"
#include "tools/file_picker.h"
#include "ui/mouse.h"
#include "ui/windows.h"

namespace {

TEST(ResetProgramState, PutsEveryLayerBackAsAtProgramStart) {
  testdb::TempDir dir;
  testdb::WriteDatabase(dir.path, {{"1", "A", "B", "", "", {}, "M"}}, {});
  {
    testdb::ScopedChdir in(dir.path);
    LoadPersonIndex(TheDatabase());
    OpenPersonRecords(TheDatabase());
  }
  platform::SelectCurrentDrive(platform::kDriveA);
  platform::SetMouseDriverPresent(true);
  InitMouse();
  InitWindows(10, 10, 20, 50, 20);
  OpenWindow(1, 3, 3, 5, 10, 0, 7, 0, 7, 15, false, false, false, true, kBorderSingle, "");
  TheFilePickerOptions().all = true;
  platform::InjectKey("x");
  platform::WriteAt(1, 1, "z", 15, 1, false);

  test_support::ResetProgramState();

  EXPECT_EQ(platform::CurrentDrive(), platform::kDriveC);
  EXPECT_EQ(TheDatabase().persons.count, 0);
  EXPECT_EQ(TheDatabase().person_records.fd, -1) << "the record file is closed";
  EXPECT_FALSE(platform::TheMouse().present);
  EXPECT_FALSE(MouseDriverPresent());
  EXPECT_EQ(CurrentWindow(), 0);
  EXPECT_EQ(NextFreeWindow(), 0) << "no tables until InitWindows";
  EXPECT_FALSE(TheFilePickerOptions().all);
  EXPECT_EQ(platform::ReadKey(), "");
  EXPECT_EQ(platform::GetCell(1, 1).ch, ' ');
}

}  // namespace
