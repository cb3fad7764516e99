#pragma once
// The program's whole top-level sequence: toolkit and mouse set-up, text mode, palette and
// border, the frame (shaded background, suite title on row 25, step name on row 1), the export,
// and the hand-over to the next program of the suite.

extern const char* const kNextProgram;  // "Tavinel4"

// Everything up to the hand-over: set-up, frame and export.
void PrepareScreenAndExport();
// This step's frame: its name blinking on row 1.
void PaintFrame();
// Starts the next program in place of this one; does not return.
[[noreturn]] void HandOver();
// PrepareScreenAndExport, then HandOver.
[[noreturn]] void RunExportStep();
