// gedcom-site: the suite's last step. Reads GEDCOM.txt of the current directory (and the tree
// file GEDCOM.sqlite when it is there) and writes the web site into site/ beside it (or the
// folder given with --out). It can be started by hand or by the export step as its next program
// (installed as Tavinel4), which gives it no arguments.
#include "site/site_program.h"

int main(int argc, char** argv) {
  return RunSiteBuilder(argc, argv);
}
