/*
 * Orders list entries by the publication date of their headers, with a missing header or date
 * counted as 0 seconds.
 */
#include "src/news/Model/ArticleList/F2NewsArticleListArticleInfo.h"

#include "src/news/Model/NewsEntities/F2NewsStoryHeaderProtocol.h"

namespace {
double secondsOf(const std::shared_ptr<F2NewsStoryHeaderProtocol>& header) {
    auto date = header ? header->publicationDate() : std::nullopt;
    return date ? date->secondsSince1970 : 0;
}
}  // namespace

int F2NewsArticleListArticleInfo::comparePublicationDate(const F2NewsArticleListArticleInfo& other) const {
    const double mine = secondsOf(m_header);
    const double theirs = secondsOf(other.m_header);
    // Compared rather than subtracted, because a difference of 0.5 seconds would become 0 when
    // converted to int.
    return mine < theirs ? -1 : mine > theirs ? 1 : 0;
}
