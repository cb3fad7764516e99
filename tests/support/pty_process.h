#pragma once
// A program run on a pseudo-terminal of our own (forkpty): for what tmux cannot do, such as
// hanging the terminal up under the program, and for measuring what the program sends.
#include <sys/types.h>

#include <string>

namespace testpty {

struct PtyProcess {
  // Starts `binary` with no arguments in `dir` on a new terminal of rows x cols. With
  // ignore_hangup, SIGHUP is ignored in the program (as under nohup). pid is -1 on failure.
  PtyProcess(const std::string& binary, const std::string& dir, int rows, int cols,
             bool ignore_hangup = false);
  // Kills the program if it still runs (it is our own child) and closes the terminal.
  ~PtyProcess();
  PtyProcess(const PtyProcess&) = delete;
  PtyProcess& operator=(const PtyProcess&) = delete;

  // Reads the program's output until `text` has appeared in it, at most timeout_ms. True when
  // it did. All output read is kept in `output`.
  bool ReadUntil(const std::string& text, int timeout_ms);
  // Reads the output into `output` until the program closes the terminal or ends, at most
  // timeout_ms. True when it did end in that time.
  bool ReadToEnd(int timeout_ms);
  // Reads and counts the output until the program closes the terminal or ends; the bytes are
  // not kept (`output` is left alone). Returns the number of bytes read.
  long long DrainToEnd(int timeout_ms);
  // Sends bytes as typed keys.
  void Type(const std::string& bytes);
  // Closes our side of the terminal: the program's terminal hangs up.
  void HangUp();
  // Waits for the program to end, at most timeout_ms; the wait status, or -1 on timeout.
  int Wait(int timeout_ms);

  pid_t pid = -1;
  int master = -1;
  std::string output;

 private:
  // Answers the device attributes query (CSI c) in `chunk` of the output, as a terminal does, so
  // that the program's last read of the terminal ends at once.
  void AnswerQueries(const char* chunk, size_t n);
  std::string tail_;  // the end of the output read before, for a query split between reads
};

}  // namespace testpty
