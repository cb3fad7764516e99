#pragma once
// The documents of the site: which media references it shows (those of persons shown in full,
// of their events shown, and of families whose details are shown: never one of a person shown
// by name only), where each file lies on the user's disk, and what kind of file it is by its
// first bytes (where each lies: tree/media_path.h). Pure; media_copy.h reads and copies them.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "site/tree_site_model.h"

constexpr size_t kMediaFileLimit = 50u << 20;  // no file larger than this is copied

// The media of the tree (indices) that the pages show, in order, each once.
std::vector<int> MediaShown(const TreeSite& site);

struct MediaType {
  bool image = false;     // JPEG, PNG, GIF or WebP, by its first bytes
  std::string extension;  // ".jpg", ".png", ".gif", ".webp"; for another file its own extension
                          // when it is of a kind a browser only shows or downloads (".pdf",
                          // ".mp3", ...), else ".bin": never a page or a script of the site
};
MediaType MediaTypeOf(std::string_view bytes, const std::string& file_name);
