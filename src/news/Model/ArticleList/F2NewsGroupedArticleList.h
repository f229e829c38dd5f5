#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

class F2NewsArticleListArticleInfo;

// One titled group of headline entries: a day, a company or all of them.
class F2NewsGroupedArticleList : public platform::Object {
public:
    using ArticleInfos = std::vector<std::shared_ptr<F2NewsArticleListArticleInfo>>;
    using Groups = std::vector<std::shared_ptr<F2NewsGroupedArticleList>>;

    explicit F2NewsGroupedArticleList(std::optional<std::string> title) : title(std::move(title)) {}
    void addArticle(std::shared_ptr<F2NewsArticleListArticleInfo> article) { articles.push_back(std::move(article)); }

    // Sorted by publication date, walked from the earliest (ascending) or the latest; a new group
    // whenever the title changes: "TODAY, <date>", "YESTERDAY, <date>" or the short date alone.
    static Groups groupArticlesByDate(const ArticleInfos& articles, bool ascending);
    // In the given order: a new group whenever the company ticker differs from the group's (an
    // entry without one always starts a group); titled by the company name, its figures in `object`.
    static Groups groupArticlesByCompanyTicker(const ArticleInfos& articles);
    // One group without a title.
    static Groups groupFromArticles(const ArticleInfos& articles);

    std::optional<std::string> name;
    std::optional<std::string> title;
    ArticleInfos articles;
    std::optional<std::string> ticl;
    std::optional<std::string> contentType;
    platform::Value object;
};
