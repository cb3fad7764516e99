// gedcom-site refusing to build, as a user meets it: each cause gives its French message on
// standard error, naming the file or folder and the cause, exit status 1 (2 for a bad command
// line), nothing on standard output, and the folder exactly as it was: the previous site, its
// report, no half-written folder, nothing hidden left beside it. The program runs as a user whom
// permissions bind (nobody when the tests run as root), so that the cases of a folder the user
// may not write are real.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/database_writer.h"
#include "tests/support/lefebvre_tree.h"
#include "tests/support/other_user.h"
#include "tests/support/site_run.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tree_site.h"
#include "tree/tree_store.h"

namespace {

const std::string kSampleLines = GEDCOM_SOURCE_DIR "/examples/famille-GEDCOM.txt";

// `expected` with DIR for the test's folder and <ANY> for a part that may be anything (an entry
// of a folder, as the system lists them).
bool Matches(std::string expected, const std::string& actual, const std::string& dir) {
  for (size_t at; (at = expected.find("DIR")) != std::string::npos;) expected.replace(at, 3, dir);
  std::vector<std::string> parts;
  for (size_t start = 0;;) {
    const size_t any = expected.find("<ANY>", start);
    parts.push_back(expected.substr(start, any - start));
    if (any == std::string::npos) break;
    start = any + 5;
  }
  if (parts.size() == 1) return actual == expected;
  const std::string& last = parts.back();
  if (actual.rfind(parts[0], 0) != 0 || actual.size() < parts[0].size() + last.size() ||
      actual.compare(actual.size() - last.size(), last.size(), last) != 0)
    return false;
  size_t at = parts[0].size();
  for (size_t i = 1; i + 1 < parts.size(); ++i) {
    at = actual.find(parts[i], at);
    if (at == std::string::npos) return false;
    at += parts[i].size();
  }
  return at <= actual.size() - last.size();
}

struct Refusal {
  const char* what;
  std::function<void(const std::string& dir)> prepare;  // after the first site is built
  std::string args;
  std::string err;
  int status = 1;
  std::string before = "";  // shell words before the program ("ulimit -f 1;")
};

struct SiteRefusals : ::testing::Test {
  void SetUp() override {
    if (!testuser::ProgramUserIsBoundByPermissions())
      GTEST_SKIP() << testuser::WhyNotBoundByPermissions();
  }

  // Each case in a folder of its own where the program's user built a site first; `with_tree`
  // writes the tree file beside GEDCOM.txt (a site of folders).
  void Check(const Refusal& c, bool with_tree) {
    SCOPED_TRACE(c.what);
    testdb::TempDir dir;
    const std::string where = std::filesystem::canonical(dir.path).string();
    if (with_tree) {
      ASSERT_EQ(tree::WriteTreeFile(dir.File(tree::kTreeFileName), family.b.tree).status,
                tree::StoreStatus::kOk);
      testdb::WriteBytes(dir.File("GEDCOM.txt"), testtree::GedcomTxtFor(family.b.tree));
    } else {
      testdb::WriteBytes(dir.File("GEDCOM.txt"), testdb::ReadBytes(kSampleLines));
    }
    testuser::GiveToProgramUser(dir.path);
    const std::string as_user = testuser::AsProgramUser();
    ASSERT_EQ(testsite::RunSiteProgram(dir.path, "", as_user).status, 0);
    c.prepare(dir.path);
    const auto before = testsite::EverythingUnder(dir.path);
    const testsite::ProgramRun run =
        testsite::RunSiteProgram(dir.path, c.args, c.before + " " + as_user);
    EXPECT_EQ(run.status, c.status);
    EXPECT_TRUE(Matches(c.err, run.err, where)) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(testsite::EverythingUnder(dir.path) == before)
        << "the folder changed: something half-written or left";
    std::filesystem::permissions(dir.path, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add);
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir.path))
      if (e.is_directory() && !e.is_symlink()) ::chmod(e.path().c_str(), 0755);
  }

  testtree::LefebvreTree family;
};

