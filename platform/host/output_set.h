#pragma once
// A set of files written together: each one under a temporary name beside its target, and all
// of them put in place only once every one is complete. Until then the previous targets are
// untouched; after any failure, on the way out through RunCleanups (fatal path, signals) or on
// DiscardOutputSet, the temporaries are removed. Failures are returned, never fatal, so that a
// command-line program can report them in its own words.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// What failed: the operation ("create", "write", "sync", "close", "replace"), the file it was
// about (the target's name, as the user knows it) and the system's error number.
struct OutputError {
  std::string operation;
  std::string file;
  int code = 0;
};

struct OutputSlot {
  std::string target;     // dir + name, in the letter case of an existing file of that name
  std::string temporary;  // where it is written meanwhile
  std::string backup;     // a second name of the previous target while the set is put in place
  int fd = -1;
  bool created = false;  // the temporary exists and is ours to remove
};

struct OutputSet {
  std::vector<OutputSlot> slots;
  int cleanup_slot = -1;
};

// Creates one temporary file per name in dir (an existing directory; "" is the current one).
// A target that exists in another letter case is the one replaced (DOS names ignore case).
// False with *error set when a file cannot be created; then nothing is left behind.
bool BeginOutputSet(OutputSet& set, const std::string& dir, const std::vector<std::string>& names,
                    OutputError* error);

// Appends bytes to output `index`. A full disk is the error number ENOSPC.
bool WriteOutput(OutputSet& set, size_t index, std::string_view bytes, OutputError* error);

// Syncs and closes every temporary, then puts all of them in place with the interrupting
// signals held back, so that a signal finds either the old set or the new one. If putting one
// in place fails, those already in place are put back as they were. On failure every
// temporary is removed and the previous targets are as they were.
bool CommitOutputSet(OutputSet& set, OutputError* error);

// Removes the temporaries and forgets the set; the targets stay as they were.
void DiscardOutputSet(OutputSet& set);

}  // namespace platform
