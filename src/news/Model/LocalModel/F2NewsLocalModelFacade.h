#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Error.h"
#include "platform/foundation/Value.h"
#include "src/news/Model/Migration/F2NewsOldCoreDataModel.h"

class SqliteDatabase;
struct sqlite3_stmt;

// The older news store: the favourite pages and categories of an earlier design of the news layer
// and per-story read and bookmark state, in "F2NewsLocalModel.sqlite" in the documents folder
// (tables in docs/news.md). Only two jobs remain for it: the personal page's migration reads the
// favourites once, and log-off with wipe clears the user's data at once and removes the file when
// the next facade is made while none is open. Every change is written when made; `saveContext`
// stays the commit point callers know (and refuses an invalid facade). One thread per facade; its
// connection comes from the process's F2NewsManagedObjectContextFactory. A write that fails is
// kept and reported by the next `saveContext`, so a caller that saves learns that its changes
// did not all reach the file.
class F2NewsLocalModelFacade : public F2NewsOldCoreDataModel {
public:
    // One favourite row: a page (`ticl`, `isCustomPage`) or a category (`symbol`, `contentType`,
    // `parentName`). Setters write through to the store.
    class StoredFavorite;

    static constexpr const char* kFileName = "F2NewsLocalModel.sqlite";
    static constexpr const char* kDeleteOnInitDefault = "App should delete database on init";
    static constexpr const char* kErrorDomain = "F2NewsLocalModelFacade Error";

    F2NewsLocalModelFacade();
    ~F2NewsLocalModelFacade() override;
    F2NewsLocalModelFacade(const F2NewsLocalModelFacade&) = delete;
    F2NewsLocalModelFacade& operator=(const F2NewsLocalModelFacade&) = delete;

    static std::string storePath();

    // By position; none when the store cannot be read.
    std::optional<Favorites> findFavorites() override;
    // What a clean-up of the favourites removes: every favourite, by position (nothing in this
    // store marks one to keep); none when the store cannot be read.
    std::optional<Favorites> findFavoritesToDelete();
    // The first match by position; further matches are deleted.
    std::shared_ptr<F2NewsOldCoreDataFavourite> findNewsFavoriteCategoryForSymbol(const std::string& symbol,
                                                                                 const std::string& contentType) override;
    std::shared_ptr<StoredFavorite> findNewsFavoritePageForTicl(const std::string& ticl);
    // Found or made, then placed behind every other favourite. None when the pages cannot be read;
    // a category that cannot be looked up is made.
    std::shared_ptr<StoredFavorite> createNewsFavoritePageWithTicl(const std::string& ticl);
    std::shared_ptr<StoredFavorite> createNewsFavoriteCategoryWithSymbol(const std::string& symbol, const std::string& contentType);
    // None when there are no favourites (the first then gets 1).
    std::optional<std::int64_t> largestFavoriteOrdinal();
    // Story state of the earlier design, keyed by link.
    bool createNewsArticlePersistentDataWithLink(const std::string& link);
    bool hasNewsArticlePersistentDataWithLink(const std::string& link);
    // A story's header, flags, read and bookmark state, one column at a time: texts, integers
    // (`wireNum`, `pageCount`, `bookmarkedOrdinal`), booleans and dates (`isReadLocallyAt`,
    // `bookmarkedLocallyAt`, `publicationDate`); a null value when unset. None for a story or a
    // column the store does not keep (the large texts are `body` and `asHTMLString` below).
    std::optional<platform::Value> articleDataValue(const std::string& link, const std::string& column);
    // False, and nothing written, for an unknown story or column or a value of another kind
    // (null clears); a write the store refuses is reported by the next save as well.
    bool setArticleDataValue(const std::string& link, const std::string& column, const platform::Value& value);
    // Links of the stories kept, in link order; none when the store cannot be read.
    std::optional<std::vector<std::string>> findNewsArticlePersistentData();
    // Bookmarked stories: by bookmark position, then the latest local bookmark first.
    std::optional<std::vector<std::string>> findNewsArticlePersistentDataForBookmarkedArticles();
    // Stories whose bookmark still waits for the server.
    std::optional<std::vector<std::string>> findNewsArticlePersistentDataWithBookmarkFlags();
    // Stories with no request pending, no bookmark and no category.
    std::optional<std::vector<std::string>> findNewsArticlePersistentDataWithNoPendingServerRequests();
    // Stories filed under a category, in link order.
    std::optional<std::vector<std::string>> findNewsArticlePersistentDataInCategory(const StoredFavorite& category);
    // Favourites listed on a page, by position.
    std::optional<std::vector<std::shared_ptr<StoredFavorite>>> findNewsFavoritesInPage(const StoredFavorite& page);
    // Large texts whose story is gone (none while the store keeps its foreign keys).
    std::optional<std::vector<std::string>> findNewsOrphanArticleHevyweightData();
    // Files a story under categories or takes it out; a story or category that does not exist is skipped.
    void addFavoriteCategoryObject(const std::string& link, const StoredFavorite& category);
    void removeFavoriteCategoryObject(const std::string& link, const StoredFavorite& category);
    void addFavoriteCategory(const std::string& link, const std::vector<std::shared_ptr<StoredFavorite>>& categories);
    void removeFavoriteCategory(const std::string& link, const std::vector<std::shared_ptr<StoredFavorite>>& categories);
    // The large texts of a story, kept apart and made on first use; written only when they change.
    std::optional<std::string> body(const std::string& link);
    void setBody(const std::string& link, const std::string& text);
    std::optional<std::string> asHTMLString(const std::string& link);
    void setAsHTMLString(const std::string& link, const std::string& text);
    void deleteManagedObject(const std::shared_ptr<Favorite>& object);
    // The first write that failed since the last save, as an error of kErrorDomain (code 123);
    // none when every write reached the file or the facade is invalid (the refusal is logged).
    std::optional<platform::Error> saveContext();

