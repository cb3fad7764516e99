// gedcom-import --site: from a .ged file to the web site in one command, through the real
// programs, without a terminal and in one (tmux); what stops the road, and what it leaves.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/import/import_runs.h"
#include "tests/support/database_writer.h"
#include "tests/support/next_program.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tmux_session.h"

namespace {

namespace fs = std::filesystem;
using testimport::Import;
using testimport::kSample;
using testimport::ProgramRun;
using testtmux::ShellQuote;

const char* const kDatabase[] = {"GEDCOM.INX", "GEDCOM.DAT", "GEDCOM.IFX", "GEDCOM.DFT"};

std::string Golden() {
  return testdb::ReadBytes(GEDCOM_SOURCE_DIR "/tests/import/data/famille-GEDCOM.txt");
}

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The importer copied into a folder of its own, with the suite's other programs beside it as
// the test wants them: how it finds them is by its own place, never by PATH.
struct Suite {
  testdb::TempDir folder;
  std::string importer = folder.File("gedcom-import");
  Suite() { fs::copy_file(GEDCOM_IMPORT_BINARY, importer); }
  void Link(const std::string& name, const std::string& to) const {
    fs::create_symlink(to, folder.File(name));
  }
  void Script(const std::string& name, const std::string& body) const {
    testdb::WriteBytes(folder.File(name), "#!/bin/sh\n" + body + "\n");
    ::chmod(folder.File(name).c_str(), 0755);
  }
};

TEST(ImportRoad, TheSampleBecomesASiteInOneCommand) {
  testdb::TempDir dir;
  const ProgramRun run = Import(dir.path, {"--site", kSample, "arbre/famille"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const std::string place = fs::canonical(dir.File("arbre/famille")).string();
  // The importer's report, then the site builder's line, once, last.
  EXPECT_NE(
      run.out.find("Base écrite dans arbre/famille : GEDCOM.INX, GEDCOM.DAT, GEDCOM.IFX, "
                   "GEDCOM.DFT\nArbre écrit dans GEDCOM.sqlite : 37 personnes, 16 familles, "
                   "82 événements, 4 notes, 1 source\nSite créé : " +
                   place +
                   "/site/index.html (37 personnes, 16 familles, 3 montrées par leur nom seul)\n"),
      std::string::npos)
      << run.out;
  EXPECT_EQ(Count(run.out, "Site créé"), 1u) << run.out;
  // Last, where the privacy report is: the user reads it before publishing.
  EXPECT_TRUE(
      run.out.ends_with("/site/index.html (37 personnes, 16 familles, 3 montrées par leur "
                        "nom seul)\nConfidentialité : " +
                        place + "/site-confidentialite.txt (à relire avant de publier le site)\n"))
      << run.out;
  EXPECT_EQ(run.out.rfind("Fichier lu : " + kSample, 0), 0u);

  EXPECT_TRUE(fs::is_symlink(dir.File("arbre/famille/Tavinel4")));
  EXPECT_TRUE(fs::equivalent(dir.File("arbre/famille/Tavinel4"), GEDCOM_SITE_BINARY));
  EXPECT_TRUE(testdb::ReadBytes(dir.File("arbre/famille/GEDCOM.txt")) == Golden())
      << "GEDCOM.txt differs from tests/import/data/famille-GEDCOM.txt";
  EXPECT_TRUE(fs::is_regular_file(dir.File("arbre/famille/site/index.html")));

  // Again, from inside DIR: the link that is the right one is kept as it is.
  struct stat link_before {};
  ASSERT_EQ(::lstat(dir.File("arbre/famille/Tavinel4").c_str(), &link_before), 0);
  const ProgramRun again = Import(dir.File("arbre/famille"), {"--site", kSample});
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_NE(again.out.find("Base écrite dans le répertoire courant"), std::string::npos);
  EXPECT_EQ(Count(again.out, "Site créé : " + place + "/site/index.html"), 1u) << again.out;
  struct stat link_after {};
  ASSERT_EQ(::lstat(dir.File("arbre/famille/Tavinel4").c_str(), &link_after), 0);
  EXPECT_EQ(link_after.st_ino, link_before.st_ino);
  EXPECT_EQ(testdb::EntriesOf(dir.File("arbre/famille")),
            (std::vector<std::string>{".site-confidentialite.etat", "GEDCOM.DAT", "GEDCOM.DFT",
                                      "GEDCOM.IFX", "GEDCOM.INX", "GEDCOM.sqlite", "GEDCOM.txt",
                                      "Tavinel4", "site", "site-confidentialite.txt"}));

  // With --root: person 1 of the export, and so of the site, is the one named.
  const ProgramRun rooted = Import(dir.path, {"--root", "@I5@", "--site", kSample, "autre"});
  ASSERT_EQ(rooted.status, 0) << rooted.err;
  EXPECT_NE(testdb::ReadBytes(dir.File("autre/GEDCOM.txt")).substr(0, 972).find("MOREAU"),
            std::string::npos);
  EXPECT_TRUE(fs::is_regular_file(dir.File("autre/site/index.html")));
}

// Another next program in DIR (the export would start it instead of the site builder): it is
// kept, nothing is imported or run, and the message says why.
TEST(ImportRoad, AnotherNextProgramIsKeptAndNothingRuns) {
  struct Case {
    const char* what;
    std::string name;
    void (*put)(const std::string& path);
  };
  auto script = [](const std::string& path) {
    testdb::InstallNextProgram(fs::path(path).parent_path(), fs::path(path).filename());
  };
  const std::vector<Case> cases = {
      {"a program of its own", "Tavinel4", script},
      {"in another letter case", "tavinel4", script},
      {"a DOS program", "TAVINEL4.EXE", script},
      {"a link to another program", "Tavinel4",
       [](const std::string& path) { fs::create_symlink("/bin/true", path); }},
      {"a link to nothing", "Tavinel4",
       [](const std::string& path) { fs::create_symlink("absent", path); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testdb::TempDir dir;
    ASSERT_EQ(mkdir(dir.File("arbre").c_str(), 0755), 0);
    c.put(dir.File("arbre/" + c.name));
    const ProgramRun run = Import(dir.path, {"--site", kSample, "arbre"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind("gedcom-import : arbre/" + c.name +
                                " est déjà là, et ce n'est pas le lien vers le constructeur de "
                                "site ",
                            0),
              0u)
        << run.err;
    EXPECT_NE(run.err.find("Il est gardé, et rien n'est fait ; pour --site, retirez-le de "
                           "arbre.\n"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(testdb::EntriesOf(dir.File("arbre")), std::vector<std::string>{c.name});
  }
}

// A step that fails stops the road with its own message and exit status; what the steps before
// it wrote is whole, and nothing after it is done.
TEST(ImportRoad, AStepThatFailsStopsTheRoadWithItsMessageAndStatus) {
  testdb::TempDir reference;
  ASSERT_EQ(Import(reference.path, {kSample}).status, 0);
  struct Case {
    const char* what;
    void (*prepare)(const testdb::TempDir& dir);
    std::vector<std::string> args;
    int status;
    std::string message;               // the beginning of standard error
    std::vector<std::string> entries;  // of DIR afterwards ("arbre"), empty when absent
    bool database_written;
  };
  auto nothing = [](const testdb::TempDir&) {};
  const std::vector<Case> cases = {
      {"a file that is not GEDCOM",
       [](const testdb::TempDir& dir) { testdb::WriteBytes(dir.File("photo.jpg"), "\xFF\xD8"); },
       {"--site", "photo.jpg", "arbre"},
       1,
       "gedcom-import : photo.jpg n'est pas un fichier GEDCOM",
       {},
       false},
      {"a directory that cannot be made",
       nothing,
       {"--site", kSample, "/proc/arbre"},
       1,
       "gedcom-import : base non écrite dans /proc/arbre : /proc/arbre : création impossible",
       {},
       false},
      {"the export cannot write GEDCOM.txt",
       [](const testdb::TempDir& dir) {
         ASSERT_EQ(mkdir(dir.File("arbre").c_str(), 0755), 0);
         ASSERT_EQ(mkdir(dir.File("arbre/GEDCOM.txt").c_str(), 0755), 0);
       },
       {"--site", kSample, "arbre"},
       1,
       "Path/File access error: cannot replace GEDCOM.txt: Is a directory\n",
       {"GEDCOM.DAT", "GEDCOM.DFT", "GEDCOM.IFX", "GEDCOM.INX", "GEDCOM.sqlite", "GEDCOM.txt",
        "Tavinel4"},
       true},
      {"the site builder will not replace a folder of the user's",
       [](const testdb::TempDir& dir) {
         ASSERT_EQ(mkdir(dir.File("arbre").c_str(), 0755), 0);
         ASSERT_EQ(mkdir(dir.File("arbre/site").c_str(), 0755), 0);
         testdb::WriteBytes(dir.File("arbre/site/mes-notes.txt"), "à garder");
       },
       {"--site", kSample, "arbre"},
       1,
       "Le dossier ",
       {"GEDCOM.DAT", "GEDCOM.DFT", "GEDCOM.IFX", "GEDCOM.INX", "GEDCOM.sqlite", "GEDCOM.txt",
        "Tavinel4", "site"},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testdb::TempDir dir;
    c.prepare(dir);
    const ProgramRun run = Import(dir.path, c.args);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.err.rfind(c.message, 0), 0u) << run.err;
    if (c.entries.empty()) {
      EXPECT_FALSE(fs::exists(dir.File("arbre")));
    } else {
      EXPECT_EQ(testdb::EntriesOf(dir.File("arbre")), c.entries);
    }
    EXPECT_EQ(run.out.find("Site créé"), std::string::npos) << run.out;
    if (fs::exists(dir.File("arbre/site"))) {
      EXPECT_EQ(testdb::EntriesOf(dir.File("arbre/site")),
                std::vector<std::string>{"mes-notes.txt"});
    }
    if (!c.database_written) continue;
    for (const char* name : kDatabase)
      EXPECT_TRUE(testdb::ReadBytes(dir.File("arbre/") + name) ==
                  testdb::ReadBytes(reference.File(name)))
          << name;
  }
}

TEST(ImportRoad, TheSuitesProgramsAreTakenFromBesideTheImporterOnly) {
  testdb::TempDir dir;
  {
    SCOPED_TRACE("the site builder missing");
    Suite suite;
    suite.Link("gedcom-txt", GEDCOM_TXT_BINARY);
    // One on PATH does not count.
    const ProgramRun run = testimport::RunShellIn(
        dir.path, "PATH=" + ShellQuote(fs::path(GEDCOM_SITE_BINARY).parent_path().string()) +
                      ":$PATH " + ShellQuote(suite.importer) + " --site " + ShellQuote(kSample) +
                      " arbre");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "gedcom-import : --site : gedcom-site n'est pas installé à côté de "
              "gedcom-import (" +
                  suite.folder.File("gedcom-site") + " : fichier ou répertoire introuvable)\n");
    EXPECT_TRUE(dir.Entries().empty());
  }
  // The export's outcome is the road's: its exit status, or the signal that ended it. It runs
  // in DIR, with no arguments.
  struct Case {
    const char* body;
    int status;
  };
  for (const Case& c : {Case{"pwd > ran-in; echo $# >> ran-in; exit 7", 7},
                        Case{"pwd > ran-in; echo $# >> ran-in; kill -USR1 $$", 128 + SIGUSR1}}) {
    SCOPED_TRACE(c.body);
    Suite suite;
    suite.Link("gedcom-site", GEDCOM_SITE_BINARY);
    suite.Script("gedcom-txt", c.body);
    testdb::TempDir here;
    const ProgramRun run =
        testimport::RunIn(here.path, suite.importer, {"--site", kSample, "arbre"});
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_EQ(testdb::ReadBytes(here.File("arbre/ran-in")),
              fs::canonical(here.File("arbre")).string() + "\n0\n");
    EXPECT_TRUE(fs::equivalent(here.File("arbre/Tavinel4"), GEDCOM_SITE_BINARY));
  }
}

// In a terminal: the export's screen, then the site builder's, then the line that says where
// the site is, below the screen.
TEST(ImportRoad, InATerminalTheScreensFollowEachOther) {
  if (!testtmux::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  Suite suite;
  suite.Link("gedcom-txt", SLOW_EXPORT_BINARY);  // slowed, so that its screen can be seen
  suite.Link("gedcom-site", GEDCOM_SITE_BINARY);
  testdb::TempDir dir;
  testtmux::TmuxSession tmux(100, 40,
                             ShellQuote(suite.importer) + " --site " + ShellQuote(kSample) +
                                 " arbre; echo \"statut $?\"; read line",
                             dir.path, {{"GEDCOM_TXT_COLOURS", "24"}});
  ASSERT_TRUE(tmux.ok()) << tmux.error();
  ASSERT_TRUE(tmux.WaitForText("Création des Fichiers Temporaires", 20000)) << tmux.Capture();
  ASSERT_TRUE(tmux.WaitForText("statut 0", 20000)) << tmux.Capture();
  const std::string screen = tmux.Capture();
  EXPECT_NE(screen.find("Création du site"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Personnes traitées : 37 / 37"), std::string::npos) << screen;
  const std::string site = fs::canonical(dir.File("arbre")).string() + "/site/index.html";
  // The line goes on past the 100 columns: its beginning.
  EXPECT_NE(screen.find("Site créé : " + site + " (37 personnes, 16 familles, 3 montrées par"),
            std::string::npos)
      << screen;
  EXPECT_EQ(Count(screen, "Site créé"), 1u) << screen;
  EXPECT_TRUE(fs::is_regular_file(site));
  tmux.SendKeys({"Enter"});
}

}  // namespace
