#pragma once
// What went wrong with a directory written as a whole (directory_output.h): the kind of failure,
// the folder or file it is about, and the system's error number, for the program to say in its
// own words.
#include <string>

namespace platform {

enum class DirectoryProblem {
  kNone,
  kNoName,         // the target's name is empty, "." or ".."
  kRootFolder,     // the target is the root folder
  kPathTooLong,    // the target's path does not fit kMaxDirectoryPath
  kNoParent,       // the folder that would hold the target is missing (path: that folder)
  kNotAFolder,     // something other than a folder stands under the target's name
  kNotOurs,        // the target holds files and no marker: this program did not write it
  kForeignEntry,   // the previous directory holds something this program does not write and
                   // would not remove (path): a folder without the marker, one too deep, a
                   // device, a FIFO, a socket
  kCannotRemove,   // path cannot be removed from `folder` (or moved out of it): code EACCES or
                   // EROFS where the folder does not let its entries go, EPERM where the folder
                   // has the sticky bit and path belongs to another user
  kCannotRead,     // the folder `path` cannot be read
  kCannotCreate,   // path (the new directory, one of its folders or files) cannot be made
  kCannotWrite,    // path cannot be written (code: ENOSPC, EFBIG, EIO, ...)
  kCannotSync,     // the new directory cannot be flushed to disk
  kCannotReplace,  // the new directory cannot take the target's place (path: the target)
  kBadFileName,    // a file name that is not a plain relative path, or one written twice
};

struct DirectoryError {
  DirectoryProblem problem = DirectoryProblem::kNone;
  std::string path;    // the folder or file it is about
  std::string folder;  // kCannotRemove: the folder that holds path
  int code = 0;        // the system's error number; 0 where the system gave none
};

}  // namespace platform
