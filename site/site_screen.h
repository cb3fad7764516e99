#pragma once
// The site builder on the suite's screen: the frame with "Création du site" on row 1 and a
// progress window like the export's, counting the persons. The only part of the program that
// draws; without a terminal it draws in memory only.
#include <string>

// The frame and the empty progress window, which says what is read: GEDCOM.txt, or the tree file
// when `from_tree`. Painted before the terminal session starts, so that its first frame already
// shows them: the previous step's screen stays and row 1 changes.
void PaintSiteScreen(bool from_tree);
// For a terminal with no room below the screen for the closing lines (exactly 80 x 25): the
// upper part of the progress window tells instead that the site was made, what it holds
// (`counts`), where its home page is (`index_path`), when not empty where the privacy report is
// (`report`), and where the previous site stayed and why when it could not be removed whole
// (`previous_left`, `left_because`). Texts in UTF-8; a text too long for the window keeps its
// end.
void ShowSiteMade(const std::string& counts, const std::string& index_path,
                  const std::string& report, const std::string& previous_left,
                  const std::string& left_because);
// On a terminal, the upper part of the progress window says that another program of the suite
// writes in `folder` (UTF-8) and that the build waits for it; the next person's progress puts
// the window's running text back. Without a terminal nothing is said.
void ShowFolderBusy(const std::string& folder);
// ShowPersonProgress (tools/progress_window.h), after a wait that ShowFolderBusy told of.
void ShowSiteProgress(long i, long n, const std::string& name);
// Draws the last state and gives the terminal back, the screen left as it is.
void EndSiteScreen();
