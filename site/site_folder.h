#pragma once
// The site's folder written whole through the platform's directory output
// (platform/host/directory_output.h), with the site's French messages: the folder that holds the
// site is locked for the whole build (a second build of it waits), a site that cannot be replaced
// or removed whole afterwards is refused before anything is written, and any failure ends the
// run on the fatal path with the previous site as it was.
#include <string>
#include <string_view>

#include "platform/host/directory_output.h"
#include "site/build_site.h"

// The folder that holds the site's folder `site` (an absolute path).
std::string FolderHoldingSite(const std::string& site);

// What a build killed outright left beside the site (its swap half-done, its folders) is
// finished and cleared before anything else, so that a build that fails on its input still
// gives the site back. Whatever fails here is left to OpenSiteFolder to say.
void FinishKilledBuild(const SiteRequest& request);

// Takes the lock, finishes what a killed build left, checks the previous site and makes the new
// folder beside it (CreateDirectoryOutput).
void OpenSiteFolder(platform::DirectoryOutput& out, const SiteRequest& request);

// One file of the site (WriteDirectoryFile).
void WriteSiteFile(platform::DirectoryOutput& out, const SiteRequest& request,
                   const std::string& name, std::string_view bytes);
// The fatal report of a file of the site that could not be written.
[[noreturn]] void FatalForSiteFile(platform::DirectoryOutput& out, const SiteRequest& request,
                                   const platform::DirectoryError& error);

// Puts the new site in place (CommitDirectoryOutput); summary->folder is the site's folder, and
// previous_left and left_because say what stayed of the previous one when it could not be
// removed whole after all.
void PutSiteInPlace(platform::DirectoryOutput& out, const SiteRequest& request,
                    SiteSummary* summary);
