/*
 * Stores every value as text in one row beside a kind number, and turns it back on reading. The
 * setters choose the kind and pass through `metaDataWrite`, the getters pass through
 * `metaDataRead`; both hold the connection's lock for their one statement. Only `getWithDefault`
 * acts on the kind, while both `get` forms work on the text alone. The constructor creates the
 * table, so the other methods can rely on it being there.
 */
#include "src/datacore/TarvoQ/MetaData.h"

#include <json/json.h>

#include <charconv>

#include "platform/foundation/JsonSerialization.h"
#include "src/datacore/TarvoSql/Database.h"
#include "src/datacore/TarvoSql/Sql.h"
#include "src/foundation/kxcpplib/KXInvalidArgumentException.h"

namespace Tarvo::Q {

namespace {

// How a value was stored, so that each getter reads it back in the form it was given.
enum class MetaDataKind : int { Text = 0, Integer = 1, Json = 2 };

// The whole text has to be the number: "42" gives 42, while "42x" stops before the end and "+42"
// or " 42" does not start. `out` counts only when this returns true, as "42x" still leaves 42 in
// it.
bool metaDataParseInteger(const std::string& text, std::int64_t& out) {
    if (text.empty()) return false;
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto [ptr, error] = std::from_chars(begin, end, out);
    return error == std::errc() && ptr == end;
}

// JsonCpp's reader takes a bare scalar as the root by default, so a stored `true` reads back as
// well as an object does.
bool metaDataReadJson(const std::string& text, Json::Value& out) {
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    return reader->parse(text.data(), text.data() + text.size(), &out, &errors);
}

}  // namespace

std::shared_ptr<MetaData> MetaData::create(std::shared_ptr<Sql::Database> database) {
    if (!database) throw KXInvalidArgumentException("Argument is null: database");
    return std::make_shared<MetaData>(Passkey(), std::move(database));
}

MetaData::MetaData(const Passkey&, std::shared_ptr<Sql::Database> database) : database_(std::move(database)) {
    Sql::Sql sql(database_);
    sql.execute(
        "CREATE TABLE IF NOT EXISTS meta_values ("
        " key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value TEXT NOT NULL) WITHOUT ROWID");
}

namespace {

// Reads (kind, value) of a key; false when missing.
bool metaDataRead(const std::shared_ptr<Sql::Database>& database, const std::string& key, MetaDataKind& kind,
                  std::string& value) {
    Sql::Sql sql(database);
    auto lock = database->lock();
    sql << "SELECT kind, value FROM meta_values WHERE key = " << Sql::bind(key) << Sql::EndMarker;
    if (!sql) return false;
    int storedKind = 0;
    sql >> storedKind >> value >> Sql::NextMarker;
    // The number is cast unchecked, so a kind outside the enum can come out of here;
    // `getWithDefault` answers it with the default.
    kind = static_cast<MetaDataKind>(storedKind);
    return true;
}

// The key is the primary key, so a second write replaces kind and value together: a text written
// over an integer reads back as a text.
void metaDataWrite(const std::shared_ptr<Sql::Database>& database, const std::string& key, MetaDataKind kind,
                   const std::string& value) {
    Sql::Sql sql(database);
    auto lock = database->lock();
    sql << "INSERT OR REPLACE INTO meta_values (key, kind, value) VALUES (" << Sql::bind(key) << ", "
        << static_cast<int>(kind) << ", " << Sql::bind(value) << ")" << Sql::EndMarker;
}

}  // namespace

bool MetaData::get(const std::string& key, std::string& out) const {
    MetaDataKind kind{};
    return metaDataRead(database_, key, kind, out);
}

// The kind is ignored: the text "42" reads as 42 here, while `getWithDefault` returns the same row
// as the JSON string "42".
bool MetaData::get(const std::string& key, std::int64_t& out) const {
    MetaDataKind kind{};
    std::string value;
    if (!metaDataRead(database_, key, kind, value)) return false;
    return metaDataParseInteger(value, out);
}

Json::Value MetaData::getWithDefault(const std::string& key, const Json::Value& defaultValue) const {
    MetaDataKind kind{};
    std::string value;
    if (!metaDataRead(database_, key, kind, value)) return defaultValue;
    switch (kind) {
        case MetaDataKind::Text:
            return Json::Value(value);
        case MetaDataKind::Integer: {
            std::int64_t number = 0;
            if (metaDataParseInteger(value, number)) return Json::Value(static_cast<Json::Int64>(number));
            return defaultValue;
        }
        case MetaDataKind::Json: {
            Json::Value parsed;
            if (metaDataReadJson(value, parsed)) return parsed;
            return defaultValue;
        }
    }
    return defaultValue;
}

void MetaData::set(const std::string& key, const std::string& value) {
    metaDataWrite(database_, key, MetaDataKind::Text, value);
}

// A string literal converts equally well to std::string and Json::Value, so without this overload
// the call would be ambiguous. Null is stored as an empty text, and the key then exists.
void MetaData::set(const std::string& key, const char* value) {
    metaDataWrite(database_, key, MetaDataKind::Text, value != nullptr ? std::string(value) : std::string());
}

void MetaData::setInteger(const std::string& key, std::int64_t value) {
    metaDataWrite(database_, key, MetaDataKind::Integer, std::to_string(value));
}

void MetaData::set(const std::string& key, const Json::Value& value) {
    metaDataWrite(database_, key, MetaDataKind::Json, platform::JsonSerialization::writeJsonCpp(value));
}

bool MetaData::remove(const std::string& key) {
    Sql::Sql sql(database_);
    auto lock = database_->lock();
    sql << "DELETE FROM meta_values WHERE key = " << Sql::bind(key) << Sql::EndMarker;
    // The change count belongs to the connection, so it is read while the lock is still held.
    // Store relies on the answer to let one caller alone take the pending resync mark.
    return sql.changes() > 0;
}

void MetaData::clear() {
    Sql::Sql sql(database_);
    sql.execute("DELETE FROM meta_values");
}

}  // namespace Tarvo::Q
