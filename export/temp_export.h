#pragma once
// The step's work: one fixed-width line of 21 fields per person (export_line.h) written to
// GEDCOM.txt, while a progress window shows the person being processed, a counter and a bar.
#include <string>

#include "tools/progress_bar.h"  // ProgressBarLength, for the bar of the progress window

// Builds GEDCOM.txt from the database of the current directory. Expects the frame painted, the
// toolkit initialised with no window open and the mouse pointer hidden. Leaves the progress
// window on screen; every file is closed on return.
void Export();

extern const char* const kOutputFileName;  // "GEDCOM.txt"
