#pragma once
// The record of a directory swap that takes two renames (directory_output.h): where a file
// system cannot exchange two directories, the previous one is set aside and the new one renamed
// into its place. Between the two there is no target; the record, written before the first
// rename and removed after the last, lets the next writer finish the swap.
#include <string>

#include "platform/host/directory_error.h"

namespace platform {

// ".<base>.swap" in `parent` ("/" or a folder without its last "/").
std::string SwapRecordPath(const std::string& parent, const std::string& base);

// Writes the record that says: the complete new directory `temporary` is to take the place of
// `target`, whose previous directory goes to `aside` (three names of one folder, given as paths
// in it). Written whole under a temporary name, flushed, renamed into place through the
// file-call seam (file_calls.h), the folder flushed: a reader finds no record or a whole one.
// False with *code (errno) on failure, then no record is left.
bool WriteSwapRecord(const std::string& record, const std::string& temporary,
                     const std::string& target, const std::string& aside, int* code);

// Finishes the swap that the record of `base` in `parent` describes, if there is one: the new
// directory put in the target's place, then the record removed; the previous directory, set
// aside under a temporary name, is left for the leftovers' removal (leftovers.h). A record that
// is not one of ours is left alone, and so is the record's own temporary (a leftover file). The
// caller holds the folder's lock. False with *error (kCannotReplace) when a rename cannot be
// done: the record then stays, and the previous directory is put back where it can be.
bool FinishInterruptedSwap(const std::string& parent, const std::string& base,
                           DirectoryError* error);

}  // namespace platform
