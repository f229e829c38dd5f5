/*
 * Reads headlines and title from the wrapped group, with a null group giving no headlines and an
 * empty title.
 */
#include "src/news/ui/HeadlineList/DataSource/F2NewsGroupedArticleListDataSectionModel.h"

#include "src/news/Model/ArticleList/F2NewsGroupedArticleList.h"

std::vector<std::shared_ptr<F2NewsArticleListArticleInfo>> F2NewsGroupedArticleListDataSectionModel::headlines() const {
    return m_articleList ? m_articleList->articles : std::vector<std::shared_ptr<F2NewsArticleListArticleInfo>>{};
}

std::string F2NewsGroupedArticleListDataSectionModel::title() const {
    // The title is optional in the group, so an untitled group and a missing one both give an
    // empty string.
    return m_articleList && m_articleList->title ? *m_articleList->title : std::string();
}
