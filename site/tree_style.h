#pragma once
// The one stylesheet of the site made from the tree (style.css at its top): readable on a phone
// and on paper, long names wrapping, nothing fetched from elsewhere. The pages read well without
// it too.
extern const char kTreeStyleSheet[];
