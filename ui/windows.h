#pragma once
// The window toolkit's windows: a fixed table of windows with frames, titles, shadows and a
// stack of open windows, drawn straight into the platform's text screen. Positions are screen
// rows and columns of a window's interior; the frame lies one cell outside it.
#include <string_view>

#include "ui/window_record.h"

// Sizes the tables and frees every window, button and edit field.
void InitWindows(int windows, int menus, int menu_items, int buttons, int edit_fields);
// The lowest free window number, or 0 when all are in use.
int NextFreeWindow();
// How many window numbers are free.
int FreeWindowCount();
// OpenWindow's four flags by name, for the calls that pass them.
constexpr bool kMovable = true, kFixedPlace = false;
constexpr bool kClosable = true, kNoCloseBox = false;
constexpr bool kResizable = true, kFixedSize = false;
constexpr bool kModal = true, kModeless = false;

// Opens window w over the given interior rectangle and makes it current, its print line on
// interior row 1. The interior is cleared in the text colours; the frame is drawn in the
// window colours with the title centred in the top border. An invalid number or a window
// already open: "Illegal function call" on the fatal path.
void OpenWindow(int w, int top, int left, int bottom, int right, int text_fg, int text_bg,
                int win_fg, int win_bg, int highlight, bool movable, bool closable, bool resizable,
                bool modal, int border_style, std::string_view title);
// Restores what the window covered and removes it from the stack; its buttons and edit fields
// go with it.
void CloseWindow(int w);
// A closable window with a frame shows its close box "[■]" on the top border, over the first
// three interior columns. True when the screen cell (row, col) is on window w's close box.
bool IsOnCloseBox(int w, int row, int col);
// The current (topmost) window, or 0.
int CurrentWindow();
// Interior width of window w (0 when it is not open).
int WindowWidth(int w);
const Window* FindWindow(int w);

// Print modes.
enum PrintMode {
  kPrintLeft = 0,     // text from interior column 1, then the next line
  kPrintCentred = 4,  // text centred on the print line, then the next line
};
// Prints on the current window's print line in its text colours (the line is cleared first)
// and moves the print line down, scrolling the interior past its last row.
void PrintInWindow(int mode, std::string_view text);
// A separator across the current window on interior row `row`, joined to the frame.
void DrawWindowSeparator(int row);

// Writes one cell given in window coordinates (row 1, column 1: the first interior cell); a cell
// outside the interior is left alone.
void PutCellInWindow(const Window& win, int row, int col, platform::Cell cell);

// Column where a text of length n starts when centred in a span starting at `left` of `width`
// columns: left + width / 2 - n / 2 (integer division), the rule used for titles and lines.
int CentredColumn(int left, int width, int n);
