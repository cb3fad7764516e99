#pragma once
// The progress line shown on a terminal while a large file is read.
#include <cstddef>
#include <string>

// "Lecture de NAME [#########-----------]  45 %" in `width` columns at most (the name is cut
// from its left end to fit), UTF-8.
std::string ProgressLine(const std::string& name, size_t done, size_t total, size_t width);

// "Lecture de NAME : 12,3 Mo lus", for an input whose total is not known (a pipe), in `width`
// columns at most as ProgressLine.
std::string BytesReadLine(const std::string& name, size_t done, size_t width);

// The line on standard error, drawn over the previous one; erased before anything else is
// written there.
void DrawProgressLine(const std::string& line);
void EraseProgressLine();
