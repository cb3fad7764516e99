// The README's section on the tree file against the schema: its example queries run on a
// written file and answer rows, and it names every table and column there is.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "tests/support/database_writer.h"
#include "tests/support/temp_dir.h"
#include "tests/tree/rich_tree.h"
#include "tests/tree/sql_access.h"
#include "tree/tree_schema.h"
#include "tree/tree_store.h"

namespace {

// Returns the section from its heading up to the next second-level heading; deeper headings stay
// inside. As the last section it runs to the end of the text, because substr clips the count. A
// missing heading gives an empty string.
std::string TreeFileSection() {
  const std::string readme = testdb::ReadBytes(std::string(GEDCOM_SOURCE_DIR) + "/README.md");
  const size_t start = readme.find("## The tree file: `GEDCOM.sqlite`");
  if (start == std::string::npos) return "";
  return readme.substr(start, readme.find("\n## ", start + 1) - start);
}

std::vector<std::string> SqlBlocks(const std::string& text) {
  std::vector<std::string> blocks;
  const std::string open = "```sql\n", close = "```";
  for (size_t at = text.find(open); at != std::string::npos; at = text.find(open, at)) {
    at += open.size();
    const size_t end = text.find(close, at);
    blocks.push_back(text.substr(at, end - at));
    // Goes on from the closing fence, so the search cannot find the same block again.
    at = end;
  }
  return blocks;
}

TEST(TreeFileReadme, ExampleQueriesRunOnAWrittenFile) {
  const std::vector<std::string> queries = SqlBlocks(TreeFileSection());
  // The count is exact, so adding or removing an example query means changing it here. It also
  // catches a missing section, which yields no blocks.
  ASSERT_EQ(queries.size(), 4u);
  testdb::TempDir dir;
  const std::string path = dir.File(tree::kTreeFileName);
  ASSERT_EQ(tree::WriteTreeFile(path, testtree::RichTree()).status, tree::StoreStatus::kOk);
  testtree::SqlFile file(path);
  for (const std::string& query : queries) {
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(file.db, query.c_str(), -1, &stmt, &tail), SQLITE_OK)
        << query << sqlite3_errmsg(file.db);
    // SQLite compiles just the first statement and points the tail at what follows, so a second
    // statement would otherwise go unnoticed.
    EXPECT_EQ(std::string(tail).find_first_not_of(" \n"), std::string::npos)
        << "one statement per block: " << query;
    int rows = 0, rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) ++rows;
    EXPECT_EQ(rc, SQLITE_DONE) << query;
    // A query may be valid SQL and still match nothing, so the rich tree has to hold data for each
    // example.
    EXPECT_GT(rows, 0) << "no row from the rich tree: " << query;
    sqlite3_finalize(stmt);
  }
}

TEST(TreeFileReadme, NamesEveryTableAndColumn) {
  const std::string section = TreeFileSection();
  ASSERT_FALSE(section.empty());
  testdb::TempDir dir;
  const std::string path = dir.File(tree::kTreeFileName);
  // An empty tree is enough, since the columns are read from the file's schema and not from its
  // rows.
  ASSERT_EQ(tree::WriteTreeFile(path, tree::FamilyTree()).status, tree::StoreStatus::kOk);
  testtree::SqlFile file(path);
  for (const tree::TableSchema& table : tree::TreeTables()) {
    const std::string name(table.name);
    // A table must fill a whole cell of a README table, while a column or index may be named in
    // backticks anywhere in the section.
    EXPECT_NE(section.find("| `" + name + "` |"), std::string::npos) << "table " << name;
    sqlite3_stmt* columns = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(file.db, "SELECT name FROM pragma_table_info(?1)", -1, &columns,
                                 nullptr),
              SQLITE_OK);
    sqlite3_bind_text(columns, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(columns) == SQLITE_ROW) {
      const std::string column = reinterpret_cast<const char*>(sqlite3_column_text(columns, 0));
      EXPECT_NE(section.find("`" + column + "`"), std::string::npos) << name << "." << column;
    }
    sqlite3_finalize(columns);
  }
  for (const std::string_view index : tree::TreeIndexes()) {
    // "CREATE INDEX " is 13 characters long and the name ends at the next space, so each index
    // statement has to begin in exactly that form.
    const std::string name(index.substr(13, index.find(' ', 13) - 13));  // CREATE INDEX name
    EXPECT_NE(section.find("`" + name + "`"), std::string::npos) << "index " << name;
  }
}

}  // namespace
