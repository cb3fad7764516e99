#pragma once
// The file picker's parts: its state, the listing, the list display and moves, the edit
// field and the event handling (file_picker*.cpp). Rows and columns count inside the dialog
// window from 1.
#include <cstdint>
#include <string>
#include <vector>

namespace picker {

// Controls: button numbers, which are also the focus values (0 is the edit field).
enum Control {
  kEditField = 0,
  kList = 1,
  kScrollBar = 2,
  kValider = 3,
  kAnnuler = 4,
  kInfos = 5,
  kSorted = 6,
  kLong = 7,
  kAll = 8,
};

constexpr int kEditFieldNumber = 1;
constexpr int kTableLines = 538;
constexpr int kFirstListRow = 5, kListRows = 12, kListLeft = 3, kListRight = 44;
constexpr int kColumnWidth = 14;  // a cell of the three-column layout
constexpr int kColumns = 3;
// Two clicks on the same line less than this apart (from the release of the first) open it.
constexpr double kDoubleClickSeconds = 0.33;

struct State {
  int window = 0;
  int focus = kEditField;
  bool editing = true;
  bool done = false;
  bool options_shown = false;

  // Listing: file lines 1..first_directory-1, directory lines, then the drive lines.
  std::vector<std::string> lines;  // 1-based
  int16_t count = 0;
  int32_t total_bytes = 0;
  int16_t first_directory = 1;
  std::string volume_label;
  // Entries that matched but did not fit in the 512 of one listing (the list is cut).
  int files_left_out = 0;
  int directories_left_out = 0;

  int16_t selection = 1;
  int cursor_row = kFirstListRow;
  int cursor_col = 1;
  int16_t top = 1;
  int16_t last_drawn = 0;  // 0: clear the list area and draw it anew
  int last_row = kFirstListRow - 1;
  int bar_length = 10;

  std::string start_directory, start_drive;
  std::string drive;          // the drive last named, for the information alert
  std::string specification;  // as last shown in the edit field
  std::string name_part;      // the 8.3 pattern
  double last_click = -1e9;   // time of day of the release of the last list click
  std::string result;
};

// ---- Listing (file_picker_listing.cpp) ----
// Rebuilds the table for the current directory and the pattern, and marks a full redraw.
void Relist(State& s);
// The information alert's lines, each introduced by "|".
std::string InformationText(const State& s);

// ---- List display and moves (file_picker_list.cpp) ----
void RedrawList(State& s);
void MoveUp(State& s);
void MoveDown(State& s);
// Moves |delta| lines up (negative) or down, one line at a time.
void MoveBy(State& s, int delta);

// ---- Edit field and specification (file_picker_edit.cpp) ----
struct SpecificationParts {
  std::string drive;      // "" or the first two characters when the text holds a ":"
  std::string directory;  // without its trailing "\" unless it is "\" alone
  std::string name;       // the 8.3 pattern
};
// Splits a typed specification: upper case, blanks removed, "." first gets "*", only "*" or
// nothing gives "*.*", the name cut to 8.3.
SpecificationParts ParseSpecification(const std::string& typed);
// The current directory string of the current drive, "" when it has none (the directory was
// removed, or its path is too long for the host).
std::string CurrentDirectoryText();
// Reads the edit field, selects its drive, enters its directory and rebuilds.
void ApplyEditField(State& s);
// specification = current directory + "\" + name part, shown in a new edit field; relists
// when it differs from old. A current directory without a path gives the drive and the name
// part ("C:*.*", which is what the list then holds) and an alert that says why.
void RebuildSpecification(State& s, const std::string& old);
void OpenEditFieldOn(const std::string& text);

// ---- Events (file_picker_events.cpp) ----
void HandleEvent(State& s, int event);
void ShowOptions(State& s);
void HideOptions(State& s);

}  // namespace picker
