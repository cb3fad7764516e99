/*
 * Reads a table as a cursor: OpenTableRows prepares the query, Next steps to a row, and the value
 * readers take its columns from left to right, each moving column on by one. A reader that meets
 * bad data records it in failure and still returns a value, so a caller can read a whole row
 * before testing Ok. Next returns false both at the end and after a failure, so Ok must be tested
 * once the loop is over.
 */
#include "tree/table_rows.h"

#include "tree/store_errors.h"

namespace tree {

namespace {

std::string_view TypeName(int type) {
  switch (type) {
    case SQLITE_INTEGER:
      return "un entier";
    case SQLITE_FLOAT:
      return "un nombre à virgule";
    case SQLITE_TEXT:
      return "un texte";
    case SQLITE_BLOB:
      return "des octets bruts";
    default:
      return "NULL";
  }
}

}  // namespace

StoreStatus ReadFailureStatus(int rc) {
  switch (rc & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT:
    case SQLITE_SCHEMA:
      return StoreStatus::kDamaged;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return StoreStatus::kLocked;
    default:
      // SQLITE_READONLY_ROLLBACK is an extended code that the low byte alone would hide, so the
      // full rc is compared. It reports a journal that must be rolled back, which a read-only
      // connection cannot do.
      return rc == SQLITE_READONLY_ROLLBACK ? StoreStatus::kDamaged : StoreStatus::kCannotOpen;
  }
}

bool OpenTableRows(sqlite3* db, const TableSchema& table, TableRows* rows) {
  // This is a view, so the characters of the name must outlive rows.
  rows->table = table.name;
  // Table and column names cannot be bound as parameters, so they are joined into the SQL.
  const std::string sql =
      "SELECT * FROM " + std::string(table.name) + " ORDER BY " + std::string(table.order_by);
  const int rc = Prepare(db, sql, &rows->statement);
  if (rc == SQLITE_OK) return true;
  rows->failure =
      Failure(ReadFailureStatus(rc), "lecture de la table " + std::string(table.name), db, rc);
  return false;
}

bool TableRows::Next() {
  // Damage recorded while reading the row before stops the loop here.
  if (!Ok()) return false;
  const int rc = sqlite3_step(statement.stmt);
  if (rc == SQLITE_ROW) {
    // row counts from 1, as the ids do, which lets Id compare them directly.
    ++row;
    column = 0;
    return true;
  }
  if (rc != SQLITE_DONE)
    failure = Failure(ReadFailureStatus(rc), "lecture de la table " + std::string(table),
                      sqlite3_db_handle(statement.stmt), rc);
  return false;
}

void TableRows::Damage(const std::string& what) {
  if (!Ok()) return;
  // The readers move column on before they report, so the column at fault is column - 1.
  const char* name = sqlite3_column_name(statement.stmt, column - 1);
  failure = {StoreStatus::kDamaged, "table " + std::string(table) + ", ligne n°" +
                                        std::to_string(row) + ", colonne " +
                                        (name != nullptr ? name : "?") + " : " + what};
}

std::string TableRows::Text() {
  const int c = column++;
  const int type = sqlite3_column_type(statement.stmt, c);
  // The type is tested before sqlite3_column_text, which would convert a number to text and hide
  // the damage.
  if (type != SQLITE_TEXT) {
    Damage(std::string(TypeName(type)) + " au lieu d'un texte");
    return "";
  }
  const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement.stmt, c));
  // Asked for after the text, this is the length of its UTF-8 form, so a text with an embedded NUL
  // is kept whole.
  const int size = sqlite3_column_bytes(statement.stmt, c);
  if (bytes == nullptr) {
    if (size != 0) failure = {StoreStatus::kCannotOpen, "lecture : mémoire insuffisante"};
    return "";
  }
  return std::string(bytes, static_cast<size_t>(size));
}

int64_t TableRows::Integer(int64_t low, int64_t high) {
  const int c = column++;
  const int type = sqlite3_column_type(statement.stmt, c);
  if (type != SQLITE_INTEGER) {
    Damage(std::string(TypeName(type)) + " au lieu d'un entier");
    return low;
  }
  const int64_t value = sqlite3_column_int64(statement.stmt, c);
  // Both bounds are allowed values. Damage gives low, so the result stays in the caller's range
  // and the casts in Int and Number lose nothing.
  if (value < low || value > high) {
    Damage(std::to_string(value) + " hors des valeurs permises (" + std::to_string(low) + " à " +
           std::to_string(high) + ")");
    return low;
  }
  return value;
}

bool TableRows::Flag() {
  return Integer(0, 1) == 1;
}

int TableRows::Link(size_t rows) {
  // The type is looked at without moving column, so that RequiredLink reads the same column when
  // it is not NULL.
  if (sqlite3_column_type(statement.stmt, column) == SQLITE_NULL) {
    ++column;
    return -1;
  }
  return RequiredLink(rows);
}

int TableRows::RequiredLink(size_t rows) {
  const int c = column++;
  const int type = sqlite3_column_type(statement.stmt, c);
  if (type != SQLITE_INTEGER) {
    Damage(std::string(TypeName(type)) + " au lieu d'un lien");
    return 0;
  }
  const int64_t id = sqlite3_column_int64(statement.stmt, c);
  // Testing id < 1 first leaves only positive values for the unsigned cast. With 3 rows, ids 1 to
  // 3 give indices 0 to 2, and id 4 is damage.
  if (id < 1 || static_cast<uint64_t>(id) > rows) {
    Damage("le lien " + std::to_string(id) + " ne désigne aucune ligne (la table en a " +
           std::to_string(rows) + ")");
    // This 0 is no valid index when the table is empty, so test Ok before using a link.
    return 0;
  }
  return static_cast<int>(id - 1);
}

int TableRows::Number() {
  if (sqlite3_column_type(statement.stmt, column) == SQLITE_NULL) {
    ++column;
    return 0;
  }
  // A stored 0 is damage, because RowValues::Number writes "none" as NULL.
  return static_cast<int>(Integer(1, INT32_MAX));
}

void TableRows::Id() {
  // The full range leaves only the type for Integer to refuse; the Ok test then keeps its returned
  // value from being compared as an id.
  const int64_t id = Integer(INT64_MIN, INT64_MAX);
  if (Ok() && id != row)
    Damage("identifiant " + std::to_string(id) + " au lieu de " + std::to_string(row) +
           " (les identifiants se suivent à partir de 1)");
}

void TableRows::Position(size_t count) {
  const int64_t position = Integer(INT64_MIN, INT64_MAX);
  // The cast turns a negative position into a huge number, which does not match: after 2 rows of
  // an owner, only 3 passes.
  if (Ok() && static_cast<uint64_t>(position) != count + 1)
    Damage("position " + std::to_string(position) + " au lieu de " + std::to_string(count + 1));
}

}  // namespace tree
