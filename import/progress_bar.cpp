#include "import/progress_bar.h"

std::string ProgressLine(const std::string& name, size_t done, size_t total, size_t width) {
  const int percent = total == 0 ? 100 : static_cast<int>(done * 100 / total);
  std::string tail = std::to_string(percent) + " %";
  while (tail.size() < 5) tail.insert(0, " ");
  constexpr size_t kBar = 30;
  std::string bar = "[";
  const size_t filled = total == 0 ? kBar : done * kBar / total;
  bar.append(filled, '#');
  bar.append(kBar - filled, '-');
  bar += "] ";
  const std::string label = "Lecture de ";
  const size_t fixed = label.size() + 1 + bar.size() + tail.size();
  std::string shown = name;
  if (width > fixed) {
    const size_t room = width - fixed;
    if (shown.size() > room) shown = "…" + shown.substr(shown.size() - (room > 1 ? room - 1 : 0));
  } else {
    shown.clear();
  }
  return label + shown + " " + bar + tail;
}
