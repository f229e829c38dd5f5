/*
 * Walks the model by its own section and row counts. Sections of 2 and 3 rows with one null entry
 * give 4 headlines, so an index in the result need not match a model row.
 */
#include "src/news/Model/Converters/F2NewsHeadlineListModelToArticleInfoListConverter.h"

#include "src/news/Model/Headlines/F2NewsHeadlineListModelProtocol.h"

std::vector<std::shared_ptr<F2NewsArticleListArticleInfo>> F2NewsHeadlineListModelToArticleInfoListConverter::headlinesFromModel(
    const F2NewsHeadlineListModelProtocol& model) {
    std::vector<std::shared_ptr<F2NewsArticleListArticleInfo>> headlines;
    for (std::size_t section = 0; section < model.numberOfSections(); ++section) {
        for (std::size_t row = 0; row < model.numberOfRowsInSection(section); ++row) {
            if (auto info = model.articleInfoAtIndexPath(section, row)) headlines.push_back(std::move(info));
        }
    }
    return headlines;
}
