/*
 * Builds one article info per story element, with the factory making the header from the element
 * and "isBest" read beside it.
 */
#include "src/news/Model/ArticleList/F2NewsRequesterUtils.h"

#include "src/news/Model/ArticleList/F2NewsArticleInfoFactory.h"
#include "src/news/Model/ArticleList/F2NewsArticleListArticleInfo.h"

std::vector<std::shared_ptr<F2NewsArticleListArticleInfo>> F2NewsRequesterUtils::headlinesFromStoriesDictionary(
    const platform::Value& content, F2NewsArticleInfoFactory& factory) {
    std::vector<std::shared_ptr<F2NewsArticleListArticleInfo>> infos;
    const platform::Value* stories = content.isDictionary() ? content.find("stories") : nullptr;
    // The null test has to come first: content that is not a dictionary leaves `stories` null.
    if (!stories || !stories->isArray()) return infos;
    for (const auto& story : stories->asArray()) {
        infos.push_back(F2NewsArticleListArticleInfo::create(factory.articleHeaderForNewsPageStory(story),
                                                             story["isBest"].boolValue()));
    }
    return infos;
}
