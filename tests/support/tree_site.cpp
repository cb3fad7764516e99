/*
 * Lets a test run the site builder on a tree held in memory. ServeTree stores a copy and a result
 * in two globals, and ReadServedTree answers from them whatever path it gets, so the last
 * ServeTree or PrepareTreeDirectory call decides what the next read returns.
 */
#include "tests/support/tree_site.h"

#include <filesystem>
#include <vector>

#include "platform/host/cp437.h"
#include "tests/support/database_writer.h"
#include "tests/support/gedcom_txt_lines.h"

namespace testtree {
namespace {

tree::FamilyTree g_served;
tree::StoreResult g_result;

}  // namespace

std::string GedcomTxtFor(const tree::FamilyTree& tree) {
  // Slot i holds the person numbered i + 1, whatever the order in the tree.
  std::vector<const tree::Person*> numbered;
  for (const tree::Person& p : tree.persons)
    if (p.number > 0) {
      if (numbered.size() < static_cast<size_t>(p.number)) numbered.resize(p.number);
      numbered[p.number - 1] = &p;
    }
  std::vector<testsite::Line> lines;
  // Stops at the first gap: with persons numbered 1, 2 and 4, two lines are written.
  for (size_t i = 0; i < numbered.size() && numbered[i] != nullptr; ++i) {
    testsite::Line line;
    line.id = std::to_string(i + 1);
    line.name1 = platform::Utf8ToCp437(numbered[i]->record_surname, '?');
    line.name2 = platform::Utf8ToCp437(numbered[i]->record_given, '?');
    lines.push_back(line);
  }
  return testsite::GedcomTxtText(lines);
}

void ServeTree(const tree::FamilyTree& tree, tree::StoreResult result) {
  g_served = tree;
  g_result = result;
}

tree::StoreResult ReadServedTree(const std::string&, tree::FamilyTree* tree) {
  *tree = g_result.status == tree::StoreStatus::kOk ? g_served : tree::FamilyTree{};
  return g_result;
}

void PrepareTreeDirectory(const std::string& dir, const tree::FamilyTree& tree) {
  testdb::WriteBytes(dir + "/GEDCOM.txt", GedcomTxtFor(tree));
  testdb::WriteBytes(dir + "/" + tree::kTreeFileName, "stand-in: the reader seam serves the tree");
  ServeTree(tree);
}

std::map<std::string, std::string> FilesUnder(const std::string& folder) {
  std::map<std::string, std::string> files;
  // Folders get no entry of their own, so an empty one goes unnoticed; a missing `folder` throws.
  for (const auto& e : std::filesystem::recursive_directory_iterator(folder))
    if (e.is_regular_file())
      files[std::filesystem::relative(e.path(), folder).string()] =
          testdb::ReadBytes(e.path().string());
  return files;
}

}  // namespace testtree