    bool isInvalid() const { return m_isInvalid.load(); }
    void setIsInvalid(bool invalid) { m_isInvalid.store(invalid); }
    bool hasStore() const { return m_database != nullptr; }

    // Log-off with wipe: with no facade open the file goes now; otherwise favourites go and
    // read/bookmark state is reset now, and the file when the next facade opens with none open.
    static void wipeData();

private:
    std::optional<std::vector<std::shared_ptr<StoredFavorite>>> pagesForTicl(const std::string& ticl);

    std::shared_ptr<SqliteDatabase> m_database;
    // The store's message for the first failed write since the last save; shared with the
    // favourites this facade handed out, whose setters write through.
    std::shared_ptr<std::optional<std::string>> m_failedWrite = std::make_shared<std::optional<std::string>>();
    std::atomic<bool> m_isInvalid{false};
};

class F2NewsLocalModelFacade::StoredFavorite : public F2NewsOldCoreDataModel::Favorite, public F2NewsOldCoreDataFavourite {
public:
    StoredFavorite(std::weak_ptr<SqliteDatabase> db, std::weak_ptr<std::optional<std::string>> failedWrite, sqlite3_stmt* row);

    F2NewsOldCoreDataFavourite* asFavourite() override;
    std::int64_t rowId() const { return m_id; }
    bool isPage() const;
    std::int64_t ordinal() const { return m_ordinal; }
    const std::optional<std::string>& ticl() const { return m_ticl; }
    bool isCustomPage() const { return m_isCustomPage; }
    void setOrdinal(std::int64_t ordinal);

    std::optional<std::string> symbol() const override { return m_symbol; }
    void setSymbol(std::optional<std::string> v) override { write("symbol", m_symbol, std::move(v)); }
    std::optional<std::string> contentType() const override { return m_contentType; }
    void setContentType(std::optional<std::string> v) override { write("contentType", m_contentType, std::move(v)); }
    std::optional<std::string> name() const override { return m_name; }
    void setName(std::optional<std::string> v) override { write("name", m_name, std::move(v)); }
    std::optional<std::string> parentName() const override { return m_parentName; }
    void setParentName(std::optional<std::string> v) override { write("parentName", m_parentName, std::move(v)); }

private:
    void write(const char* column, std::optional<std::string>& field, std::optional<std::string> value);

    std::weak_ptr<SqliteDatabase> m_db;
    std::weak_ptr<std::optional<std::string>> m_failedWrite;
    std::int64_t m_id = 0;
    int m_kind = 0;
    std::int64_t m_ordinal = 0;
    std::optional<std::string> m_name, m_symbol, m_contentType, m_parentName, m_ticl;
    bool m_isCustomPage = false;
};
