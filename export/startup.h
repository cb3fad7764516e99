#pragma once
// The program's whole top-level sequence: toolkit and mouse set-up, text mode, palette and
// border, the frame (shaded background, suite title on row 25, step name on row 1), the export,
// and the hand-over to the next program of the suite.

extern const char* const kNextProgram;  // "Tavinel4"

// Everything up to the hand-over: set-up, frame and export.
void PrepareScreenAndExport();
// 80 x 25 colour text mode (the screen cleared), palette entries 8, 6, 9 and 1 set to EGA
// colours 40, 25, 49 and 8, and border colour 49: the suite's screen.
void SelectSuiteTextMode();
// The suite's frame on a screen in text mode: the shaded background, the suite's title on row 25
// and `step_name` on row 1 in foreground step_fg, each centred between two dark shade marks.
void PaintSuiteFrame(const char* step_name, int step_fg);
// This step's frame: its name blinking on row 1.
void PaintFrame();
// Starts the next program in place of this one; does not return.
[[noreturn]] void HandOver();
// PrepareScreenAndExport, then HandOver.
[[noreturn]] void RunExportStep();
