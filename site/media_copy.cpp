/*
 * Takes the media indices that MediaShown lists, reads each file whole and hands its bytes to the
 * sink under a name hashed from them. The outcome goes into site.media at the index the medium has
 * in the tree: a path and an image flag after a good read, a problem text otherwise. Both
 * site.media and site.privacy must be sized to the tree beforehand, since they are indexed without
 * a check.
 */
#include "site/media_copy.h"

#include <set>

#include "platform/host/user_file.h"
#include "site/media_files.h"
#include "site/page_names.h"
#include "tree/media_path.h"

namespace {

std::string ProblemText(platform::UserFileState state) {
  switch (state) {
    case platform::UserFileState::kRegular:
      return "";
    case platform::UserFileState::kMissing:
      return "introuvable";
    case platform::UserFileState::kSymbolicLink:
      return "lien symbolique, refusé";
    case platform::UserFileState::kNotRegular:
      return "pas un fichier ordinaire (dossier, périphérique, tube), refusé";
    case platform::UserFileState::kTooLarge:
      // The shift divides by 2^20, so the limit of 50u << 20 prints as 50.
      return "plus de " + std::to_string(kMediaFileLimit >> 20) + " Mo, refusé";
    case platform::UserFileState::kUnreadable:
      return "illisible";
  }
  return "";
}

}  // namespace

void CopyMedia(TreeSite& site, const MediaSink& sink) {
  std::set<std::string> written;
  for (int m : MediaShown(site)) {
    const tree::Media& media = site.tree->media[m];
    SiteMediaFile& copy = site.media[m];
    if (media.file.empty()) continue;
    const std::string source = tree::MediaFilePath(site.tree->header, media.file);
    std::string bytes;
    const platform::UserFileState state =
        source.empty() ? platform::UserFileState::kMissing
                       : platform::ReadUserFile(source, kMediaFileLimit, &bytes);
    if (state != platform::UserFileState::kRegular) {
      copy.problem = ProblemText(state);
      continue;
    }
    const MediaType type = MediaTypeOf(bytes, media.file);
    copy.path = MediaFileName(bytes, type.extension);
    copy.image = type.image;
    // A second reference with the same bytes and extension gets the same path: insert reports it
    // as present and the sink is skipped, yet both entries keep their path.
    if (written.insert(copy.path).second) sink(copy.path, bytes);
  }
}
