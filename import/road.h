#pragma once
// gedcom-import --site: the whole road from a .ged file to the web site in one command. The
// database is written into DIR, DIR/Tavinel4 is made a symbolic link to the site builder
// gedcom-site installed beside the importer, and the export step gedcom-txt installed there
// runs in DIR, handing over to the site builder, which makes DIR/site.
#include <string>

struct Road {
  std::string export_step;   // the gedcom-txt beside this program
  std::string site_builder;  // the gedcom-site beside this program
  bool link_there = false;   // DIR's next program is already the link to site_builder
};

// Before anything is imported: finds the two programs beside this one and checks that DIR
// ("" the current directory, which may not exist yet) has no next program other than the link
// to the site builder, since the export would start that one instead. 0 when the road is
// open; else the exit status (1: a program is missing or DIR cannot be read, 2: another next
// program is there, kept) with the French message in *message. Nothing is written.
int PrepareRoad(const std::string& dir, Road* road, std::string* message);

// Once the database is written: the link made where it is missing, then the export run in DIR
// as a child. Its outcome is the road's: the exit status returned, or this process ended by
// the signal that ended it. 1 with *message when the link or the start fails; the database
// stays as written.
int FollowRoad(const std::string& dir, const Road& road, std::string* message);
