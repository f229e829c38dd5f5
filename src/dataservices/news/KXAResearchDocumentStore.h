#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class KXAResearchDocument;

namespace Tarvo::Sql {
class Database;
}

// The document records of one user: an encrypted SQLite file (owner-only) under a key of the
// user's key store, written with bound values only. Used on one thread at a time.
class KXAResearchDocumentStore {
public:
    static constexpr const char* kFilePrefix = "ResearchDocuments_";
    static constexpr const char* kKeyName = "ResearchDocuments";

    // Opens (or makes) the file at `path`; a file the key does not open is replaced by an empty
    // one. Throws KXException when even that fails.
    static std::unique_ptr<KXAResearchDocumentStore> open(const std::string& path, const std::string& key);
    ~KXAResearchDocumentStore();

    // Every record, oldest row first.
    std::vector<std::shared_ptr<KXAResearchDocument>> loadAll() const;
    // Inserts the record (giving it its row id) or updates its row. False when the write failed.
    bool save(KXAResearchDocument& document);
    bool remove(const KXAResearchDocument& document);

    const std::string& path() const;

private:
    explicit KXAResearchDocumentStore(std::shared_ptr<Tarvo::Sql::Database> database);
    std::shared_ptr<Tarvo::Sql::Database> database_;
};
