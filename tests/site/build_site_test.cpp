// The site builder as a whole: in-process with the fatal path observed, and as a user runs the
// program without a terminal (exit status, standard output, standard error).
#include "site/build_site.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/host/file_calls.h"
#include "platform/host/files.h"
#include "tests/support/database_writer.h"
#include "tests/support/fatal_capture.h"
#include "tests/support/gedcom_txt_lines.h"
#include "tests/support/site_run.h"
#include "tests/support/temp_dir.h"

namespace {

using testsite::Line;

// Each test starts from a temporary folder holding a two-line GEDCOM.txt. The fixture builds the
// site either in-process through Run, whose FatalExit carries the message of a failure and an
// empty one on success, or by running the program in a shell. The checks then compare exact folder
// listings, so a leftover file fails as surely as a missing one. The file calls that some cases
// replace are shared by the whole process and have to be reset before the next build. In this
// function both lines give the same marriage and name each other, which makes two persons but one
// family.
std::vector<Line> Couple() {
  Line a, b;
  a.id = "1";
  a.name1 = "DURAND";
  a.name2 = "Jean";
  a.sex = "M";
  a.text1 = "n\x82 en 1850";
  a.slots[0] = {"1", "12/05/1875", "Lyon", "MARTIN Marie"};
  b.id = "2";
  b.name1 = "MARTIN";
  b.name2 = "Marie";
  b.sex = "F";
  // The literal is cut in two because a hex escape takes every hex digit after it: unsplit, the
  // "e" would join \x82. The byte 0x82 is "é" in the DOS code page, and the pages give it back as
  // UTF-8.
  b.text1 =
      "n\x82"
      "e en 2001";
  b.slots[0] = {"1", "12/05/1875", "Lyon", "DURAND Jean"};
  return {a, b};
}

struct BuildSiteTest : ::testing::Test {
  testdb::TempDir dir;
  SiteRequest request;

  void SetUp() override {
    // A fixed day keeps the counts stable: the woman born in 2001 is 24 and shown by name only,
    // the man born in 1850 is shown in full.
    request.today = CivilDate{2025, 6, 15};
    testdb::WriteBytes(dir.File("GEDCOM.txt"), testsite::GedcomTxtText(Couple()));
  }
  // Also covers a test that ends before its own reset, so that a failing read or write cannot leak
  // into the next one.
  void TearDown() override { platform::ResetFileCalls(); }

