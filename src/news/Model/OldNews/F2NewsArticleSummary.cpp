/*
 * Builds news article summaries and gives them an order, a hash and a text form. The factory fills
 * a new object field by field and derives the relative-time helper from the publication date,
 * which the time text later reads. Ordering uses the publication date alone, while hashing uses
 * the link alone. Copying goes back through the factory, then carries over flags that the factory
 * does not take, and logs the call stack each time.
 */
#include "src/news/Model/OldNews/F2NewsArticleSummary.h"

#include <cstdio>
#include <functional>

#include "platform/app/Exception.h"
#include "src/foundation/kxlib/KXTimeAgo.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/uihelpers/core/multimedia/MediaFixedEpisodeSummary.h"

F2NewsArticleSummary::F2NewsArticleSummary() = default;
F2NewsArticleSummary::~F2NewsArticleSummary() = default;

std::shared_ptr<F2NewsArticleSummary> F2NewsArticleSummary::create(
    std::string category, std::string title, std::string summary, std::string link,
    std::optional<platform::Date> publicationDate, int newsArticleType, std::string wire, int wireNum, std::string docid,
    std::string broker, std::string rating, int pageCount, std::vector<std::string> analysts, std::string ticker,
    std::shared_ptr<F2NewsCompanySummary> companySummary) {
    auto made = std::make_shared<F2NewsArticleSummary>();
    made->m_category = std::move(category);
    made->m_title = std::move(title);
    made->m_summary = MediaFixedEpisodeSummary(summary);
    made->m_link = std::move(link);
    made->m_publicationDate = publicationDate;
    // Without a date the helper stays null, and timeAgoString() then returns an empty string.
    if (publicationDate) made->m_timeAgo = KXTimeAgo::create(*publicationDate);
    made->m_newsArticleType = newsArticleType;
    made->m_wire = std::move(wire);
    made->m_wireNum = wireNum;
    made->m_docid = std::move(docid);
    made->m_broker = std::move(broker);
    made->m_rating = std::move(rating);
    made->m_pageCount = pageCount;
    made->m_analysts = std::move(analysts);
    made->m_ticker = std::move(ticker);
    made->m_companySummary = std::move(companySummary);
    return made;
}

std::string F2NewsArticleSummary::timeAgoString() const { return m_timeAgo ? m_timeAgo->stringValue() : std::string(); }

// Summaries with the same link share a hash, so an equality used with it in a hashed container
// must never treat different links as equal.
std::size_t F2NewsArticleSummary::hash() const { return std::hash<std::string>()(m_link); }

// Sorts newest first: 200 seconds against 100 gives -1, the reverse gives 1. A missing date counts
// as 0, the start of 1970, so undated summaries come after those dated later than that and tie
// with each other.
int F2NewsArticleSummary::compareDate(const F2NewsArticleSummary& other) const {
    const double mine = m_publicationDate ? m_publicationDate->secondsSince1970 : 0;
    const double theirs = other.m_publicationDate ? other.m_publicationDate->secondsSince1970 : 0;
    if (mine == theirs) return 0;
    return mine > theirs ? -1 : 1;
}

std::shared_ptr<F2NewsArticleSummary> F2NewsArticleSummary::copy() const {
    // Summaries are shared, never copied on purpose: the caller's stack shows who did.
    std::string stack;
    for (const auto& frame : platform::Exception::currentCallStack(1)) stack += frame + "\n";
    KXLOG_INFO(KXConsoleCategory::NEWS, "Copying a news summary - WHY?!! From:%@", stack);
    auto other = create(m_category, m_title, m_summary, m_link, m_publicationDate, m_newsArticleType, m_wire, m_wireNum,
                        m_docid, m_broker, m_rating, m_pageCount, m_analysts, m_ticker, m_companySummary);
    // create() has no arguments for these flags; without these assignments the copy would keep
    // their initial values.
    other->m_isWeb = m_isWeb;
    other->m_isBest = m_isBest;
    other->m_isServerRead = m_isServerRead;
    return other;
}

std::string F2NewsArticleSummary::description() const {
    char address[32];
    std::snprintf(address, sizeof address, "%p", static_cast<const void*>(this));
    // The date is shown as raw seconds since 1970, not as a calendar date.
    const std::string date = m_publicationDate ? std::to_string(m_publicationDate->secondsSince1970) : "(null)";
    return std::string(address) + " category: " + m_category + ", title: " + m_title + ", summary: " + m_summary +
           ", link: " + m_link + ", publicationDate: " + date + ", newsArticleType: " + std::to_string(m_newsArticleType) +
           " docid: " + m_docid + " kzExclusive: " + std::to_string(m_kzExclusive ? 1 : 0);
}
