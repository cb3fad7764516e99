/*
 * Turns the answers to one or two alerts into a device, a line ending and a go-on value; the line
 * feed question is put only for the printer.
 */
#include "tools/output_device.h"

#include "ui/alert.h"
#include "ui/windows.h"

int16_t ChooseOutputDevice(std::string& device, std::string& line_end, const std::string& title,
                           const std::string& tail, const std::string& head) {
  line_end = "\r\n";
  const int where = ShowAlert(kPrintCentred, "|P\x82riph\x82rique de sortie", 11, 21, 15, 60,
                              "Imprimante", "Fichier", "Annuler", title);
  if (where == 1) {
    device = "LPT1:";
    const int feed = ShowAlert(kPrintCentred, "|Retour chariot avec saut de ligne", 11, 21, 15, 60,
                               "Oui", "Non", "Annuler", title);
    if (feed == 1) return -1;
    if (feed == 2) {
      line_end = "\r";
      return -1;
    }
    // Here device is already "LPT1:", so only the return value tells of the cancel.
    return 0;
  }
  if (where == 2) {
    device = head + tail;
    return -1;
  }
  return 0;
}
