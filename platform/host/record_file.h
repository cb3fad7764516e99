#pragma once
// The small records that say what a writer is doing (an output set's commit, a directory's
// swap: output_set.h, directory_output.h), written whole so that a reader finds either no
// record or a whole one, and read back by whoever comes next.
#include <string>

namespace platform {

// Writes `text` into `fd` (a new temporary at `temporary`, beside `record`), flushes it, and
// renames it to `record` (over an earlier one), then flushes the folder. The temporary is gone
// either way. Only the rename and the folder's flush go through the file-call seam
// (file_calls.h: a test slows them as steps); the failures that tests inject into writes, syncs
// and closes are about the files. False with *error (errno) on failure.
bool PlaceRecordFile(int fd, const std::string& temporary, const std::string& record,
                     const std::string& text, int* error);

// The same with a temporary of its own ("<record>.XXXXXX"), which a kill part-way leaves for the
// next writer's removal of leftovers (leftovers.h).
bool WriteRecordFile(const std::string& record, const std::string& text, int* error);

// Flushes the folder `dir` ("" is the current one): its entries, so that the renames done in it
// last. Through the file-call seam, as a step; a failure loses nothing written and is passed over.
void SyncFolder(const std::string& dir);

// The text of a record: a regular file (not followed through a symbolic link, never waited on)
// of at most 64 KiB. False for anything else.
bool ReadRecordFile(const std::string& path, std::string* text);

}  // namespace platform
