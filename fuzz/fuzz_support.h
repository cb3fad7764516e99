#pragma once
// What the fuzz targets share: a failed check aborts (libFuzzer then keeps the input), the
// fatal path and the hand-over throw instead of ending the process, whole files read and
// written, and a private working directory holding a stand-in next program.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/host/fatal.h"
#include "platform/host/program.h"

namespace fuzzsupport {

struct FatalExit {
  std::string message, detail;
};
struct Handed {};

[[noreturn]] inline void ThrowFatal(const std::string& message, const std::string& detail) {
  throw FatalExit{message, detail};
}
[[noreturn]] inline void ThrowExec(const std::string&) {
  throw Handed{};
}

inline void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "check failed: %s\n", what);
    std::abort();
  }
}

inline std::string Read(const char* name) {
  std::ifstream f(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

inline void Write(const char* name, const std::string& bytes) {
  std::ofstream f(name, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The run's own directory (made on the first call, with a stand-in TAVINEL4.EXE), with the
// fatal path and the hand-over set to throw.
inline const char* WorkDirectory() {
  static char templ[] = "/tmp/gedcom-fuzz-XXXXXX";
  static bool done = false;
  if (!done) {
    done = true;
    Check(mkdtemp(templ) != nullptr, "mkdtemp");
    const std::string program = std::string(templ) + "/TAVINEL4.EXE";
    Write(program.c_str(), "#!/bin/sh\n");
    chmod(program.c_str(), 0755);
    platform::SetFatalHandler(ThrowFatal);
    platform::SetExecHook(ThrowExec);
  }
  return templ;
}

// In the run's directory for its lifetime; the fuzzer's working directory is put back after
// every input, since libFuzzer reads its corpus by relative paths.
struct InWorkDirectory {
  int previous = open(".", O_RDONLY | O_DIRECTORY);
  InWorkDirectory() { Check(chdir(WorkDirectory()) == 0, "chdir"); }
  ~InWorkDirectory() {
    Check(fchdir(previous) == 0, "fchdir");
    close(previous);
  }
};

}  // namespace fuzzsupport
