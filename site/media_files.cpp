/*
 * Selects the media that the pages may show and classifies a file from its content. MediaShown
 * applies the privacy entry of each person, and the matching tests for events and families, so
 * those entries must be filled first. MediaTypeOf trusts only leading bytes for images and falls
 * back on the name for the rest.
 */
#include "site/media_files.h"

#include <algorithm>

#include "platform/host/ascii.h"

namespace {

bool StartsWith(std::string_view bytes, std::string_view prefix) {
  return bytes.substr(0, prefix.size()) == prefix;
}

// Kinds of files that a browser never runs as part of the site: documents, sound, video,
// archives. HTML, SVG, XML and scripts are not among them.
const char* const kPlainExtensions[] = {
    "pdf", "txt", "rtf", "odt",  "ods", "doc", "docx", "xls", "xlsx", "mp3",  "ogg", "oga",  "wav",
    "m4a", "mp4", "m4v", "webm", "avi", "mov", "mkv",  "zip", "tif",  "tiff", "bmp", "heic", "jp2"};

void AddShown(std::vector<int>& media, const std::vector<int>& refs) {
  media.insert(media.end(), refs.begin(), refs.end());
}

}  // namespace

std::vector<int> MediaShown(const TreeSite& site) {
  const tree::FamilyTree& tree = *site.tree;
  std::vector<int> media;
  for (size_t p = 0; p < tree.persons.size(); ++p) {
    // This skips the person's own media and those of their events together; the same medium can
    // still be listed through another person or a family.
    if (site.privacy[p].name_only) continue;
    AddShown(media, tree.persons[p].media);
    for (const tree::Event& e : tree.persons[p].events)
      if (EventShown(e, site.show_all)) AddShown(media, e.media);
  }
  for (size_t f = 0; f < tree.families.size(); ++f) {
    if (!FamilyDetailsShown(tree, site.privacy, static_cast<int>(f), site.show_all)) continue;
    AddShown(media, tree.families[f].media);
    for (const tree::Event& e : tree.families[f].events)
      if (EventShown(e, site.show_all)) AddShown(media, e.media);
  }
  // unique drops only neighbouring repeats, so the sort must come first: 7, 3, 7 becomes 3, 7, 7
  // and then 3, 7.
  std::sort(media.begin(), media.end());
  media.erase(std::unique(media.begin(), media.end()), media.end());
  return media;
}

MediaType MediaTypeOf(std::string_view bytes, const std::string& file_name) {
  if (StartsWith(bytes, "\xFF\xD8\xFF")) return {true, ".jpg"};
  if (StartsWith(bytes, "\x89PNG\r\n\x1A\n")) return {true, ".png"};
  if (StartsWith(bytes, "GIF87a") || StartsWith(bytes, "GIF89a")) return {true, ".gif"};
  // RIFF also opens WAV and AVI files, so the tag at offset 8 decides. The size test comes first
  // because substr throws when its start lies past the end.
  if (bytes.size() >= 12 && StartsWith(bytes, "RIFF") && bytes.substr(8, 4) == "WEBP")
    return {true, ".webp"};
  // Cutting at the last separator of either kind keeps a dot in a folder name from counting:
  // "a.b/scan" has no extension and ends as ".bin".
  const size_t slash = file_name.find_last_of("/\\");
  const std::string base = slash == std::string::npos ? file_name : file_name.substr(slash + 1);
  const size_t dot = base.rfind('.');
  const std::string extension =
      dot == std::string::npos ? "" : platform::LowerAscii(base.substr(dot + 1));
  // A name ending in ".jpg" whose bytes match no image signature also gets ".bin", as the list
  // holds no "jpg".
  for (const char* plain : kPlainExtensions)
    if (extension == plain) return {false, "." + extension};
  return {false, ".bin"};
}
