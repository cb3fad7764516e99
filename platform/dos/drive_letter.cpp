/*
 * Maps drive letters to numbers and back by offset from "A".
 */
#include "platform/dos/drive_letter.h"

#include "platform/host/ascii.h"

namespace platform {

int DriveNumberOf(char letter) {
  return static_cast<unsigned char>(UpperAscii(letter)) - 'A';
}

std::string DriveName(int drive) {
  // Expects 0 to 25: 26 would give "[:".
  return std::string(1, static_cast<char>('A' + drive)) + ":";
}

}  // namespace platform
