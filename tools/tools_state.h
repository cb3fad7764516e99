#pragma once
// The tools library's process-wide state put back as at program start, for tests: the file
// picker's three options off.
void ResetToolsState();
