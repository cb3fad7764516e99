#pragma once
// The suite's version: one number for every program, the CMake project's.
#include <string>
#include <string_view>

namespace platform {

// "1.0.0".
const char* SuiteVersion();

// What `--version` prints: "<program> <version>\n".
std::string VersionLine(std::string_view program);

}  // namespace platform
