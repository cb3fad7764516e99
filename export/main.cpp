// gedcom-txt: the "Création des Fichiers Temporaires" step of the site-creation suite. Reads the
// GEDCOM database of the current directory, writes GEDCOM.txt and starts Tavinel4 in its place.
// It takes no arguments and reads no settings.
#include "export/startup.h"
#include "platform/console.h"

int main() {
  platform::StartConsole();
  RunExportStep();
}
