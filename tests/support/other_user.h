#pragma once
// Tests of what a user meets when a folder's permissions refuse them: as root every permission
// check passes, so the program (or the code under test, in a child process) runs as nobody,
// while the test's fixtures stay root's; as another user, the program runs as that user and the
// fixtures that need a second user's files are skipped.
#include <functional>
#include <string>

namespace testuser {

// True when the program, run as ProgramUser, is bound by the permissions of files: always as an
// ordinary user; as root when the switch to nobody is possible (setpriv for programs run
// through the shell).
bool ProgramUserIsBoundByPermissions();
// Why not, for the skip message.
std::string WhyNotBoundByPermissions();

// True when the fixtures can hold files of another user than the one the program runs as (the
// test runs as root).
bool FixturesCanBelongToAnotherUser();

// The shell words that run a program as the program's user: "setpriv ... " as root, "" else.
std::string AsProgramUser();

// Gives `path` and everything in it to the program's user (as root; nothing otherwise), so that
// it may write there.
void GiveToProgramUser(const std::string& path);

// Runs fn in a forked child as the program's user; fn's answer as the child's exit status, or
// -1 when the child could not switch or did not exit.
int InChildAsProgramUser(const std::function<int()>& fn);

}  // namespace testuser
