// The site made from the tree, for a 100,000-person tree and for one of 2,157: the time and the
// peak memory of the whole build as gedcom-site runs it (GEDCOM.sqlite read, GEDCOM.txt checked
// against it, the model, every page written, the folder synced and swapped in, the privacy
// report), each in a child process of its own so that the peak is the build's; then the same
// build again over that site (pages that did not change are linked, not written); and the site's
// size in files and bytes, with the search data, the pages of descendance and places, and the
// largest page. Then what syncing costs: one sync of the file system before the swap
// (what the site does) against a sync of each file, on a sample of pages.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "site/build_site.h"
#include "tests/support/database_writer.h"
#include "tests/support/generated_family_tree.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tree_site.h"
#include "tree/tree_store.h"

namespace {

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// One build in a child process: its wall time, peak memory and the time the tree's read took.
struct Run {
  bool ok = false;
  double seconds = 0, read_seconds = 0;
  long peak_mb = 0;
};

double g_read_seconds = 0;

tree::StoreResult TimedRead(const std::string& path, tree::FamilyTree* tree) {
  const auto start = std::chrono::steady_clock::now();
  const tree::StoreResult result = tree::ReadTreeFile(path, tree);
  g_read_seconds = Seconds(start);
  return result;
}

Run BuildIn(const std::string& dir) {
  Run run;
  int pipe_fds[2];
  if (::pipe(pipe_fds) != 0) return run;
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe_fds[0]);
    testdb::ScopedChdir in(dir);
    SiteRequest request;
    request.today = CivilDate{2025, 6, 15};
    request.read_tree = TimedRead;
    BuildSite(request, nullptr);
    (void)!::write(pipe_fds[1], &g_read_seconds, sizeof g_read_seconds);
    ::_exit(0);
  }
  ::close(pipe_fds[1]);
  int status = 0;
  rusage usage{};
  ::wait4(child, &status, 0, &usage);
  run.seconds = Seconds(start);
  run.ok =
      ::read(pipe_fds[0], &run.read_seconds, sizeof run.read_seconds) == sizeof run.read_seconds &&
      WIFEXITED(status) && WEXITSTATUS(status) == 0;
  ::close(pipe_fds[0]);
  run.peak_mb = usage.ru_maxrss / 1024;
  return run;
}

void Measure(int persons) {
  testdb::TempDir dir;
  {
    tree::FamilyTree tree = testtree::GeneratedFamilyTree(persons);
    // The generated tree's first couple has no grandchildren: the founder of the seventh
    // person's line is the root instead, so that the descendance is thousands of entries.
    if (tree.persons.size() > 6) std::swap(tree.persons[0].number, tree.persons[6].number);
    if (tree::WriteTreeFile(dir.File(tree::kTreeFileName), tree).status != tree::StoreStatus::kOk) {
      std::printf("  %d persons: the tree file could not be written\n", persons);
      return;
    }
    tree.persons.resize(std::min<size_t>(tree.persons.size(), 1000));  // the export's lines
    testdb::WriteBytes(dir.File("GEDCOM.txt"), testtree::GedcomTxtFor(tree));
  }
  const Run first = BuildIn(dir.path);
  const Run again = BuildIn(dir.path);
  if (!first.ok || !again.ok) {
    std::printf("  %d persons: the build failed\n", persons);
    return;
  }
  long files = 0, folders = 0, descendance_pages = 0, place_pages = 0;
  unsigned long long bytes = 0, biggest_page = 0;
  std::string biggest_name;
  size_t biggest_folder = 0;
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir.File("site"))) {
    if (e.is_regular_file()) {
      ++files;
      bytes += e.file_size();
      const std::string name = std::filesystem::relative(e.path(), dir.File("site")).string();
      if (name.ends_with(".html") && e.file_size() > biggest_page) {
        biggest_page = e.file_size();
        biggest_name = name;
      }
      descendance_pages += name.rfind("descendance", 0) == 0 && name.ends_with(".html");
      place_pages += name.rfind("lieux", 0) == 0 && name.ends_with(".html");
    } else if (e.is_directory()) {
      ++folders;
      size_t n = 0;
      for (const auto& inner : std::filesystem::directory_iterator(e.path())) n += inner.exists();
      biggest_folder = std::max(biggest_folder, n);
    }
  }
  std::printf(
      "  %7d persons: %6.2f s (the tree file read in %.2f s), peak memory %ld MB; "
      "again over that site %.2f s, %ld MB\n",
      persons, first.seconds, first.read_seconds, first.peak_mb, again.seconds, again.peak_mb);
  std::printf(
      "           site: %ld files in %ld folders (the fullest holds %zu entries), "
      "%.1f MB; the tree file %.1f MB\n",
      files, folders, biggest_folder, static_cast<double>(bytes) / 1e6,
      static_cast<double>(std::filesystem::file_size(dir.File(tree::kTreeFileName))) / 1e6);
  std::printf(
      "           the search data %.1f MB; %ld pages of descendance, %ld of places; the largest "
      "page %s, %.0f kB\n",
      static_cast<double>(std::filesystem::file_size(dir.File("site/recherche-donnees.js"))) / 1e6,
      descendance_pages, place_pages, biggest_name.c_str(),
      static_cast<double>(biggest_page) / 1e3);
}

// Writes `count` pages of `size` bytes into a fresh folder, syncing each or syncing once.
double WritePages(int count, size_t size, bool sync_each) {
  testdb::TempDir dir;
  const std::string page(size, 'x');
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < count; ++i) {
    const int fd = ::open(dir.File(std::to_string(i) + ".html").c_str(),
                          O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return -1;
    (void)!::write(fd, page.data(), page.size());
    if (sync_each) ::fsync(fd);
    ::close(fd);
  }
  const int dfd = ::open(dir.path.c_str(), O_RDONLY | O_DIRECTORY);
  ::syncfs(dfd);
  ::close(dfd);
  return Seconds(start);
}

}  // namespace

int main() {
  std::printf("Site made from the tree:\n");
  Measure(2157);
  Measure(100000);
  const int sample = 3000;
  const double once = WritePages(sample, 2500, false);
  const double each = WritePages(sample, 2500, true);
  std::printf(
      "Syncing %d pages of 2.5 kB: one sync of the file system %.3f s, a sync of each "
      "page %.3f s (x%.0f; for 100,000 pages about %.0f s)\n",
      sample, once, each, each / once, each / sample * 100000);
  return 0;
}
