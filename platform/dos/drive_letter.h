#pragma once
// Drive letters as DOS names them: drive 0 is A:, drive 2 is C:, up to drive 25, Z:.
#include <string>

namespace platform {

constexpr int kDriveLetters = 26;

// The drive number a letter names, in either case: the upper-cased character's code minus
// that of "A". Only 0 to 25 name a drive; any other character gives a number outside them.
int DriveNumberOf(char letter);
// "A:" for drive 0, "C:" for drive 2.
std::string DriveName(int drive);

}  // namespace platform
