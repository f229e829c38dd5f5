#pragma once

#include <memory>

#include "platform/ui/View.h"

class F2LabelAvenirBlack;
class F2SearchBar;
class F2TableView;

// The overlay of a search: the search bar at the top, the results table under it and the
// "No Results" label over the table.
class F2SearchDisplayView : public platform::ui::View {
public:
    static std::shared_ptr<F2SearchDisplayView> create(const std::shared_ptr<F2SearchBar>& searchBar);
    F2SearchDisplayView();

    const std::shared_ptr<F2TableView>& tableView() const { return m_tableView; }
    const std::shared_ptr<F2LabelAvenirBlack>& noResultsLabel() const { return m_noResultsLabel; }
    std::shared_ptr<F2SearchBar> searchBar() const { return m_searchBar.lock(); }

    void layoutSubviews() override;

private:
    std::weak_ptr<F2SearchBar> m_searchBar;
    std::shared_ptr<F2TableView> m_tableView;
    std::shared_ptr<F2LabelAvenirBlack> m_noResultsLabel;
};
