#pragma once
// One window as the toolkit keeps it: where its interior lies on the screen, its colours and
// flags, its frame style and title. FindWindow (windows.h) hands out a read-only view of it.
#include <string>
#include <vector>

#include "platform/terminal/screen.h"

// Frame styles.
enum BorderStyle {
  kBorderNone = 0,          // interior only
  kBorderSingleShadow = 1,  // single-line box, title in the top border, shadow (attribute 08h)
  kBorderDoubleShadow = 2,  // double-line box with shadow
  kBorderDouble = 3,        // double-line box, no shadow
  kBorderSingle = 4,        // single-line box, no shadow
};

struct Window {
  bool in_use = false;
  int top = 0, left = 0, bottom = 0, right = 0;  // interior, screen coordinates
  int text_fg = 0, text_bg = 7, win_fg = 0, win_bg = 7, highlight = 15;
  bool movable = false, closable = false, resizable = false, modal = false;
  int border_style = kBorderSingleShadow;
  std::string title;
  int print_row = 1;  // interior row of the next PrintInWindow line
  // What the window covers (frame and shadow included), restored by CloseWindow.
  int save_top = 0, save_left = 0, save_bottom = 0, save_right = 0;
  std::vector<platform::Cell> saved;
};
