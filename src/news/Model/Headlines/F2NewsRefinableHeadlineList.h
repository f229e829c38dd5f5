#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"
#include "src/news/Model/Headlines/F2NewsHeadlineList.h"

// A command or search list as the service returned it: the headlines, the query it ran and the
// filters it applied (codes of the search headline-list parameters; "none" until a reply sets
// them), so that the search screens can show and refine it. Grows in place page by page; main
// thread.
class F2NewsRefinableHeadlineList : public platform::Object, public F2NewsHeadlineList {
public:
    static std::shared_ptr<F2NewsRefinableHeadlineList> create(ArticleInfos articleInfoList, std::optional<std::string> sqrl,
                                                               std::optional<std::string> keywords, bool moreAvailable);

    const ArticleInfos& articleInfoList() const override { return m_articleInfoList; }
    void setArticleInfoList(ArticleInfos v) { m_articleInfoList = std::move(v); }
    bool moreAvailable() const override { return m_moreAvailable; }
    void setMoreAvailable(bool v) { m_moreAvailable = v; }
    // The headlines appended (duplicates kept) and the flag replaced.
    void addHeadlines(const ArticleInfos& headlines, bool moreAvailable);

    const std::optional<std::string>& sqrl() const { return m_sqrl; }
    void setSqrl(std::optional<std::string> v) { m_sqrl = std::move(v); }
    const std::optional<std::string>& keywords() const { return m_keywords; }
    void setKeywords(std::optional<std::string> v) { m_keywords = std::move(v); }
    std::int32_t relevance() const { return m_relevance; }
    void setRelevance(std::int32_t v) { m_relevance = v; }
    std::int32_t sourceFilter() const { return m_sourceFilter; }
    void setSourceFilter(std::int32_t v) { m_sourceFilter = v; }
    std::int32_t langFilterType() const { return m_langFilterType; }
    void setLangFilterType(std::int32_t v) { m_langFilterType = v; }
    // Language numbers.
    const platform::Value::Array& customizedLangCodes() const { return m_customizedLangCodes; }
    void setCustomizedLangCodes(platform::Value::Array v) { m_customizedLangCodes = std::move(v); }

    F2NewsRefinableHeadlineList() = default;

private:
    bool m_moreAvailable = false;
    std::optional<std::string> m_sqrl;
    std::optional<std::string> m_keywords;
    std::int32_t m_relevance = 4;
    std::int32_t m_sourceFilter = 20;
    std::int32_t m_langFilterType = 4;
    platform::Value::Array m_customizedLangCodes;
    ArticleInfos m_articleInfoList;
};
