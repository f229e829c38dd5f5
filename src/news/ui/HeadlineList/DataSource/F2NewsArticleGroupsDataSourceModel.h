/*
 * Adapts a vector of article groups to the model interface that headline tables read. Section
 * numbers are positions in that vector, which is set at construction and has no setter here.
 * Section models are built on demand around a group, so a caller that sets a refresh flag, error
 * or task on one must keep that instance to read it back.
 */
#pragma once

#include <memory>
#include <vector>

#include "src/news/Model/Headlines/F2NewsHeadlineListModelProtocol.h"

// A declaration is enough here because groups are held only through shared_ptr; the .cpp includes
// the full type to read its articles.
class F2NewsGroupedArticleList;

// Grouped headline lists as a list: one table section per group, its section models made afresh
// on every call.
class F2NewsArticleGroupsDataSourceModel : public F2NewsHeadlineListModelProtocol {
public:
    using Groups = std::vector<std::shared_ptr<F2NewsGroupedArticleList>>;
    static std::shared_ptr<F2NewsArticleGroupsDataSourceModel> create(Groups articleGroups) {
        return std::make_shared<F2NewsArticleGroupsDataSourceModel>(std::move(articleGroups));
    }
    explicit F2NewsArticleGroupsDataSourceModel(Groups articleGroups) : m_articleGroups(std::move(articleGroups)) {}

    const Groups& articleGroups() const { return m_articleGroups; }

    std::size_t numberOfSections() const override { return m_articleGroups.size(); }
    std::size_t numberOfRowsInSection(std::size_t section) const override;
    std::shared_ptr<F2NewsArticleListArticleInfo> articleInfoAtIndexPath(std::size_t section, std::size_t row) const override;
    std::shared_ptr<F2NewsHeadlineListSectionModelProtocol> newsSectionForSection(std::size_t section) const override;

private:
    Groups m_articleGroups;
};