// What the site is made from, and where it goes.
TEST_F(SiteRefusals, EachCauseHasItsFrenchMessageAndNothingIsWritten) {
  const Refusal cases[] = {
      {"no GEDCOM.txt", [](const std::string& d) { std::remove((d + "/GEDCOM.txt").c_str()); }, "",
       "GEDCOM.txt est introuvable dans DIR : l'export (gedcom-txt) l'écrit avant de lancer le "
       "site ; le site précédent est conservé.\n"},
      {"a bad line of GEDCOM.txt",
       [](const std::string& d) {
         testdb::WriteBytes(d + "/GEDCOM.txt",
                            testdb::ReadBytes(d + "/GEDCOM.txt") + std::string(5, ' ') + "\r\n");
       },
       "",
       "GEDCOM.txt est mal formé, ligne 33 : 5 caractères avant CR LF au lieu de 972 ; le site "
       "précédent est conservé.\n"},
      {"GEDCOM.txt a folder",
       [](const std::string& d) {
         std::remove((d + "/GEDCOM.txt").c_str());
         ::mkdir((d + "/GEDCOM.txt").c_str(), 0755);
       },
       "",
       "GEDCOM.txt ne peut pas être lu (c'est un répertoire) ; le site précédent est conservé.\n"},
      {"--out at a folder that is not ours",
       [](const std::string& d) {
         ::mkdir((d + "/mine").c_str(), 0755);
         testdb::WriteBytes(d + "/mine/notes.txt", "à garder");
       },
       "--out mine",
       "Le dossier DIR/mine contient déjà des fichiers que gedcom-site n'a pas écrits (il n'a "
       "pas de fichier .gedcom-site) : il est laissé tel quel ; choisissez un autre dossier avec "
       "--out.\n"},
      {"--out at a file", [](const std::string&) {}, "--out GEDCOM.txt",
       "DIR/GEDCOM.txt existe et n'est pas un dossier : il est laissé tel quel ; choisissez un "
       "autre dossier avec --out.\n"},
      {"--out in a folder that does not exist", [](const std::string&) {}, "--out absent/site",
       "Le site DIR/absent/site ne peut pas être créé : le dossier DIR/absent n'existe pas.\n"},
      {"--out at the root folder", [](const std::string&) {}, "--out /",
       "Le site ne peut pas remplacer la racine du système (/) ; choisissez un autre dossier "
       "avec --out.\n"},
      {"a full disk (the session's file size limit)", [](const std::string&) {}, "--out neuf",
       "DIR/neuf/<ANY> : écriture impossible (taille limite des fichiers atteinte).\n", 1,
       "ulimit -f 1;"},
      {"the same, a previous site kept",
       [](const std::string& d) {
         // Other lines: the pages are written, not linked from the previous site.
         const std::string lines = testdb::ReadBytes(d + "/GEDCOM.txt");
         testdb::WriteBytes(d + "/GEDCOM.txt", lines.substr(0, lines.size() - 974));
       },
       "",
       "DIR/site/<ANY> : écriture impossible (taille limite des fichiers atteinte) ; le site "
       "précédent est conservé.\n",
       1, "ulimit -f 1;"},
      {"a folder that cannot take files", [](const std::string& d) { ::chmod(d.c_str(), 0555); },
       "--out neuf", "Le dossier DIR n'accepte pas le nouveau site DIR/neuf (accès refusé).\n"},
      {"an unknown option", [](const std::string&) {}, "--partout",
       "gedcom-site : argument inconnu : --partout\n<ANY>", 2},
  };
  for (const Refusal& c : cases) Check(c, false);
}

