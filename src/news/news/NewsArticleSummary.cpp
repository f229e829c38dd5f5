/*
 * Holds one headline and answers whether it was read and whether its story reply is cached. Read
 * marks are rows in a database table found by the link, so summaries with the same link share a
 * mark, while each object remembers its own last lookup. `markRead` writes the row and forgets
 * that lookup, which makes the next `isRead` ask the table again. Database failures are logged and
 * not passed on to the caller; a lookup that fails answers 0, the same as unread.
 */
#include "src/news/news/NewsArticleSummary.h"

#include <sqlcipher/sqlite3.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>

#include "src/foundation/kxcpplib/database/DatabaseManager.h"
#include "src/foundation/kxcpplib/database/SqliteStatementHandler.h"
#include "platform/foundation/Value.h"
#include "src/foundation/kxlib/KXFileManager.h"
#include "src/foundation/kxlib/KXTimeAgo.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/news/news/NewsArticleRequest.h"
#include "src/transport/appframe/TransactionManager.h"
#include "src/uihelpers/core/multimedia/MediaFixedEpisodeSummary.h"

namespace {

// Turns a failure to open the database into null, so the callers have one pointer to test.
SqliteDatabase::Ptr readNewsDatabase() {
    try {
        return DatabaseManager::getDatabase(DatabaseManager::READ_NEWS_DB);
    } catch (const std::exception& e) {
        KXLOG_ERROR(KXConsoleCategory::NEWS, "Read-news database unavailable: %s", e.what());
        return nullptr;
    }
}

}  // namespace

std::shared_ptr<NewsArticleSummary> NewsArticleSummary::create(std::string category, std::string title, std::string summary,
                                                               std::string link, std::optional<platform::Date> pubDate,
                                                               int newsArticleType, std::string wire, int wireNum,
                                                               std::string docid, std::string broker, std::string rating,
                                                               int pageCount, std::vector<std::string> analysts) {
    return std::shared_ptr<NewsArticleSummary>(new NewsArticleSummary(
        std::move(category), std::move(title), std::move(summary), std::move(link), pubDate, newsArticleType, std::move(wire),
        wireNum, std::move(docid), std::move(broker), std::move(rating), pageCount, std::move(analysts)));
}

// `m_timeAgo` is built from the date given here, so a later `setPubDate` does not change what
// `timeAgoString` returns.
NewsArticleSummary::NewsArticleSummary(std::string category, std::string title, std::string summary, std::string link,
                                       std::optional<platform::Date> pubDate, int newsArticleType, std::string wire,
                                       int wireNum, std::string docid, std::string broker, std::string rating, int pageCount,
                                       std::vector<std::string> analysts)
    : m_category(std::move(category)),
      m_title(std::move(title)),
      m_summary(MediaFixedEpisodeSummary(summary)),
      m_link(std::move(link)),
      m_pubDate(pubDate),
      m_newsArticleType(newsArticleType),
      m_timeAgo(pubDate ? KXTimeAgo::create(*pubDate) : nullptr),
      m_wire(std::move(wire)),
      m_wireNum(wireNum),
      m_docid(std::move(docid)),
      m_broker(std::move(broker)),
      m_rating(std::move(rating)),
      m_pageCount(pageCount),
      m_analysts(std::move(analysts)) {}

std::string NewsArticleSummary::timeAgoString() const { return m_timeAgo ? m_timeAgo->stringValue() : std::string(); }

std::shared_ptr<NewsArticleSummary> NewsArticleSummary::copy() const {
    // The current date is passed on, so the copy's relative time follows a date changed by
    // `setPubDate`. The summary text goes through MediaFixedEpisodeSummary a second time.
    auto copy = create(m_category, m_title, m_summary, m_link, m_pubDate, m_newsArticleType, m_wire, m_wireNum, m_docid,
                       m_broker, m_rating, m_pageCount, m_analysts);
    // These flags are not creation values and have to be carried over by hand; a new field of that
    // kind needs a line here.
    copy->m_isWeb = m_isWeb;
    copy->m_isBest = m_isBest;
    copy->m_isServerRead = m_isServerRead;
    return copy;
}

std::string NewsArticleSummary::description() const {
    // Room enough for a 64-bit pointer, which takes about 19 bytes: 0x, 16 digits and the
    // terminator.
    char address[32];
    std::snprintf(address, sizeof address, "%p", static_cast<const void*>(this));
    const std::string date = m_pubDate ? platform::Value(*m_pubDate).description() : std::string("(null)");
    return std::string(address) + " category: " + m_category + ", title: " + m_title + ", summary: " + m_summary +
           ", link: " + m_link + ", pubDate: " + date + ", newsArticleType: " + std::to_string(m_newsArticleType) +
           " docid: " + m_docid;
}

int NewsArticleSummary::getReadNewsValue() const {
    auto database = readNewsDatabase();
    if (!database) return 0;
    try {
        SqliteStatementHandler select(*database, "SELECT value FROM readnews WHERE news=? LIMIT 1");
        KXLOG_DEBUG(KXConsoleCategory::NEWS, "stmt=%s", select.text());
        // Parameters count from 1, while the result columns read below count from 0.
        // SQLITE_TRANSIENT makes SQLite take its own copy of the text.
        sqlite3_bind_text(select, 1, m_link.c_str(), static_cast<int>(m_link.size()), SQLITE_TRANSIENT);
        const int step = sqlite3_step(select);
        if (step == SQLITE_ROW) return sqlite3_column_int(select, 0);
        // SQLITE_DONE just means that there is no row for this link; any other result is an error,
        // which is logged and also ends in 0.
        if (step != SQLITE_DONE) {
            KXLOG_ERROR(KXConsoleCategory::NEWS, "sqlite3_step(%s) failed with error: %s", select.text(),
                        sqlite3_errmsg(*database));
        }
    } catch (const std::exception& e) {
        KXLOG_ERROR(KXConsoleCategory::NEWS, "Read-news lookup failed: %s", e.what());
    }
    return 0;
}

