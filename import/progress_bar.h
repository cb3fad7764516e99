#pragma once
// The progress line shown on a terminal while a large file is read.
#include <cstddef>
#include <string>

// "Lecture de NAME [#########-----------]  45 %" in `width` columns at most (the name is cut
// from its left end to fit), UTF-8.
std::string ProgressLine(const std::string& name, size_t done, size_t total, size_t width);
