/*
 * Writes the four database images and the family tree file as one output set, committed only when
 * all five are written. A failed write discards the set and leaves the reason in the message.
 */
#include "import/database_files.h"

#include <string_view>
#include <vector>

#include "platform/host/error_text.h"

// The order matters: the index of a name is also its slot in the set and its place in the contents
// array.
const char* const kDatabaseFiles[4] = {"GEDCOM.INX", "GEDCOM.DAT", "GEDCOM.IFX", "GEDCOM.DFT"};

namespace {

bool Failed(const platform::OutputError& error, std::string* message) {
  *message = platform::OutputErrorText(error);
  return false;
}

}  // namespace

bool WriteDatabaseFiles(const std::string& dir, const DatabaseImages& images,
                        const tree::FamilyTree& tree, TreeFileWriter write_tree,
                        std::string* message, void (*waiting)(void*), void* context) {
  platform::OutputSet set;
  set.waiting = waiting;
  set.waiting_context = context;
  std::vector<std::string> names(kDatabaseFiles, kDatabaseFiles + 4);
  names.push_back(tree::kTreeFileName);
  platform::OutputError error;
  if (!platform::BeginOutputSet(set, dir, names, &error)) return Failed(error, message);
  const std::string* contents[4] = {&images.inx, &images.dat, &images.ifx, &images.dft};
  constexpr size_t kChunk = 1 << 16;
  for (size_t i = 0; i < 4; ++i) {
    const std::string_view bytes = *contents[i];
    // An image of 100000 bytes goes out as 65536 and then 34464, since substr stops at the end; an
    // empty one makes no write.
    for (size_t at = 0; at < bytes.size(); at += kChunk) {
      if (!platform::WriteOutput(set, i, bytes.substr(at, kChunk), &error)) {
        platform::DiscardOutputSet(set);
        return Failed(error, message);
      }
    }
  }
  // Slot 4 is the tree file's name, added after the four database names.
  const tree::StoreResult written = write_tree(platform::ReserveOutputByName(set, 4), tree);
  // The message is built before the discard because it reads the target name from the set.
  if (written.status != tree::StoreStatus::kOk) {
    *message = set.slots[4].target + " : écriture impossible (" +
               (written.detail.empty() ? "erreur de SQLite" : written.detail) + ")";
    platform::DiscardOutputSet(set);
    return false;
  }
  if (!platform::CommitOutputSet(set, &error)) return Failed(error, message);
  return true;
}
