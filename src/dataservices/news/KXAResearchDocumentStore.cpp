/*
 * Keeps document records in one SQLite table and turns them into objects and back. open prepares
 * the database and its table before a store exists, so loadAll and save can count on the table
 * being there. A record's rowId links it to its row: 0 means not saved yet, save fills it in on
 * the first insert, and later saves and remove find the row by it. save and remove log a
 * KXException and return false, while open and loadAll let it reach the caller. A new field has to
 * be added to the schema, the binder and the three statements that list columns, in the same
 * order.
 */
#include "src/dataservices/news/KXAResearchDocumentStore.h"

#include <utility>

#include "src/datacore/TarvoSql/Database.h"
#include "src/datacore/TarvoSql/Sql.h"
#include "src/datacore/TarvoSql/SqliteSeeFactory.h"
#include "src/datacore/TarvoSql/Statement.h"
#include "src/dataservices/news/KXAResearchDocument.h"
#include "src/foundation/kxcpplib/KXException.h"
#include "src/foundation/logging/KXConsole.h"

namespace {

// Runs on every open, and IF NOT EXISTS makes that harmless for a table that is already there; it
// also means that editing this text does not alter an existing table. Only queueTime and
// lastAccessTime may be NULL. The index on documentId is not unique, so the table itself accepts
// two rows with the same document id.
constexpr Tarvo::Sql::Fragment kResearchStoreSchema =
    "CREATE TABLE IF NOT EXISTS ResearchDocument (id INTEGER PRIMARY KEY, documentId TEXT NOT NULL,"
    " suid TEXT NOT NULL, descriptor TEXT NOT NULL, filename TEXT NOT NULL, mimeType TEXT NOT NULL,"
    " headline TEXT NOT NULL, articleTitle TEXT NOT NULL, source TEXT NOT NULL, brokerName TEXT NOT NULL,"
    " brokerWireNumber INTEGER NOT NULL, rating TEXT NOT NULL, pageCount INTEGER NOT NULL,"
    " totalSize INTEGER NOT NULL, timeOfArrival REAL NOT NULL, queueTime REAL, lastAccessTime REAL,"
    " complete INTEGER NOT NULL, failed INTEGER NOT NULL, fileDeleted INTEGER NOT NULL,"
    " storedPath TEXT NOT NULL);"
    "CREATE INDEX IF NOT EXISTS ResearchDocumentById ON ResearchDocument (documentId);";

// An unset date is stored as NULL, which keeps it distinct from a real date of 0 seconds.
Tarvo::Sql::Bound researchOptionalDate(const std::optional<platform::Date>& date) {
    return date ? Tarvo::Sql::bind(date->secondsSince1970) : Tarvo::Sql::bind(nullptr);
}

// Binds the record's fields as parameters 1-20, in the schema's order.
void researchBindFields(Tarvo::Sql::Statement& statement, const KXAResearchDocument& d) {
    using Tarvo::Sql::bind;
    // Parameters count from 1, and the INSERT and UPDATE below list their columns in this same
    // order. Moving one column in either statement without moving its number here would store
    // values under the wrong names.
    statement.bind(1, bind(d.documentId)).bind(2, bind(d.suid)).bind(3, bind(d.descriptor));
    statement.bind(4, bind(d.filename)).bind(5, bind(d.mimeType)).bind(6, bind(d.headline));
    statement.bind(7, bind(d.articleTitle)).bind(8, bind(d.source)).bind(9, bind(d.brokerName));
    statement.bind(10, bind(d.brokerWireNumber)).bind(11, bind(d.rating)).bind(12, bind(d.pageCount));
    statement.bind(13, bind(d.totalSize)).bind(14, bind(d.timeOfArrival.secondsSince1970));
    statement.bind(15, researchOptionalDate(d.queueTime)).bind(16, researchOptionalDate(d.lastAccessTime));
    // The flags are stored as 1 or 0, and loadAll reads any value other than 0 as true.
    statement.bind(17, bind(d.complete ? 1 : 0)).bind(18, bind(d.failed ? 1 : 0));
    statement.bind(19, bind(d.fileDeleted ? 1 : 0)).bind(20, bind(d.storedPath));
}

}  // namespace

std::unique_ptr<KXAResearchDocumentStore> KXAResearchDocumentStore::open(const std::string& path,
                                                                         const std::string& key) {
    // Records a new key store cannot read are lost either way.
    auto database = Tarvo::Sql::SqliteSeeFactory::createOrReplace(path, key, false);
    Tarvo::Sql::Sql(database).execute(kResearchStoreSchema);
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<KXAResearchDocumentStore>(new KXAResearchDocumentStore(std::move(database)));
}

KXAResearchDocumentStore::KXAResearchDocumentStore(std::shared_ptr<Tarvo::Sql::Database> database)
    : database_(std::move(database)) {}

