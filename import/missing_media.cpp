/*
 * Lists the distinct FILE values of a tree's media that lead to nothing on the disk, using the
 * tree's header to place each one and a set to look at it once.
 */
#include "import/missing_media.h"

#include <set>

#include "platform/host/user_file.h"
#include "tree/media_path.h"

IssueList MissingMedia(const tree::FamilyTree& tree) {
  IssueList missing;
  std::set<std::string> seen;
  for (const tree::Media& media : tree.media) {
    if (media.file.empty() || !seen.insert(media.file).second) continue;
    const std::string path = tree::MediaFilePath(tree.header, media.file);
    // Any size will do here: only whether something is there counts.
    if (path.empty() || platform::LookAtUserFile(path, static_cast<size_t>(-1)) ==
                            platform::UserFileState::kMissing)
      missing.Add(0, media.file);
  }
  return missing;
}
