/*
 * Resets the file picker's options by assigning a default-constructed FilePickerOptions.
 */
#include "tools/tools_state.h"

#include "tools/file_picker.h"

void ResetToolsState() {
  TheFilePickerOptions() = FilePickerOptions{};
}
