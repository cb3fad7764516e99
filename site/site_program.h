#pragma once
// gedcom-site as a program: the command line, the screen, the build and its closing lines; the
// exit status (0 made, 1 a failure with its French message, 2 a bad command line). For main, and
// for the test binaries that run it with slowed file calls.
int RunSiteBuilder(int argc, char** argv);