KXAResearchDocumentStore::~KXAResearchDocumentStore() = default;

const std::string& KXAResearchDocumentStore::path() const { return database_->path(); }

std::vector<std::shared_ptr<KXAResearchDocument>> KXAResearchDocumentStore::loadAll() const {
    std::vector<std::shared_ptr<KXAResearchDocument>> documents;
    const auto lock = database_->lock();
    Tarvo::Sql::Sql sql(database_);
    // Result columns count from 0. As id takes column 0, each other column has the same number as
    // its parameter in researchBindFields: documentId is 1 in both, storedPath 20 in both.
    auto rows = sql.prepare(
        "SELECT id, documentId, suid, descriptor, filename, mimeType, headline, articleTitle, source, brokerName,"
        " brokerWireNumber, rating, pageCount, totalSize, timeOfArrival, queueTime, lastAccessTime, complete,"
        " failed, fileDeleted, storedPath FROM ResearchDocument ORDER BY id");
    while (rows.step()) {
        auto d = KXAResearchDocument::create();
        // Setting the row id makes a later save update this row instead of inserting a second one.
        // downloadRoot has no column and comes back empty, so until it is set fullPath finds only
        // records with a stored path.
        d->rowId = rows.integer(0);
        d->documentId = rows.text(1);
        d->suid = rows.text(2);
        d->descriptor = rows.text(3);
        d->filename = rows.text(4);
        d->mimeType = rows.text(5);
        d->headline = rows.text(6);
        d->articleTitle = rows.text(7);
        d->source = rows.text(8);
        d->brokerName = rows.text(9);
        d->brokerWireNumber = rows.integer(10);
        d->rating = rows.text(11);
        d->pageCount = rows.integer(12);
        d->totalSize = rows.integer(13);
        d->timeOfArrival = platform::Date{rows.real(14)};
        // The NULL test comes first so that a missing date leaves the optional unset.
        if (!rows.isNull(15)) d->queueTime = platform::Date{rows.real(15)};
        if (!rows.isNull(16)) d->lastAccessTime = platform::Date{rows.real(16)};
        d->complete = rows.integer(17) != 0;
        d->failed = rows.integer(18) != 0;
        d->fileDeleted = rows.integer(19) != 0;
        d->storedPath = rows.text(20);
        documents.push_back(std::move(d));
    }
    return documents;
}

bool KXAResearchDocumentStore::save(KXAResearchDocument& document) {
    try {
        // Held until the end of the try block, so it covers both the insert and the reading of its
        // row id. SQLite reports the latest insert of the whole connection, and another insert in
        // between would give this record the wrong id.
        const auto lock = database_->lock();
        Tarvo::Sql::Sql sql(database_);
        if (document.rowId == 0) {
            auto insert = sql.prepare(
                "INSERT INTO ResearchDocument (documentId, suid, descriptor, filename, mimeType, headline,"
                " articleTitle, source, brokerName, brokerWireNumber, rating, pageCount, totalSize, timeOfArrival,"
                " queueTime, lastAccessTime, complete, failed, fileDeleted, storedPath)"
                " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
            researchBindFields(insert, document);
            insert.run();
            // Reached only when the insert did not throw. After a failure rowId is still 0, so the
            // next save tries an insert again.
            document.rowId = sql.lastInsertRowId();
        } else {
            auto update = sql.prepare(
                "UPDATE ResearchDocument SET documentId = ?, suid = ?, descriptor = ?, filename = ?, mimeType = ?,"
                " headline = ?, articleTitle = ?, source = ?, brokerName = ?, brokerWireNumber = ?, rating = ?,"
                " pageCount = ?, totalSize = ?, timeOfArrival = ?, queueTime = ?, lastAccessTime = ?, complete = ?,"
                " failed = ?, fileDeleted = ?, storedPath = ? WHERE id = ?");
            researchBindFields(update, document);
            // The 20 shared fields come first, so the row id in the WHERE clause is parameter 21.
            update.bind(21, Tarvo::Sql::bind(document.rowId));
            update.run();
        }
        return true;
    } catch (const KXException& e) {
        KXLOG_ERROR(KXConsoleCategory::LOG, "Could not save a research document: %s", e.reason());
        return false;
    }
}

bool KXAResearchDocumentStore::remove(const KXAResearchDocument& document) {
    // A record that was not saved has no row, so there is nothing to delete and that counts as
    // success.
    if (document.rowId == 0) return true;
    try {
        Tarvo::Sql::Sql sql(database_);
        auto erase = sql.prepare("DELETE FROM ResearchDocument WHERE id = ?");
        erase.bind(1, Tarvo::Sql::bind(document.rowId));
        erase.run();
        return true;
    } catch (const KXException& e) {
        KXLOG_ERROR(KXConsoleCategory::LOG, "Could not delete a research document: %s", e.reason());
        return false;
    }
}
