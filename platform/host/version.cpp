#include "platform/host/version.h"

namespace platform {

const char* SuiteVersion() {
  return GEDCOM_SUITE_VERSION;  // the project's version, given by platform/CMakeLists.txt
}

std::string VersionLine(std::string_view program) {
  return std::string(program) + " " + SuiteVersion() + "\n";
}

}  // namespace platform
