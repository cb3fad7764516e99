#include "tests/support/next_program.h"

#include <sys/stat.h>

#include "tests/support/database_writer.h"

namespace testdb {

void InstallNextProgram(const std::string& dir, const std::string& name, unsigned mode) {
  const std::string path = dir + "/" + name;
  WriteBytes(path, "#!/bin/sh\necho started > TAVINEL4.RAN\n");
  chmod(path.c_str(), mode);
}

}  // namespace testdb
