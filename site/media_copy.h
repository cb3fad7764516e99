#pragma once
// The files of the media the site shows, read from the user's disk and handed to the site's
// folder under names from a hash of their bytes (page_names.h: MediaFileName). A file that
// cannot be copied (missing, a symbolic link, not a regular file, larger than kMediaFileLimit,
// unreadable) is left out: the pages show nothing of it, and the reason is kept for the
// privacy report. Nothing but the files of the media references is read.
#include <functional>
#include <string>
#include <string_view>

#include "site/tree_site_model.h"

using MediaSink = std::function<void(const std::string& path, std::string_view bytes)>;

// Fills site.media for every media shown, one file in memory at a time; each distinct file is
// handed to `sink` once.
void CopyMedia(TreeSite& site, const MediaSink& sink);
