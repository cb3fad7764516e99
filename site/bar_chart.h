#pragma once
// A bar chart as inline SVG, for the statistics: columns of one or more bars (a series each, told
// apart by a class and named in a legend), each bar with a <title> that a pointer and a screen
// reader give. The chart is an image whose <title> names it; the page gives its figures in a
// table beside it, its text alternative.
#include <string>
#include <vector>

struct ChartSeries {
  std::string name;       // plain text: "naissances"
  std::string css_class;  // "b0", "b1"
};

struct ChartColumn {
  std::string label;               // plain text under the column: "1850"
  std::vector<double> values;      // one per series
  std::vector<std::string> texts;  // the bars' <title>s, plain text
};

// `id` is the chart's title's id; `max_value` is the top of the scale (at least the largest
// value); `unit` follows the scale's top figure ("", " %").
std::string BarChart(const std::string& id, const std::string& title,
                     const std::vector<ChartSeries>& series,
                     const std::vector<ChartColumn>& columns, double max_value,
                     const std::string& unit);
