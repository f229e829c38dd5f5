#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Date.h"
#include "platform/foundation/Object.h"

class KXTimeAgo;

// An attachment of an older headline: its document id and description.
struct KXANewsArticleAttachment {
    std::string docid;
    std::string description;
    // Not empty and not "0".
    bool hasValidDocId() const { return !docid.empty() && docid != "0"; }
    bool operator==(const KXANewsArticleAttachment& other) const = default;
};

// One headline of the older news screens, with a read flag of its own in the device's read-news
// table ("readnews" of the read-news database: readtime, news (the story id), value). The
// server's read flag wins; otherwise the table answers, looked up once until the next mark.
// Equal (and hashed) by category, title, date, type and web flag: not by story id.
class NewsArticleSummary : public platform::Object {
public:
    static std::shared_ptr<NewsArticleSummary> create(std::string category, std::string title, std::string summary,
                                                      std::string link, std::optional<platform::Date> pubDate,
                                                      int newsArticleType, std::string wire, int wireNum,
                                                      std::string docid, std::string broker, std::string rating,
                                                      int pageCount, std::vector<std::string> analysts);

    const std::string& category() const { return m_category; }
    const std::string& title() const { return m_title; }
    void setTitle(std::string v) { m_title = std::move(v); }
    const std::string& summary() const { return m_summary; }
    const std::string& link() const { return m_link; }
    const std::optional<platform::Date>& pubDate() const { return m_pubDate; }
    void setPubDate(std::optional<platform::Date> v) { m_pubDate = v; }
    int newsArticleType() const { return m_newsArticleType; }
    bool isWeb() const { return m_isWeb; }
    void setIsWeb(bool v) { m_isWeb = v; }
    bool isBest() const { return m_isBest; }
    void setIsBest(bool v) { m_isBest = v; }
    bool isServerRead() const { return m_isServerRead; }
    void setIsServerRead(bool v) { m_isServerRead = v; }
    const std::string& wire() const { return m_wire; }
    int wireNum() const { return m_wireNum; }
    void setWireNum(int v) { m_wireNum = v; }
    const std::string& docid() const { return m_docid; }
    void setDocid(std::string v) { m_docid = std::move(v); }
    const std::string& broker() const { return m_broker; }
    const std::string& rating() const { return m_rating; }
    int pageCount() const { return m_pageCount; }
    const std::vector<std::string>& analysts() const { return m_analysts; }

    bool isRead();
    // Adds the story to the table unless it is there already.
    void markRead();
    // The stored value for the story; 0 when none (or the table cannot be read).
    int getReadNewsValue() const;
    // Whether the transaction manager holds the story reply of this summary's story request (an
    // older story request: type story, wire id asked, HTML). Only a yes is remembered; a no is
    // asked again next time. No manager: not cached.
    bool isCached();
    void markCached() { m_cacheState = 1; }
    // Empties the read-news table (the wipe at log-off).
    static void deleteReadNewsCache();

    // The relative time of the publication date the summary was made with, as of now ("" without
    // a date): a headline kept for hours must not still say "now".
    std::string timeAgoString() const;

    // A new summary from the same creation values with the web, best and server-read flags;
    // attachments are not copied and the read and cache states start afresh.
    std::shared_ptr<NewsArticleSummary> copy() const;
    std::string description() const override;

    bool isEqualToSummary(const NewsArticleSummary& other) const;
    std::size_t hash() const;
    // Newest first when sorting by it.
    int compareDate(const NewsArticleSummary& other) const;
    bool validDocid() const { return !m_docid.empty() && m_docid != "0"; }

    const std::vector<KXANewsArticleAttachment>& attachments() const { return m_attachments; }
    void addAttachment(KXANewsArticleAttachment attachment) { m_attachments.push_back(std::move(attachment)); }
    void replaceAttachments(std::vector<KXANewsArticleAttachment> attachments) { m_attachments = std::move(attachments); }
    void setDocIdFromAttachments() {
        if (!m_attachments.empty()) m_docid = m_attachments.front().docid;
    }

private:
    NewsArticleSummary(std::string category, std::string title, std::string summary, std::string link,
                       std::optional<platform::Date> pubDate, int newsArticleType, std::string wire, int wireNum,
                       std::string docid, std::string broker, std::string rating, int pageCount,
                       std::vector<std::string> analysts);

    std::string m_category;
    std::string m_title;
    std::string m_summary;
    std::string m_link;
    std::optional<platform::Date> m_pubDate;
    int m_newsArticleType = 0;
    std::shared_ptr<KXTimeAgo> m_timeAgo;  // of the creation date; none without one
    bool m_isWeb = false;
    bool m_isBest = false;
    bool m_isServerRead = false;
    std::string m_wire;
    int m_wireNum = 0;
    std::string m_docid;
    std::string m_broker;
    std::string m_rating;
    int m_pageCount = 0;
    std::vector<std::string> m_analysts;
    int m_cachedReadValue = -1;
    int m_cacheState = 0;  // 0 not asked, 1 cached, -1 not cached
    std::vector<KXANewsArticleAttachment> m_attachments;
};
