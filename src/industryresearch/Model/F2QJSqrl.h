#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "src/news/Model/Headlines/F2NewsHeadlineList.h"

class F2NewsSearchHeadlineListParameters;

// A news query of the industry-research service ("sqrl"): the query text, its title and kind,
// how many headlines to show and how. Once a screen has loaded its headlines it keeps them here.
class F2QJSqrl : public F2NewsHeadlineList {
public:
    static std::shared_ptr<F2QJSqrl> initWithSqrl(std::string sqrl, std::string title);

    const std::string& sqrl() const { return sqrl_; }
    void setSqrl(std::string v) { sqrl_ = std::move(v); }
    const std::string& title() const { return title_; }
    void setTitle(std::string v) { title_ = std::move(v); }
    // The module screen tells research queries by the type "RES".
    const std::string& type() const { return type_; }
    void setType(std::string v) { type_ = std::move(v); }
    std::int32_t maxHeadlines() const { return maxHeadlines_; }
    void setMaxHeadlines(std::int32_t v) { maxHeadlines_ = v; }
    const std::string& displayType() const { return displayType_; }
    void setDisplayType(std::string v) { displayType_ = std::move(v); }

    // Empty until a screen has loaded the headlines (hasArticleInfoList tells).
    const ArticleInfos& articleInfoList() const override { return articleInfoList_; }
    bool hasArticleInfoList() const { return hasArticleInfoList_; }
    void setArticleInfoList(ArticleInfos list) {
        articleInfoList_ = std::move(list);
        hasArticleInfoList_ = true;
    }
    // A query string is shown as one page: it never offers more.
    bool moreAvailable() const override { return false; }

    // The default news search with this query as its one extra query string (title, query).
    std::shared_ptr<F2NewsSearchHeadlineListParameters> newsSearchHeadlineListParameters() const;

private:
    std::string sqrl_;
    std::string title_;
    std::string type_;
    std::int32_t maxHeadlines_ = 0;
    std::string displayType_;
    ArticleInfos articleInfoList_;
    bool hasArticleInfoList_ = false;
};
