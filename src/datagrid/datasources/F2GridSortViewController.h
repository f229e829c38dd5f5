#pragma once

#include <memory>

#include "src/datagrid/datasources/GridSortOptions.h"
#include "src/tables/screens/F2TableViewController.h"

class F2GridSortViewControllerDelegate;

// "Sort Parameters": how a grid is sorted by the column chosen in its header. Sections: "Sort
// Within Groups" (when groups are offered), "Absolute" / "Relative" (when the column holds
// numbers), "Ascending" / "Descending", and "Clear Sort". Choices are kept on the screen and
// reach the delegate only with "Apply" ("Clear Sort" applies at once with no sorting); "Cancel"
// (phones only) leaves without a change. The screen always opens on a sorting setting.
class F2GridSortViewController : public F2TableViewController {
public:
    static constexpr const char* kTitle = "Sort Parameters";

    static std::shared_ptr<F2GridSortViewController> create(const std::shared_ptr<F2UserContext>& userContext,
                                                            GridSortOptions sortOptions, bool isNumeric,
                                                            bool includeGroupsOption);
    F2GridSortViewController(const std::shared_ptr<F2UserContext>& userContext, GridSortOptions sortOptions,
                             bool isNumeric, bool includeGroupsOption);

    void viewDidLoad() override;
    // Builds the table from the options being edited.
    void updateContent();
    void applyButtonPressed();
    void cancelButtonPressed();

    const GridSortOptions& sortOptions() const { return sortOptions_; }
    void setSortOptions(GridSortOptions options) { sortOptions_ = options; }
    bool absolute() const;
    void setAbsolute(bool absolute);
    bool ascending() const;
    void setAscending(bool ascending);
    void setAbsolute(bool absolute, bool ascending);

    std::shared_ptr<F2GridSortViewControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<F2GridSortViewControllerDelegate> delegate) { delegate_ = std::move(delegate); }

private:
    void setUpNavigationItems();

    GridSortOptions sortOptions_;
    bool isNumeric_ = false;
    bool includeGroups_ = false;
    std::weak_ptr<F2GridSortViewControllerDelegate> delegate_;
};
