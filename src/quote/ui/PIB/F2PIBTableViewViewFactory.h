/*
 * Supplies a table with topic cells and a fixed-height header whose text follows two counts. The
 * table side goes through the overrides, while the owner pushes counts through the setters. Both
 * meet in one cached header view, so a count change reaches the view already on screen without the
 * table reloading.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "src/uihelpers/MVVM/F2NewTableViewViewFactory.h"

class F2PIBSectionHeaderView;

// The rows and the header of the report topics list. The header counts the chosen topics and is
// redrawn only when a count changes.
class F2PIBTableViewViewFactory : public F2NewTableViewViewFactory {
public:
    // Same as the height in the default frame of F2PIBSectionHeaderView::create; change the two
    // together.
    static constexpr double kHeaderHeight = 30;

    std::string reuseIdentifierForCellAtIndexPath(const platform::ui::IndexPath& indexPath) override;
    void configureCell(platform::ui::TableViewCell& cell, const F2ListItem& item, const platform::ui::IndexPath& indexPath) override;
    std::shared_ptr<platform::ui::TableViewCell> createCellForRowAtIndexPath(const platform::ui::IndexPath& indexPath) override;
    bool hasHeaderHeights() const override { return true; }
    double heightForHeaderInSection(std::size_t, const std::optional<std::string>&) override { return kHeaderHeight; }
    bool hasHeaderViews() const override { return true; }
    std::shared_ptr<platform::ui::View> viewForHeaderInSection(std::size_t section, const std::optional<std::string>& title) override;

    const std::shared_ptr<F2PIBSectionHeaderView>& sectionHeaderView();
    std::uint64_t numTopicsSelected() const { return numTopicsSelected_; }
    std::uint64_t numTopicsTotal() const { return numTopicsTotal_; }
    void setNumTopicsSelected(std::uint64_t count);
    void setNumTopicsTotal(std::uint64_t count);
    void updateSectionHeaderView();

private:
    // Null until sectionHeaderView() is first called; go through that method, not the field.
    std::shared_ptr<F2PIBSectionHeaderView> sectionHeaderView_;
    std::uint64_t numTopicsSelected_ = 0;
    std::uint64_t numTopicsTotal_ = 0;
};
