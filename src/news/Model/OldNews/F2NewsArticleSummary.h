/*
 * Holds one headline as an object that screens can read through F2NewsArticleSummaryProtocol,
 * while category, summary text, analysts and the cached and server-read marks are reachable
 * through the concrete type alone. The factory takes the descriptive values together; title, date,
 * wire number, document id and the flags can still be changed afterwards. Identity rests on the
 * link, which has no setter here, so editing the other fields does not disturb an object that
 * already sits in a hashed collection.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Object.h"
#include "src/news/Model/OldNews/F2NewsArticleSummaryProtocol.h"

// The class holds both types behind shared_ptr, so a declaration is enough here and includers do
// not pull in their headers.
class F2NewsCompanySummary;
class KXTimeAgo;

// One headline of an older '|'-delimited headline reply, with the research fields of a broker
// report and, for company headlines, the company's summary. Equal (and hashed) by link.
class F2NewsArticleSummary : public platform::Object, public F2NewsArticleSummaryProtocol {
public:
    // The summary text is cleaned (MediaFixedEpisodeSummary); every flag starts false.
    static std::shared_ptr<F2NewsArticleSummary> create(std::string category, std::string title, std::string summary,
                                                        std::string link, std::optional<platform::Date> publicationDate,
                                                        int newsArticleType, std::string wire, int wireNum,
                                                        std::string docid, std::string broker, std::string rating,
                                                        int pageCount, std::vector<std::string> analysts,
                                                        std::string ticker,
                                                        std::shared_ptr<F2NewsCompanySummary> companySummary);
    F2NewsArticleSummary();
    ~F2NewsArticleSummary() override;

    std::string link() const override { return m_link; }
    std::string title() const override { return m_title; }
    void setTitle(std::string v) { m_title = std::move(v); }
    // Empty when the headline has no date, so callers must test it before use.
    std::optional<platform::Date> publicationDate() const override { return m_publicationDate; }
    void setPublicationDate(std::optional<platform::Date> v) { m_publicationDate = v; }
    bool isKzExclusive() const override { return m_kzExclusive; }
    void setKzExclusive(bool v) { m_kzExclusive = v; }
    std::string wire() const override { return m_wire; }
    bool isWeb() const override { return m_isWeb; }
    void setIsWeb(bool v) { m_isWeb = v; }
    // This says that the summary can answer isBest, not that the headline is one of the best; the
    // flag itself starts false.
    bool respondsToIsBest() const override { return true; }
    bool isBest() const override { return m_isBest; }
    void setIsBest(bool v) { m_isBest = v; }
    // True whatever the pointer holds, so a caller still has to test companySummary() for null.
    bool respondsToCompanySummary() const override { return true; }
    std::shared_ptr<F2NewsCompanySummary> companySummary() const override { return m_companySummary; }

    // Category, summary and analysts come back as references into this object, unlike the protocol
    // getters, which return copies. A caller must not keep such a reference longer than the
    // summary lives.
    const std::string& category() const { return m_category; }
    const std::string& summary() const { return m_summary; }
    int newsArticleType() const override { return m_newsArticleType; }
    int wireNum() const override { return m_wireNum; }
    void setWireNum(int v) { m_wireNum = v; }
    std::string docid() const override { return m_docid; }
    // The protocol's default ignores the value; here it is kept, and validDocid judges the new id
    // from then on.
    void setDocid(std::string v) override { m_docid = std::move(v); }
    std::string broker() const override { return m_broker; }
    std::string rating() const override { return m_rating; }
    int pageCount() const override { return m_pageCount; }
    const std::vector<std::string>& analysts() const { return m_analysts; }
    std::string ticker() const override { return m_ticker; }
    bool isServerRead() const { return m_isServerRead; }
    void setIsServerRead(bool v) { m_isServerRead = v; }

    // Marks the summary with state 1, the one value isCached accepts; the initial 0 reads as not
    // cached.
    void markCached() { m_cacheState = 1; }
    bool isCached() const { return m_cacheState == 1; }
    // Not empty and not "0".
    bool validDocid() const { return !m_docid.empty() && m_docid != "0"; }
    std::string timeAgoString() const;

    // Two summaries with the same link but different titles or flags are equal, and so are two
    // whose links are both empty. The hash must depend on nothing but the link, or equal summaries
    // could land in different buckets.
    bool isEqual(const F2NewsArticleSummary& other) const { return m_link == other.m_link; }
    std::size_t hash() const;
    // Latest first: negative when this summary is later than the other.
    int compareDate(const F2NewsArticleSummary& other) const;
    // A new summary of the same fifteen values and web, best and server-read flags (logged: copies
    // of summaries are unexpected).
    std::shared_ptr<F2NewsArticleSummary> copy() const;
    std::string description() const override;

private:
    std::string m_category;
    std::string m_title;
    std::string m_summary;
    std::string m_link;
    std::optional<platform::Date> m_publicationDate;
    std::shared_ptr<KXTimeAgo> m_timeAgo;
    int m_newsArticleType = 0;
    std::string m_wire;
    int m_wireNum = 0;
    std::string m_docid;
    std::string m_broker;
    std::string m_rating;
    int m_pageCount = 0;
    std::vector<std::string> m_analysts;
    std::string m_ticker;
    std::shared_ptr<F2NewsCompanySummary> m_companySummary;
    bool m_isWeb = false;
    bool m_isBest = false;
    bool m_isServerRead = false;
    bool m_kzExclusive = false;
    int m_cacheState = 0;
};

// Applies to the objects themselves. Comparing two shared_ptr to summaries still compares
// addresses, so search a list of pointers with isEqual on the pointed-to objects.
inline bool operator==(const F2NewsArticleSummary& a, const F2NewsArticleSummary& b) { return a.isEqual(b); }