  testdb::FatalExit Run(SiteSummary* summary = nullptr) {
    return testsite::BuildSiteIn(dir.path, request, summary);
  }
};

TEST_F(BuildSiteTest, WritesTheSiteIntoSiteBesideGedcomTxt) {
  SiteSummary summary;
  EXPECT_EQ(Run(&summary).message, "");
  // The path is resolved first because the temporary folder may be reached through a symbolic
  // link, while the summary gives the real path.
  EXPECT_EQ(summary.folder, std::filesystem::canonical(dir.path).string() + "/site");
  EXPECT_EQ(summary.persons, 2);
  EXPECT_EQ(summary.families, 1);
  // Marie, born in 2001, is the one; Jean, born in 1850, is not hidden.
  EXPECT_EQ(summary.hidden, 1);
  EXPECT_EQ(testdb::EntriesOf(dir.path), (std::vector<std::string>{"GEDCOM.txt", "site"}));
  EXPECT_EQ(testdb::EntriesOf(dir.File("site")),
            (std::vector<std::string>{".gedcom-site", "index.html", "lettre-d.html",
                                      "lettre-m.html", "style.css"}));
  // A second build replaces the first whole, with nothing left beside it.
  testdb::WriteBytes(dir.File("GEDCOM.txt"), testsite::GedcomTxtText({Couple()[0]}));
  EXPECT_EQ(Run(&summary).message, "");
  EXPECT_EQ(summary.persons, 1);
  // The page for M must go: Jean's marriage still names MARTIN Marie, but she no longer has a line
  // of her own. Had the second build only written over the first, lettre-m.html would remain.
  EXPECT_EQ(testdb::EntriesOf(dir.File("site")),
            (std::vector<std::string>{".gedcom-site", "index.html", "lettre-d.html", "style.css"}));
  EXPECT_EQ(testdb::EntriesOf(dir.path), (std::vector<std::string>{"GEDCOM.txt", "site"}));
}

// As the export names its files: a GEDCOM.txt copied from DOS media in lower case is found.
TEST_F(BuildSiteTest, GedcomTxtIsFoundInAnyLetterCase) {
  std::filesystem::rename(dir.File("GEDCOM.txt"), dir.File("gedcom.TXT"));
  SiteSummary summary;
  EXPECT_EQ(Run(&summary).message, "");
  EXPECT_EQ(summary.persons, 2);
}

// In-process, with the fatal path observed: each failure's French message, the previous site
// kept, nothing left beside it.
TEST_F(BuildSiteTest, FailuresLeaveThePreviousSiteAndNothingElse) {
  // A good build comes first, since each message below ends by saying that the previous site is
  // kept.
  ASSERT_EQ(Run().message, "");
  const std::string previous = testdb::ReadBytes(dir.File("site/index.html"));
  const std::string site = std::filesystem::canonical(dir.path).string() + "/site";
  // The lambdas capture nothing, as a plain function pointer requires, so each reaches the folder
  // through its argument. The message is a std::string because one of them is put together from
  // the site's path.
  struct {
    const char* what;
    void (*prepare)(const testdb::TempDir& dir);
    std::string message;
  } cases[] = {
      {"bad second line",
       [](const testdb::TempDir& d) {
         testdb::WriteBytes(d.File("GEDCOM.txt"),
                            testsite::GedcomTxtText(Couple()) + std::string(972, ' ') + "\n");
       },
       "GEDCOM.txt est mal formé, ligne 3 : 972 caractères terminés par LF seul ; une ligne "
       "fait 972 caractères et CR LF ; le site précédent est conservé."},
      {"full disk",
       [](const testdb::TempDir& d) {
         // Another GEDCOM.txt: files that are the same as the previous site's are only linked.
         testdb::WriteBytes(d.File("GEDCOM.txt"), testsite::GedcomTxtText({Couple()[0]}));
         // Fails as the system call does, with -1 and errno set; the reason in brackets in the
         // message comes from errno.
         platform::TheFileCalls().write = [](int, const void*, size_t) -> ssize_t {
           errno = ENOSPC;
           return -1;
         };
       },
       site + "/index.html : écriture impossible (disque plein) ; le site précédent est "
              "conservé."},
      {"a read that fails",
       [](const testdb::TempDir&) {
         platform::TheFileCalls().read = [](int, void*, size_t) -> ssize_t {
           errno = EIO;
           return -1;
         };
       },
       "GEDCOM.txt ne peut pas être lu (erreur d'entrée-sortie) ; le site précédent est "
       "conservé."},
      // Last: the next SetUp would wait to write into the FIFO.
      {"a FIFO under the name, never waited on",
       [](const testdb::TempDir& d) {
         // The regular file has to go first, as mkfifo fails on a name that exists. Opening a FIFO
         // to read normally blocks until a writer comes, so a builder that did not check the file
         // type would hang here.
         std::remove(d.File("GEDCOM.txt").c_str());
         ASSERT_EQ(::mkfifo(d.File("GEDCOM.txt").c_str(), 0600), 0);
       },
       "GEDCOM.txt ne peut pas être lu (ce n'est pas un fichier ordinaire) ; le site précédent "
       "est conservé."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Called by hand to put back a good GEDCOM.txt, since the case before may have spoilt it.
    SetUp();
    c.prepare(dir);
    // Listed after prepare, so that what the case itself changes is not counted as left behind.
    const std::vector<std::string> before = testdb::EntriesOf(dir.path);
    const testdb::FatalExit error = Run();
    // Comes before the checks and the next SetUp, which must not meet the failing calls.
    platform::ResetFileCalls();
    EXPECT_EQ(error.message, c.message);
    EXPECT_EQ(testdb::ReadBytes(dir.File("site/index.html")), previous);
    EXPECT_EQ(testdb::EntriesOf(dir.path), before) << "something left beside the site";
  }
}

TEST_F(BuildSiteTest, AFolderOfTheUsersIsNeverReplaced) {
  std::filesystem::create_directory(dir.File("site"));
  testdb::WriteBytes(dir.File("site/notes.txt"), "mine");
  const testdb::FatalExit error = Run();
  // Only the start is compared (rfind from position 0), as the message goes on after these words.
  EXPECT_EQ(error.message.rfind("Le dossier " + std::filesystem::canonical(dir.path).string() +
                                    "/site contient déjà des fichiers que gedcom-site n'a pas "
                                    "écrits",
                                0),
            0u)
      << error.message;
  // The refusal must come before anything is written: the folder still holds the user's file and
  // nothing more.
  EXPECT_EQ(testdb::EntriesOf(dir.File("site")), std::vector<std::string>{"notes.txt"});
  // Elsewhere with --out, then.
  request.folder = "publie";
  EXPECT_EQ(Run().message, "");
  EXPECT_EQ(testdb::ReadBytes(dir.File("publie/index.html")).substr(0, 15), "<!DOCTYPE html>");
}

// ---- The program ----

using testsite::ProgramRun;

// The arguments are shell text: quotes and $(...) in them are expanded before the program sees
// them.
ProgramRun RunSite(const std::string& dir, const std::string& args) {
  return testsite::RunSiteProgram(dir, args);
}

TEST_F(BuildSiteTest, WithoutATerminalTheProgramSaysInOneLineWhereTheSiteIs) {
  const std::string where = std::filesystem::canonical(dir.path).string();
  ProgramRun run = RunSite(dir.path, "");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "Site créé : " + where +
                         "/site/index.html (2 personnes, 1 famille, 1 montrée par son nom seul)\n");
  EXPECT_EQ(run.err, "");
  // The quotes keep the space inside one folder name. With --tout nobody is reduced to a name, so
  // the last count disappears from the sentence and Marie's birth text appears on her page.
  run = RunSite(dir.path, "--tout --out 'mon site'");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "Site créé : " + where + "/mon site/index.html (2 personnes, 1 famille)\n");
  EXPECT_NE(testdb::ReadBytes(dir.File("mon site/lettre-m.html")).find("née en 2001"),
            std::string::npos);
}

