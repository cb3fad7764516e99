/*
 * Collects a build's inputs into one SiteInputs, holding a single folder lock from before the
 * first name lookup until after the last read. The text file is required and the tree file is
 * optional. Failures leave through platform::Fatal, so a returned value is complete.
 */
#include "site/site_inputs.h"

#include <cerrno>

#include "platform/host/fatal.h"
#include "platform/host/files.h"
#include "platform/host/folder_lock.h"
#include "platform/host/output_set.h"
#include "platform/host/whole_file.h"
#include "site/site_messages.h"

namespace {

// The name of `wanted` as the current directory holds it, "" when it holds none.
std::string FoundName(const char* wanted, const SiteRequest& request) {
  int error = 0;
  const std::string name = platform::ResolveFileName(wanted, &error);
  // An error means the lookup itself failed; a name that is merely absent comes back as "" and is
  // left to the caller.
  if (error != 0)
    platform::Fatal(InputReadText(wanted, error, true) + SiteKeptEnding(request.folder));
  return name;
}

void SayWaiting(void* context) {
  const auto* request = static_cast<const SiteRequest*>(context);
  request->waiting(platform::CurrentDirectoryName());
}

}  // namespace

SiteInputs ReadSiteInputs(const SiteRequest& request) {
  platform::FolderLock lock;
  platform::OutputError interrupted;
  // The callback context is a plain void*, hence the const_cast; SayWaiting casts it back to const
  // and does not change the request.
  if (!platform::LockSetForReading(lock, "", &interrupted,
                                   request.waiting != nullptr ? SayWaiting : nullptr,
                                   const_cast<SiteRequest*>(&request)))
    platform::Fatal(InterruptedImportText(interrupted) + SiteKeptEnding(request.folder));
  SiteInputs inputs;
  const std::string txt = FoundName(kSiteInputName, request);
  int error = 0;
  // With an empty `txt` the read is skipped and `error` stays 0, so ENOENT is passed below to get
  // the "introuvable" message.
  if (txt.empty() || !platform::ReadWholeFile(txt, &inputs.gedcom_txt, &error))
    platform::Fatal(
        InputReadText(txt.empty() ? kSiteInputName : txt, txt.empty() ? ENOENT : error, false) +
        SiteKeptEnding(request.folder));
  inputs.tree_path = FoundName(tree::kTreeFileName, request);
  if (!inputs.tree_path.empty()) {
    // A tree file that is there but unusable ends the run; an absent one just leaves `tree` as
    // constructed.
    const tree::StoreResult read = request.read_tree(inputs.tree_path, &inputs.tree);
    if (read.status != tree::StoreStatus::kOk)
      platform::Fatal(TreeFileText(inputs.tree_path, read) + SiteKeptEnding(request.folder));
  }
  platform::UnlockFolder(lock);
  return inputs;
}
