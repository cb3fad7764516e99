// gedcom-import: the suite's earlier step. Reads a GEDCOM file and writes the four-file
// database (GEDCOM.INX, GEDCOM.DAT, GEDCOM.IFX, GEDCOM.DFT) that gedcom-txt reads.
#include <string>
#include <vector>

#include "import/run_importer.h"

int main(int argc, char** argv) {
  return RunImporter(std::vector<std::string>(argv + 1, argv + argc));
}
