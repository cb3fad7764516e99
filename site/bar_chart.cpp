/*
 * Builds the chart as one growing string, in SVG's painting order: the scale, the legend, then
 * column after column its bars and its label. The width follows from the number of series and
 * columns, while the plot's height is fixed and one scale serves the whole chart. Texts pass
 * through EscapeHtml; the id and the class names go into attributes as given, so callers must pass
 * plain identifiers.
 */
#include "site/bar_chart.h"

#include <algorithm>
#include <cmath>

#include "site/html_escape.h"
#include "site/svg_number.h"

namespace {

// In SVG units, with y growing downwards: the scale's top is at y = 30 and its zero at y = 210.
constexpr double kPlotTop = 30, kPlotHeight = 180, kLeft = 48, kBar = 9, kGap = 6;

}  // namespace

std::string BarChart(const std::string& id, const std::string& title,
                     const std::vector<ChartSeries>& series,
                     const std::vector<ChartColumn>& columns, double max_value,
                     const std::string& unit) {
  // Two series make a column 9 * 2 + 6 = 24 units wide.
  const double column_width = kBar * static_cast<double>(series.size()) + kGap;
  // Three columns of one series would need 48 + 45 + 10 = 103 units; the floor of 248 applies
  // instead.
  const double width =
      std::max(kLeft + column_width * static_cast<double>(columns.size()) + 10, kLeft + 200);
  const double height = kPlotTop + kPlotHeight + 48;
  // At least 1, so that a chart whose values are all zero does not divide by zero below.
  const double top = std::max(max_value, 1.0);
  const double base = kPlotTop + kPlotHeight;
  std::string svg = "<svg class=\"graphique\" viewBox=\"0 0 " + SvgNumber(width, 0) + " " +
                    SvgNumber(height, 0) + "\" role=\"img\" aria-labelledby=\"" + id +
                    "\">\n<title id=\"" + id + "\">" + EscapeHtml(title) + "</title>\n";
  // The scale: its top and zero.
  svg += "<line class=\"axe\" x1=\"" + SvgNumber(kLeft - 4) + "\" y1=\"" + SvgNumber(base) +
         "\" x2=\"" + SvgNumber(width - 4) + "\" y2=\"" + SvgNumber(base) + "\"></line>\n";
  svg += "<line class=\"repere\" x1=\"" + SvgNumber(kLeft - 4) + "\" y1=\"" + SvgNumber(kPlotTop) +
         "\" x2=\"" + SvgNumber(width - 4) + "\" y2=\"" + SvgNumber(kPlotTop) + "\"></line>\n";
  svg += "<text class=\"echelle\" x=\"" + SvgNumber(kLeft - 8) + "\" y=\"" +
         SvgNumber(kPlotTop + 4) + "\">" + EscapeHtml(SvgNumber(top, 0) + unit) +
         "</text>\n<text class=\"echelle\" x=\"" + SvgNumber(kLeft - 8) + "\" y=\"" +
         SvgNumber(base + 4) + "\">0</text>\n";
  // The legend.
  for (size_t k = 0; k < series.size(); ++k) {
    // Legend entries stand 130 units apart whatever the length of their names.
    const double x = kLeft + 130 * static_cast<double>(k);
    svg += "<rect class=\"" + series[k].css_class + "\" x=\"" + SvgNumber(x) +
           "\" y=\"6\" width=\"12\" height=\"12\"></rect><text class=\"legende\" x=\"" +
           SvgNumber(x + 16) + "\" y=\"16\">" + EscapeHtml(series[k].name) + "</text>\n";
  }
  // Labels under every column where they fit, at most one in five where they do not.
  const size_t label_step = columns.size() * 28 > width ? 5 : 1;
  for (size_t c = 0; c < columns.size(); ++c) {
    const double x = kLeft + column_width * static_cast<double>(c);
    // Stops at the shorter of the two lists, so a column with missing values just has fewer bars.
    for (size_t k = 0; k < series.size() && k < columns[c].values.size(); ++k) {
      // A negative value becomes a bar of no height. With a top of 90, a value of 45 is 180 * 45 /
      // 90 = 90 units high.
      const double h = kPlotHeight * std::max(0.0, columns[c].values[k]) / top;
      svg += "<rect class=\"" + series[k].css_class + "\" x=\"" +
             SvgNumber(x + kBar * static_cast<double>(k)) + "\" y=\"" + SvgNumber(base - h) +
             "\" width=\"" + SvgNumber(kBar - 1) + "\" height=\"" + SvgNumber(h) + "\"><title>" +
             EscapeHtml(k < columns[c].texts.size() ? columns[c].texts[k] : "") +
             "</title></rect>\n";
    }
    // Thirty columns of one series are 508 units wide but would need 840 for their labels, so
    // columns 0, 5, 10, ... are labelled.
    if (c % label_step == 0) {
      // The label turns about its own anchor point, so the same pair is given as position and as
      // centre of rotation.
      const double lx = x + column_width / 2, ly = base + 10;
      svg += "<text class=\"etiquette\" x=\"" + SvgNumber(lx) + "\" y=\"" + SvgNumber(ly) +
             "\" transform=\"rotate(-60 " + SvgNumber(lx) + " " + SvgNumber(ly) + ")\">" +
             EscapeHtml(columns[c].label) + "</text>\n";
    }
  }
  return svg + "</svg>\n";
}