// A run killed outright leaves its half-written site in a hidden folder beside the site: the next
// run removes it. One that holds more than files (not what we write) stays.
TEST_F(BuildSiteTest, AKilledRunsHalfWrittenSiteIsRemovedByTheNextRun) {
  ASSERT_EQ(::mkdir(dir.File(".site.Ab12Cd").c_str(), 0755), 0);
  testdb::WriteBytes(dir.File(".site.Ab12Cd/index.html"), "<p>half");
  ASSERT_EQ(::mkdir(dir.File(".site.Zz99Zz").c_str(), 0755), 0);
  // A subfolder is what sets this one apart from the folder above, which holds a plain file and
  // may be removed.
  ASSERT_EQ(::mkdir(dir.File(".site.Zz99Zz/photos").c_str(), 0755), 0);
  const ProgramRun run = RunSite(dir.path, "");
  EXPECT_EQ(run.status, 0) << run.err;
  const auto entries = dir.Entries();
  EXPECT_EQ(std::count(entries.begin(), entries.end(), ".site.Ab12Cd"), 0);
  EXPECT_EQ(std::count(entries.begin(), entries.end(), ".site.Zz99Zz"), 1);
}

TEST_F(BuildSiteTest, TheProgramReportsErrorsByMessageAndStatus) {
  // Status 1 stands for a bad GEDCOM.txt, 2 for bad arguments. In the last case printf turns octal
  // 233 into the byte 0x9B, and the message must show it as the four characters \x9b.
  struct {
    const char* what;
    std::string gedcom_txt, args;
    int status;
    std::string err_start;
  } cases[] = {
      {"bad line", std::string(971, ' ') + "\r\n", "", 1,
       "GEDCOM.txt est mal formé, ligne 1 : 971 caractères avant CR LF au lieu de 972.\n"},
      {"unknown argument", "", "--everything", 2,
       "gedcom-site : argument inconnu : --everything\n"},
      {"--out without a folder", "", "--out", 2, "gedcom-site : --out demande un dossier\n"},
      // A one-byte CSI (0x9B) would drive the terminal: it is shown, not sent.
      {"a C1 control in an argument", "", "\"$(printf 'a\\233[2J')\"", 2,
       "gedcom-site : argument inconnu : a\\x9b[2J\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The argument cases leave the file empty, yet expect the argument's message: arguments are
    // judged before the file is.
    testdb::WriteBytes(dir.File("GEDCOM.txt"), c.gedcom_txt);
    const ProgramRun run = RunSite(dir.path, c.args);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.err.substr(0, c.err_start.size()), c.err_start) << run.err;
    EXPECT_EQ(run.out, "");
    // Neither a site nor a hidden half-written folder may remain after an error.
    EXPECT_EQ(testdb::EntriesOf(dir.path), std::vector<std::string>{"GEDCOM.txt"});
  }
  const ProgramRun help = RunSite(dir.path, "--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("Usage : gedcom-site [--tout] [--out DOSSIER]"), std::string::npos);
}

}  // namespace
