#pragma once
// The step's work: one fixed-width line of 21 fields per person written to GEDCOM.txt, while a
// progress window shows the person being processed, a counter and a bar.
#include <string>

#include "tools/progress_bar.h"  // ProgressBarLength, for the bar of the progress window

// Every run of spaces becomes one space, then one leading and one trailing space go.
// The caller's variable holds the result too.
std::string CollapseAndTrim(std::string& text);

// Five-digit number text of a number field: the rightmost 5 characters of
// CollapseAndTrim("00000" + field). "12   " -> "00012".
std::string ZeroPaddedNumber(const std::string& field);

// Builds GEDCOM.txt from the database of the current directory. Expects the frame painted, the
// toolkit initialised with no window open and the mouse pointer hidden. Leaves the progress
// window on screen; every file is closed on return.
void Export();

extern const char* const kOutputFileName;  // "GEDCOM.txt"
