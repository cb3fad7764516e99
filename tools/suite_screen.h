#pragma once
// The suite's screen, shared by every program of the suite: the text mode with the suite's
// palette and border, and the frame (shaded background, the suite's title on row 25, the name
// of the running step on row 1). A program started by another step repaints the same frame, so
// the screen stays the suite's from one step to the next.

// 80 x 25 colour text mode (the screen cleared), palette entries 8, 6, 9 and 1 set to EGA
// colours 40, 25, 49 and 8, and border colour 49.
void SelectSuiteTextMode();
// The suite's frame on a screen in text mode: the shaded background, the suite's title on row 25
// and `step_name` on row 1 in foreground step_fg, each centred between two dark shade marks.
void PaintSuiteFrame(const char* step_name, int step_fg);