bool NewsArticleSummary::isCached() {
    if (m_cacheState != 1) {
        // The layout and the wire id choice are part of the cache key, so these arguments have to
        // match those of the real story request, or another key is looked up. `shared_from_this`
        // requires that a shared_ptr already owns the summary.
        auto request = ::NewsArticleRequest::createNewsArticleRequest(
            std::static_pointer_cast<NewsArticleSummary>(shared_from_this()), F2::News::NewsArticleRequest::Story, true, false, {});
        bool cached = false;
        try {
            cached = TransactionManager::getInstance()->hasCachedResponse(request);
        } catch (const std::exception&) {
            cached = false;  // no transaction layer: nothing can be cached
        }
        // -1 acts like 0 in the test above. Once the state is 1 it is not lowered here, even if
        // the reply has since left the cache.
        m_cacheState = cached ? 1 : -1;
    }
    return m_cacheState == 1;
}

bool NewsArticleSummary::isRead() {
    if (m_isServerRead) return true;
    // -1 stands for not looked up. A 0 is remembered as well, even one from a failed lookup, so a
    // mark made through another summary with the same link is not noticed until `markRead` is
    // called on this one.
    if (m_cachedReadValue == -1) m_cachedReadValue = getReadNewsValue();
    return m_cachedReadValue == 1;
}

void NewsArticleSummary::markRead() {
    auto database = readNewsDatabase();
    // Asks the table rather than the remembered value, which may be out of date. A stored value
    // other than 0 skips the insert, so the first reading time is kept.
    if (database && getReadNewsValue() == 0) {
        try {
            // With OR IGNORE a row that conflicts with an existing one is skipped and the step
            // still ends in SQLITE_DONE, so a repeated mark is not logged as a failure.
            SqliteStatementHandler insert(*database, "INSERT OR IGNORE INTO readnews (readtime, news, value) VALUES (?, ?, 1)");
            // The cast drops the fraction: 100.9 seconds is stored as 100.
            sqlite3_bind_int64(insert, 1, static_cast<sqlite3_int64>(platform::Date::now().secondsSince1970));
            sqlite3_bind_text(insert, 2, m_link.c_str(), static_cast<int>(m_link.size()), SQLITE_TRANSIENT);
            if (sqlite3_step(insert) == SQLITE_DONE) {
                KXLOG_DEBUG(KXConsoleCategory::NEWS, "link %s", m_link);
            } else {
                KXLOG_WARN(KXConsoleCategory::NEWS, "sqlite3_step(%s) failed in markRead with error: %s", insert.text(),
                           sqlite3_errmsg(*database));
            }
        } catch (const std::exception& e) {
            KXLOG_WARN(KXConsoleCategory::NEWS, "markRead failed: %s", e.what());
        }
    }
    // Reset even when nothing was written, so `isRead` reports what the table holds: without a
    // database the story stays unread unless the server flag is set.
    m_cachedReadValue = -1;
}

void NewsArticleSummary::deleteReadNewsCache() {
    // Nothing to empty (and no file to make) when no headline was ever marked on this device.
    std::error_code error;
    // With an error code `exists` does not throw on a file system error but returns false, which
    // counts here as no file.
    if (!std::filesystem::exists(std::filesystem::path(KXFileManager::preferredDocumentLocation()) / DatabaseManager::READ_NEWS_DB,
                                 error)) {
        return;
    }
    auto database = readNewsDatabase();
    if (!database) return;
    try {
        // Removes the rows and keeps the table. Summaries still in memory keep their remembered
        // value, so one that has already answered read goes on doing so.
        SqliteStatementHandler remove(*database, "DELETE FROM readnews");
        const int step = sqlite3_step(remove);
        if (step == SQLITE_DONE) KXLOG_INFO(KXConsoleCategory::NEWS, "Deleted readnews table");
        else KXLOG_ERROR(KXConsoleCategory::NEWS, "sqlite3_step(%s) failed with %d", remove.text(), step);
    } catch (const std::exception& e) {
        KXLOG_ERROR(KXConsoleCategory::NEWS, "Deleting the readnews table failed: %s", e.what());
    }
}

bool NewsArticleSummary::isEqualToSummary(const NewsArticleSummary& other) const {
    // Two absent dates compare equal; an absent date and a present one do not.
    return m_category == other.m_category && m_title == other.m_title && m_pubDate == other.m_pubDate &&
           m_newsArticleType == other.m_newsArticleType && m_isWeb == other.m_isWeb;
}

std::size_t NewsArticleSummary::hash() const {
    // Uses two of the fields that equality compares, so equal summaries hash alike, while those
    // that differ just in date, type or web flag collide and are told apart by `isEqualToSummary`.
    // The title can be changed by `setTitle`, so it must stay as it is while the summary is a key
    // in a hashed container.
    return std::hash<std::string>{}(m_category) ^ std::hash<std::string>{}(m_title);
}

int NewsArticleSummary::compareDate(const NewsArticleSummary& other) const {
    // An absent date counts as 0, the start of 1970, so such headlines sort behind those with
    // later dates.
    const double mine = m_pubDate ? m_pubDate->secondsSince1970 : 0;
    const double theirs = other.m_pubDate ? other.m_pubDate->secondsSince1970 : 0;
    // The sign is reversed to put the newer one first: 200 against 100 gives -1. A 0 means equal
    // dates, not equal summaries.
    return mine > theirs ? -1 : mine < theirs ? 1 : 0;
}
