// The site put in place whole, through the real programs: a build killed outright (SIGKILL, as a
// power cut would) after each step of putting its site and its report in place, on a file system
// that cannot exchange two folders (two renames, a record between them); builds that meet in one
// folder; a build that meets an import of the database it reads. Whatever happens, the folder
// ends with one whole site and nothing else.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/support/database_writer.h"
#include "tests/support/lefebvre_tree.h"
#include "tests/support/run_binary.h"
#include "tests/support/site_run.h"
#include "tests/support/step_log.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tmux_session.h"
#include "tests/support/tree_site.h"
#include "tree/tree_store.h"

namespace {

using testtmux::ShellQuote;
using Tree = std::map<std::string, std::string>;

const std::vector<std::string> kFolder = {".site-confidentialite.etat", "GEDCOM.sqlite",
                                          "GEDCOM.txt", "site", "site-confidentialite.txt"};

using testdb::LinesOf;
using testdb::WaitFor;
using testdb::WaitForSteps;

// `binary` started in `dir` with `args` and the environment `env` added (each "NAME=value"),
// standard output into `output` when it is given.
pid_t Start(const char* binary, const std::vector<std::string>& args, const std::string& dir,
            const std::vector<std::string>& env, const std::string& output = "") {
  std::vector<std::string> argv = {binary};
  argv.insert(argv.end(), args.begin(), args.end());
  return testdb::StartDetached(argv, dir, env, output);
}

bool ExitedWithZero(int status) {
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

struct InterruptedSite : ::testing::Test {
  testdb::TempDir work;
  testtree::LefebvreTree family;
  Tree old_site, new_site;  // the site of 2025, and the one a build of 2125 makes

  void SetUp() override {
    testdb::TempDir reference;
    Prepare(reference.path);
    ASSERT_EQ(Build(reference.path, "2025-06-15").status, 0);
    old_site = testsite::EverythingUnder(reference.File("site"));
    ASSERT_EQ(Build(reference.path, "2125-06-15").status, 0);
    new_site = testsite::EverythingUnder(reference.File("site"));
    ASSERT_NE(old_site, new_site) << "a century later, everyone is shown in full";
  }

  // The tree file and GEDCOM.txt of the Lefebvre family.
  void Prepare(const std::string& dir) {
    ASSERT_EQ(tree::WriteTreeFile(dir + "/" + tree::kTreeFileName, family.b.tree).status,
              tree::StoreStatus::kOk);
    testdb::WriteBytes(dir + "/GEDCOM.txt", testtree::GedcomTxtFor(family.b.tree));
  }

  static testdb::ProgramRun Build(const std::string& dir, const std::string& today,
                                  const std::string& args = "") {
    return testdb::RunShell(
        dir, "GEDCOM_SITE_TODAY=" + today + " exec " + ShellQuote(GEDCOM_SITE_BINARY) + " " + args);
  }

  // The slowed site builder of 2125 started in `dir`, its steps logged into `steps`.
  pid_t StartSlowBuild(const std::string& dir, const std::string& steps, int pause_ms) {
    return Start(SLOW_SITE_BINARY, {}, dir,
                 {"GEDCOM_SITE_TODAY=2125-06-15", "SLOW_SITE_STEPS=" + steps,
                  "SLOW_SITE_PAUSE_MS=" + std::to_string(pause_ms), "SLOW_SITE_NO_EXCHANGE=1"});
  }

  int StepCount() {
    testdb::TempDir dir;
    Prepare(dir.path);
    EXPECT_EQ(Build(dir.path, "2025-06-15").status, 0);
    const std::string steps = work.File("count.steps");
    EXPECT_TRUE(ExitedWithZero(WaitFor(StartSlowBuild(dir.path, steps, 0))));
    return LinesOf(steps);
  }
};

// Killed after each step: the next build, even one that fails on its input, gives a whole site
// back (the old one or the killed build's) and clears what the killed one left; the build after
// it makes its own.
TEST_F(InterruptedSite, AKillAtEachStepIsFinishedByTheNextBuild) {
  const int steps = StepCount();
  ASSERT_GE(steps, 6) << "the site synced, its record and both renames, the report's set";
  for (int step = 1; step <= steps; ++step) {
    SCOPED_TRACE("killed at step " + std::to_string(step));
    testdb::TempDir dir;
    Prepare(dir.path);
    ASSERT_EQ(Build(dir.path, "2025-06-15").status, 0);
    const std::string log = work.File("run.steps");
    ::unlink(log.c_str());
    const pid_t pid = StartSlowBuild(dir.path, log, 30);
    ASSERT_TRUE(WaitForSteps(log, step, pid)) << "the build ended before step " << step;
    ::kill(pid, SIGKILL);
    WaitFor(pid);

    const std::string lines = testdb::ReadBytes(dir.File("GEDCOM.txt"));
    testdb::WriteBytes(dir.File("GEDCOM.txt"), "not a line\r\n");
    EXPECT_EQ(Build(dir.path, "2025-06-15").status, 1);
    const Tree now = testsite::EverythingUnder(dir.File("site"));
    EXPECT_TRUE(now == old_site || now == new_site) << "no whole site after the failed build";
    EXPECT_EQ(dir.Entries(), kFolder) << "something of the killed build was left";

    testdb::WriteBytes(dir.File("GEDCOM.txt"), lines);
    const testdb::ProgramRun again = Build(dir.path, "2025-06-15");
    ASSERT_EQ(again.status, 0) << again.output;
    EXPECT_TRUE(testsite::EverythingUnder(dir.File("site")) == old_site);
    EXPECT_EQ(dir.Entries(), kFolder);
  }
}

// Builds of one folder started together, with the exchange and without: each waits for the one
// before it, all end well, and the folder holds one whole site and nothing else.
TEST_F(InterruptedSite, BuildsStartedTogetherEndWithOneWholeSite) {
  testdb::TempDir dir;
  Prepare(dir.path);
  std::vector<pid_t> builds;
  for (int i = 0; i < 4; ++i)
    builds.push_back(Start(SLOW_SITE_BINARY, {}, dir.path,
                           {"GEDCOM_SITE_TODAY=2025-06-15", "SLOW_SITE_WRITE_MS=1",
                            i % 2 == 0 ? "SLOW_SITE_NO_EXCHANGE=1" : "SLOW_SITE_NO_EXCHANGE=0"}));
  for (pid_t pid : builds) EXPECT_TRUE(ExitedWithZero(WaitFor(pid)));
  EXPECT_TRUE(testsite::EverythingUnder(dir.File("site")) == old_site);
  EXPECT_EQ(dir.Entries(), kFolder);
}

// On a terminal, the build that waits for another says so in its progress window, then makes
// its own site.
TEST_F(InterruptedSite, OnATerminalTheBuildThatWaitsSaysSo) {
  if (!testtmux::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  testdb::TempDir dir;
  Prepare(dir.path);
  const std::string log = work.File("first.steps");
  const pid_t first = Start(SLOW_SITE_BINARY, {}, dir.path,
                            {"GEDCOM_SITE_TODAY=2125-06-15", "SLOW_SITE_WRITE_MS=20",
                             "SLOW_SITE_STEPS=" + log, "SLOW_SITE_PAUSE_MS=100"});
  // Its first step comes once every page is written: it holds the folder by then.
  ASSERT_TRUE(WaitForSteps(log, 1, first));
  testtmux::TmuxSession second(
      80, 25, "GEDCOM_SITE_TODAY=2025-06-15 exec " + ShellQuote(GEDCOM_SITE_BINARY), dir.path);
  ASSERT_TRUE(second.ok()) << second.error();
  EXPECT_TRUE(second.WaitForText("Attente de la fin d'un autre programme de la suite", 10000))
      << second.Capture();
  EXPECT_NE(second.Capture().find(std::filesystem::canonical(dir.path).string()), std::string::npos)
      << "the folder it waits for";
  const testtmux::PaneExit end = second.WaitForExit(20000);
  EXPECT_TRUE(end.dead && end.status == 0);
  EXPECT_TRUE(ExitedWithZero(WaitFor(first)));
  EXPECT_TRUE(testsite::EverythingUnder(dir.File("site")) == old_site) << "the second one's site";
  EXPECT_EQ(dir.Entries(), kFolder);
}

// The old site is checked before the build writes anything; when something changes in it
// meanwhile (a folder of photos put into it), the new site still takes its place, and the last
// line says where the old one stays and why. What was put there is kept with it.
TEST_F(InterruptedSite, AnOldSiteChangedDuringTheBuildIsSaidWithWhatStayed) {
  testdb::TempDir dir;
  Prepare(dir.path);
  ASSERT_EQ(Build(dir.path, "2025-06-15").status, 0);
  const std::string log = work.File("run.steps"), output = work.File("output.txt");
  const pid_t pid = Start(
      SLOW_SITE_BINARY, {}, dir.path,
      {"GEDCOM_SITE_TODAY=2125-06-15", "SLOW_SITE_STEPS=" + log, "SLOW_SITE_PAUSE_MS=100"}, output);
  ASSERT_TRUE(WaitForSteps(log, 1, pid));  // every page written, the old site checked
  ASSERT_EQ(::mkdir(dir.File("site/photos").c_str(), 0755), 0);
  testdb::WriteBytes(dir.File("site/photos/a.jpg"), "jpeg");
  EXPECT_TRUE(ExitedWithZero(WaitFor(pid)));
  EXPECT_TRUE(testsite::EverythingUnder(dir.File("site")) == new_site);

  std::string stays;
  for (const std::string& name : dir.Entries())
    if (name.rfind(".site.", 0) == 0)
      stays = std::filesystem::canonical(dir.path).string() + "/" + name;
  ASSERT_NE(stays, "") << "the old site is gone with the photos";
  EXPECT_EQ(testdb::ReadBytes(stays + "/photos/a.jpg"), "jpeg");
  const std::string text = testdb::ReadBytes(output);
  const std::string line = "L'ancien site n'a pas pu être supprimé entièrement : il reste dans " +
                           stays + ", car il contient " + stays +
                           "/photos, que gedcom-site n'a pas écrit\n";
  EXPECT_TRUE(text.size() >= line.size() &&
              text.compare(text.size() - line.size(), line.size(), line) == 0)
      << text;
}

// The site builder reads GEDCOM.txt and the tree file as one set: started while an import
// replaces the database (the tree file among it), it waits for the import, then makes its site
// from the new tree. The site goes into another folder, so that only the reading waits.
TEST_F(InterruptedSite, ABuildDuringAnImportWaitsAndMakesTheSiteFromTheNewTree) {
  testdb::TempDir dir;
  const std::string person =
      "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME Anne /Ancienne/\n1 SEX F\n"
      "1 BIRT\n2 DATE 1800\n1 DEAT\n2 DATE 1870\n";
  testdb::WriteBytes(work.File("old.ged"), person + "0 TRLR\n");
  testdb::WriteBytes(work.File("new.ged"),
                     person + "1 NOTE Une note de la nouvelle base\n0 TRLR\n");
  ASSERT_EQ(testdb::RunShell(
                dir.path, ShellQuote(GEDCOM_IMPORT_BINARY) + " " + ShellQuote(work.File("old.ged")))
                .status,
            0);
  // GEDCOM.txt as the export writes it: the same for both, which differ by a note only.
  tree::FamilyTree read;
  ASSERT_EQ(tree::ReadTreeFile(dir.File(tree::kTreeFileName), &read).status,
            tree::StoreStatus::kOk);
  testdb::WriteBytes(dir.File("GEDCOM.txt"), testtree::GedcomTxtFor(read));

  const std::string log = work.File("import.steps");
  const pid_t import = Start(SLOW_IMPORT_BINARY, {work.File("new.ged"), dir.path}, work.path,
                             {"SLOW_IMPORT_STEPS=" + log, "SLOW_IMPORT_PAUSE_MS=100"});
  ASSERT_TRUE(WaitForSteps(log, 1, import));
  const testdb::ProgramRun site =
      Build(dir.path, "2025-06-15", "--out " + ShellQuote(work.File("site")));
  EXPECT_TRUE(ExitedWithZero(WaitFor(import)));
  ASSERT_EQ(site.status, 0) << site.output;
  bool note_shown = false;
  for (const auto& [name, bytes] : testtree::FilesUnder(work.File("site")))
    note_shown = note_shown || bytes.find("Une note de la nouvelle base") != std::string::npos;
  EXPECT_TRUE(note_shown) << "the site was made from the old tree";
}

}  // namespace
