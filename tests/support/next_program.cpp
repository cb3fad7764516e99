/*
 * Puts a program into a test's directory, either as a small shell script written on the spot or as
 * a symbolic link to the built site builder.
 */
#include "tests/support/next_program.h"

#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>

#include "tests/support/database_writer.h"

namespace testdb {

void InstallNextProgram(const std::string& dir, const std::string& name, unsigned mode) {
  const std::string path = dir + "/" + name;
  WriteBytes(path, "#!/bin/sh\necho started > TAVINEL4.RAN\n");
  // chmod sets the mode exactly, whatever the umask.
  chmod(path.c_str(), mode);
}

void InstallSiteBuilder(const std::string& dir, const std::string& name) {
  const std::string path = dir + "/" + name;
  if (symlink(GEDCOM_SITE_BINARY, path.c_str()) != 0)
    throw std::runtime_error("cannot link " + path + " to the site builder");
}

}  // namespace testdb
