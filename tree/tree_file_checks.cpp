/*
 * Opens a tree file read-only and refuses it, with a status and a French message, unless it passes
 * the checks here. OpenTreeFileForReading rules out unusable paths and names that are no regular
 * file, opens the database, sets its defences, begins a transaction and runs the checks in turn on
 * that one connection. The first failure ends the run and goes back to the caller. SQLite errors
 * met while reading pass through ReadFailure.
 */
#include "tree/tree_file_checks.h"

#include <filesystem>
#include <string_view>

#include "tree/store_errors.h"
#include "tree/table_rows.h"
#include "tree/tree_schema.h"

namespace tree {

namespace {

constexpr int kBusyWaitMilliseconds = 2000;

// A name that is there but no regular file is refused before SQLite opens it: opening a FIFO
// would wait for a writer.
std::string_view NotARegularFile(const std::string& path) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  // A missing file or a failed status() answers "", so that the open which follows reports the
  // error. Symbolic links are followed: a link to a regular file passes.
  if (error || !std::filesystem::exists(status) || std::filesystem::is_regular_file(status))
    return "";
  return std::filesystem::is_directory(status) ? "c'est un dossier, pas un fichier"
                                               : "ce n'est pas un fichier ordinaire";
}

// No code of the file's schema may run (defaults, views, triggers), and pages are checked as
// they are read: what SQLite advises for a database from elsewhere.
void Defend(sqlite3* db) {
  sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
  Execute(db, "PRAGMA cell_size_check = ON");
}

// SQLite puts off reading the file, so a text file can open without error and show itself as
// SQLITE_NOTADB only at the first read. The low byte of rc is the primary code: SQLITE_IOERR_READ,
// 266, gives 10, SQLITE_IOERR.
StoreResult ReadFailure(std::string_view what, sqlite3* db, int rc) {
  if ((rc & 0xff) == SQLITE_NOTADB)
    return {StoreStatus::kNotTreeFile, "ce n'est pas une base SQLite, ni donc un fichier d'arbre"};
  return Failure(ReadFailureStatus(rc), what, db, rc);
}

// application_id, then user_version.
StoreResult CheckIdentity(sqlite3* db) {
  long long id = 0, version = 0, pages = 0;
  int rc = PragmaInteger(db, "PRAGMA application_id", &id);
  if (rc != SQLITE_OK) return ReadFailure("lecture de l'en-tête", db, rc);
  if (id != kTreeApplicationId) {
    // An empty file opens as a database of zero pages whose application_id reads 0; the page count
    // tells it from another program's database.
    rc = PragmaInteger(db, "PRAGMA page_count", &pages);
    if (rc != SQLITE_OK) return ReadFailure("lecture de l'en-tête", db, rc);
    if (pages == 0) return {StoreStatus::kNotTreeFile, "fichier vide, pas un fichier d'arbre"};
    return {StoreStatus::kNotTreeFile, "base SQLite d'un autre programme (application_id " +
                                           std::to_string(id) + " au lieu de " +
                                           std::to_string(kTreeApplicationId) + ")"};
  }
  // The version means something only once application_id has said whose file it is.
  rc = PragmaInteger(db, "PRAGMA user_version", &version);
  if (rc != SQLITE_OK) return ReadFailure("lecture de l'en-tête", db, rc);
  if (version != kTreeSchemaVersion)
    return {StoreStatus::kOtherVersion, "fichier d'arbre de la version " + std::to_string(version) +
                                            " du schéma ; ce programme lit la version " +
                                            std::to_string(kTreeSchemaVersion)};
  return {};
}

// At most three problems are asked for, which bounds the message; a sound file yields the single
// row "ok".
StoreResult CheckIntegrity(sqlite3* db) {
  Statement check;
  int rc = Prepare(db, "PRAGMA integrity_check(3)", &check);
  if (rc != SQLITE_OK) return ReadFailure("contrôle d'intégrité", db, rc);
  std::string problems;
  while ((rc = sqlite3_step(check.stmt)) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check.stmt, 0));
    const std::string_view line = text != nullptr ? text : "";
    if (line != "ok") problems += (problems.empty() ? "" : " ; ") + std::string(line);
  }
  // The loop also ends on an error, which comes first because the list of problems is then
  // incomplete.
  if (rc != SQLITE_DONE) return ReadFailure("contrôle d'intégrité", db, rc);
  if (!problems.empty())
    return {StoreStatus::kDamaged, "le contrôle d'intégrité de SQLite échoue : " + problems};
  return {};
}

// Every table of ours is there, a table created by the very statement we use.
StoreResult CheckSchema(sqlite3* db) {
  Statement lookup;
  int rc = Prepare(db, "SELECT type, sql FROM sqlite_schema WHERE name = ?1", &lookup);
  if (rc != SQLITE_OK) return ReadFailure("lecture du schéma", db, rc);
  for (const TableSchema& table : TreeTables()) {
    // One prepared statement serves all the tables and must be reset before another name is bound.
    // With SQLITE_STATIC, SQLite keeps the pointer without copying, so the name's bytes must
    // outlive the step.
    sqlite3_reset(lookup.stmt);
    sqlite3_bind_text64(lookup.stmt, 1, table.name.data(), table.name.size(), SQLITE_STATIC,
                        SQLITE_UTF8);
    rc = sqlite3_step(lookup.stmt);
    if (rc == SQLITE_DONE)
      return {StoreStatus::kDamaged, "la table " + std::string(table.name) + " manque"};
    if (rc != SQLITE_ROW) return ReadFailure("lecture du schéma", db, rc);
    const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(lookup.stmt, 0));
    const auto* sql = reinterpret_cast<const char*>(sqlite3_column_text(lookup.stmt, 1));
    // The stored text is compared byte for byte: one space more is already another form.
    if (type == nullptr || std::string_view(type) != "table" || sql == nullptr ||
        std::string_view(sql) != table.create)
      return {StoreStatus::kDamaged, "la table " + std::string(table.name) +
                                         " n'a pas la forme de la version " +
                                         std::to_string(kTreeSchemaVersion) + " du schéma"};
  }
  return {};
}

}  // namespace

StoreResult OpenTreeFileForReading(const std::string& path, Connection* connection) {
  std::string_view refused = UnusablePath(path);
  if (refused.empty()) refused = NotARegularFile(path);
  if (!refused.empty()) return {StoreStatus::kCannotOpen, "ouverture : " + std::string(refused)};
  const int rc = OpenDatabase(path, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, connection);
  sqlite3* db = connection->db;
  if (rc != SQLITE_OK) return Failure(StoreStatus::kCannotOpen, "ouverture", db, rc);
  sqlite3_busy_timeout(db, kBusyWaitMilliseconds);
  Defend(db);
  // A plain BEGIN takes no lock; the first read, in CheckIdentity, does. From then on the checks
  // and the caller's queries see one state of the file, as long as the connection stays open.
  if (const int begun = Execute(db, "BEGIN"); begun != SQLITE_OK)
    return ReadFailure("lecture", db, begun);
  // CheckIdentity goes first so that another program's database is named as such, not reported for
  // missing tables.
  for (StoreResult (*check)(sqlite3*) : {CheckIdentity, CheckIntegrity, CheckSchema})
    if (StoreResult result = check(db); result.status != StoreStatus::kOk) return result;
  return {};
}

}  // namespace tree
