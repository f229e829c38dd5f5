/*
 * Packs a page's id and custom flag into the dictionary that identifies its article list.
 */
#include "src/news/Model/NewsEntities/F2NewsPageHeader.h"

#include "src/news/Model/ArticleList/F2NewsArticleListId.h"

platform::Value F2NewsPageHeader::articleListId() const {
    return platform::Value::dictionary({{"articleListType", F2NewsArticleListId::F2NewsNGoPageIdType}, {"ticl", ticl}, {"isCustomPage", isCustomPage}});
}
