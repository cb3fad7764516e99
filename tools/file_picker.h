#pragma once
// The file picker: a modal dialog in which the user types a file specification or walks
// drives and directories in a list, and chooses a file.
#include <string>

// specification (in and out): drive, directory and name pattern, each optional, any case,
// blanks ignored; on return, the full specification last shown in the edit field (drive,
// path, "\", pattern in 8.3 form). Returns "" when the user cancels (Escape, the close box,
// "Annuler") or when no window is free; otherwise the current directory string, a "\" unless
// it ends with one, and the chosen file's 40-column entry line with column 9 set to "."
// (C:\WORK\README  .          12  07/03/95 13:05 .A). The current drive and directory are the
// same after the call as before it.
std::string PickFile(std::string& specification, const std::string& title);

// The three options of the dialog's check boxes. They are false at program start and keep
// their state from one call of the dialog to the next.
struct FilePickerOptions {
  bool sorted = false;       // "Trié": file and directory lines sorted
  bool long_layout = false;  // "Long": whole entry lines, one a row, instead of three columns
  bool all = false;          // "Tout": hidden and system files listed too
};
FilePickerOptions& TheFilePickerOptions();
