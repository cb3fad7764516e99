/*
 * Formats the two kinds of progress line and draws them on standard error. ProgressLine and
 * BytesReadLine build only the part after the name and leave the fitting of the name to Labelled.
 */
#include "import/progress_bar.h"

#include <cstdio>

namespace {

// "Lecture de " + name + " " + tail in `width` columns: the name cut from its left end, or left
// out when there is no room for it.
std::string Labelled(const std::string& name, const std::string& tail, size_t width) {
  const std::string label = "Lecture de ";
  const size_t fixed = label.size() + 1 + tail.size();
  std::string shown = name;
  if (width > fixed) {
    const size_t room = width - fixed;
    // One place of the room goes to the ellipsis, and the end of the name is kept.
    if (shown.size() > room) shown = "…" + shown.substr(shown.size() - (room > 1 ? room - 1 : 0));
  } else {
    shown.clear();
  }
  return label + shown + " " + tail;
}

}  // namespace

std::string ProgressLine(const std::string& name, size_t done, size_t total, size_t width) {
  // An empty input counts as finished, which also avoids dividing by zero.
  const int percent = total == 0 ? 100 : static_cast<int>(done * 100 / total);
  std::string tail = std::to_string(percent) + " %";
  while (tail.size() < 5) tail.insert(0, " ");
  constexpr size_t kBar = 30;
  std::string bar = "[";
  const size_t filled = total == 0 ? kBar : done * kBar / total;
  bar.append(filled, '#');
  bar.append(kBar - filled, '-');
  bar += "] ";
  return Labelled(name, bar + tail, width);
}

std::string BytesReadLine(const std::string& name, size_t done, size_t width) {
  // Whole megabytes and the remainder are scaled apart: 1572864 bytes give 10 + 5 = 15 tenths,
  // shown as "1,5".
  const size_t tenths = done / (1 << 20) * 10 + done % (1 << 20) * 10 / (1 << 20);
  return Labelled(
      name, ": " + std::to_string(tenths / 10) + "," + std::to_string(tenths % 10) + " Mo lus",
      width);
}

void DrawProgressLine(const std::string& line) {
  // The escape sequence clears what a longer previous line left to the right.
  const std::string drawn = "\r" + line + "\x1b[K";
  std::fputs(drawn.c_str(), stderr);
  std::fflush(stderr);
}

void EraseProgressLine() {
  std::fputs("\r\x1b[K", stderr);
  std::fflush(stderr);
}