// The previous site must go whole once the new one is in place: where this user could not remove
// it (a folder of it they may not write, the sticky bit's rule on a folder of another user's), or
// it holds what this program did not write, it is refused before anything is written, with the
// folder and the cause; never left behind under a hidden name.
TEST_F(SiteRefusals, APreviousSiteThatCannotBeRemovedWholeIsRefusedBeforeAnythingIsWritten) {
  // A folder of the site's persons, as the system lists them.
  auto persons_folder = [](const std::string& d) {
    for (const auto& e : std::filesystem::directory_iterator(d + "/site/personnes"))
      if (e.is_directory()) return e.path().string();
    return std::string();
  };
  const char kKept[] = " ; le site précédent est conservé.\n";
  const Refusal cases[] = {
      {"the site's own folder not writable",
       [](const std::string& d) { ::chmod((d + "/site").c_str(), 0555); }, "",
       std::string("Le site précédent DIR/site ne pourrait pas être supprimé une fois remplacé : "
                   "le dossier DIR/site ne vous permet pas d'en retirer DIR/site/<ANY> (accès "
                   "refusé : il vous faut le droit d'écriture sur ce dossier)") +
           kKept},
      {"a folder inside the site not writable",
       [&](const std::string& d) { ::chmod(persons_folder(d).c_str(), 0555); }, "",
       std::string("Le site précédent DIR/site ne pourrait pas être supprimé une fois remplacé : "
                   "le dossier DIR/site/personnes/<ANY> ne vous permet pas d'en retirer "
                   "DIR/site/personnes/<ANY> (accès refusé : il vous faut le droit d'écriture "
                   "sur ce dossier)") +
           kKept},
      {"a folder someone added to the site",
       [](const std::string& d) {
         ::mkdir((d + "/site/photos").c_str(), 0755);
         testdb::WriteBytes(d + "/site/photos/a.jpg", "jpeg");
         testuser::GiveToProgramUser(d + "/site/photos");
       },
       "",
       std::string("Le site précédent DIR/site ne peut pas être remplacé : il contient "
                   "DIR/site/photos, que gedcom-site n'a pas écrit et ne supprime pas ; "
                   "retirez-le du site ou choisissez un autre dossier avec --out") +
           kKept},
  };
  for (const Refusal& c : cases) Check(c, true);

  if (!testuser::FixturesCanBelongToAnotherUser()) {
    GTEST_SKIP() << "the sticky bit's cases need files of another user: run the tests as root "
                    "(the program then runs as nobody)";
  }
  const Refusal sticky[] = {
      {"a sticky folder holding the site, the site another user's",
       [](const std::string& d) {
         (void)!::chown(d.c_str(), 0, 0);
         ::chmod(d.c_str(), 01777);
         for (const auto& e : std::filesystem::recursive_directory_iterator(d + "/site"))
           (void)!::lchown(e.path().c_str(), 0, 0);
         (void)!::chown((d + "/site").c_str(), 0, 0);
       },
       "",
       std::string("Le site précédent DIR/site ne pourrait pas être supprimé une fois remplacé : "
                   "DIR/site appartient à un autre utilisateur, et le dossier DIR ne laisse "
                   "déplacer ou supprimer ce qu'il contient qu'à son propriétaire (bit « sticky "
                   "») : accès refusé") +
           kKept},
      {"a sticky folder in the site holding another user's pages",
       [&](const std::string& d) {
         const std::string folder = persons_folder(d);
         (void)!::chown(folder.c_str(), 0, 0);
         ::chmod(folder.c_str(), 01777);
         for (const auto& e : std::filesystem::directory_iterator(folder))
           (void)!::lchown(e.path().c_str(), 0, 0);
       },
       "",
       std::string("Le site précédent DIR/site ne pourrait pas être supprimé une fois remplacé : "
                   "DIR/site/personnes/<ANY> appartient à un autre utilisateur, et le dossier "
                   "DIR/site/personnes/<ANY> ne laisse déplacer ou supprimer ce qu'il contient "
                   "qu'à son propriétaire (bit « sticky ») : accès refusé") +
           kKept},
  };
  for (const Refusal& c : sticky) Check(c, true);
}

}  // namespace
