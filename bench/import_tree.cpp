// Benchmark: gedcom-import on generated trees of 25,000, 50,000 and 100,000 persons (about
// 400 bytes of GEDCOM each, as genealogy programs write them: names, events, notes, sources,
// change dates). Prints the file size, the wall time and the peak memory (the child's
// ru_maxrss) of each run, and the time per megabyte, to show that the cost grows linearly.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "tests/support/database_writer.h"
#include "tests/support/temp_dir.h"

namespace {

const char* const kGiven[] = {"Jean",  "Marie",  "Pierre",   "Anne",      "Jacques", "Françoise",
                              "Louis", "Hélène", "François", "Geneviève", "Nicolas", "Élise"};
const char* const kSurnames[] = {"Lefèvre", "Dubois", "Moreau", "Garnier", "Mercier", "Faure",
                                 "Bénard",  "Giraud", "Bonnet", "Lambert", "Robin",   "Dumont"};
const char* const kPlaces[] = {
    "Rouen, Seine-Maritime, Normandie, France", "Le Havre, Seine-Maritime, Normandie, France",
    "Évreux, Eure, Normandie, France", "Lyon, Rhône, Auvergne-Rhône-Alpes, France"};
const char* const kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                               "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

std::string Date(int i, int year) {
  return std::to_string(1 + i % 28) + " " + kMonths[i % 12] + " " + std::to_string(year);
}

// Couples numbered from 0: couple c is persons 2c (husband) and 2c + 1 (wife), family c; the
// husband of couple c > 0 is a child of couple (c - 1) / 2, so every family has two children.
std::string GeneratedTree(int persons) {
  const int couples = persons / 2;
  std::string s =
      "0 HEAD\n1 SOUR Generateur\n1 GEDC\n2 VERS 5.5.1\n2 FORM LINEAGE-LINKED\n"
      "1 CHAR UTF-8\n";
  s.reserve(static_cast<size_t>(persons) * 420);
  for (int p = 0; p < 2 * couples; ++p) {
    const int c = p / 2;
    const bool male = p % 2 == 0;
    const int year = 1950 - 25 * (31 - __builtin_clz(static_cast<unsigned>(c) + 1));
    const std::string id = std::to_string(p);
    s += "0 @I" + id + "@ INDI\n1 NAME " + kGiven[p % 12] + " /" + kSurnames[(p / 3) % 12] +
         "/\n2 GIVN " + kGiven[p % 12] + "\n2 SURN " + kSurnames[(p / 3) % 12] + "\n1 SEX " +
         (male ? "M" : "F") + "\n1 BIRT\n2 DATE " + Date(p, year) + "\n2 PLAC " + kPlaces[p % 4] +
         "\n1 DEAT\n2 DATE ABT " + std::to_string(year + 70) + "\n2 PLAC " + kPlaces[(p + 1) % 4] +
         "\n1 OCCU Cultivateur\n1 NOTE Fiche saisie d'après les registres paroissiaux, vue " + id +
         ",\n2 CONC  acte en marge.\n1 SOUR @S1@\n1 FAMS @F" + std::to_string(c) + "@\n";
    if (male && c > 0) s += "1 FAMC @F" + std::to_string((c - 1) / 2) + "@\n";
    s += "1 _UID " + std::to_string(1000000007LL * (p + 1)) + "\n1 CHAN\n2 DATE 2 MAR 2024\n";
  }
  for (int c = 0; c < couples; ++c) {
    s += "0 @F" + std::to_string(c) + "@ FAM\n1 HUSB @I" + std::to_string(2 * c) + "@\n1 WIFE @I" +
         std::to_string(2 * c + 1) + "@\n1 MARR\n2 DATE " + Date(c, 1900) + "\n2 PLAC " +
         kPlaces[c % 4] + "\n";
    for (int child : {2 * c + 1, 2 * c + 2})
      if (child < couples) s += "1 CHIL @I" + std::to_string(2 * child) + "@\n";
  }
  return s + "0 @S1@ SOUR\n1 TITL Registres paroissiaux\n0 TRLR\n";
}

}  // namespace

int main() {
  std::printf("gedcom-import on generated trees\n");
  std::printf("%10s %10s %10s %12s %10s\n", "persons", "MB", "seconds", "peak MB", "s per MB");
  for (int persons : {25000, 50000, 100000}) {
    testdb::TempDir dir;
    const std::string ged = GeneratedTree(persons);
    testdb::WriteBytes(dir.File("tree.ged"), ged);
    std::fflush(stdout);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
      if (chdir(dir.path.c_str()) != 0) _exit(127);
      freopen("/dev/null", "w", stdout);
      execl(GEDCOM_IMPORT_BINARY, GEDCOM_IMPORT_BINARY, "tree.ged", static_cast<char*>(nullptr));
      _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      std::printf("gedcom-import failed on %d persons\n", persons);
      return 1;
    }
    const double mb = static_cast<double>(ged.size()) / (1024.0 * 1024.0);
    std::printf("%10d %10.1f %10.2f %12.1f %10.3f\n", persons, mb, seconds,
                static_cast<double>(usage.ru_maxrss) / 1024.0, seconds / mb);
  }
  return 0;
}
