#pragma once

#include <memory>

#include "platform/ui/TableViewDataSource.h"

class F2NewsArticleListArticleInfo;
class F2NewsHeadlineList;

// The rows of a flat headline list: one section, one row per story and, while the list has more,
// an extra loading row (nothing loads behind it). The plain form shows the headline alone; the
// phone and tablet forms the headline rows of their device.
class F2NewsHeadlineListDataSource : public platform::ui::TableViewDataSource {
public:
    const std::shared_ptr<F2NewsHeadlineList>& articleList() const { return m_articleList; }
    void setArticleList(std::shared_ptr<F2NewsHeadlineList> list) { m_articleList = std::move(list); }
    // None for the extra row or beyond the list.
    std::shared_ptr<F2NewsArticleListArticleInfo> articleInfoAtIndexPath(const platform::ui::IndexPath& indexPath) const;

    std::size_t numberOfSections(platform::ui::TableView&) override { return 1; }
    std::size_t numberOfRows(platform::ui::TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView,
                                                            const platform::ui::IndexPath& indexPath) override;

private:
    std::shared_ptr<F2NewsHeadlineList> m_articleList;
};

class F2NewsHeadlineListDataSourcePhone : public F2NewsHeadlineListDataSource {
public:
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView,
                                                            const platform::ui::IndexPath& indexPath) override;
};

class F2NewsHeadlineListDataSourcePad : public F2NewsHeadlineListDataSource {
public:
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView,
                                                            const platform::ui::IndexPath& indexPath) override;
};
