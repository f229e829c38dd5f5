/*
 * Declares one object that acts as both data source and delegate of a grid view, so counts, sizes
 * and cells come from the same place.
 */
#pragma once

#include "src/tables/G2Grid/G2GridViewDataSource.h"
#include "src/tables/G2Grid/G2GridViewDelegate.h"

// A computed 500 × 500 grid for the developer performance screen: columns and rows grow by 20
// points every 50 (20 to 200), and every cell shows "B".
class F2PerformanceTestData : public G2GridViewDataSource, public G2GridViewDelegate {
public:
    // Used for rows and columns alike. Ten bands of 50, from 20 to 200 points, add up to 55,000
    // points each way.
    static constexpr std::uint32_t kSize = 500;
    // The screen registers its cell class under this same identifier; if the two differed,
    // dequeuing would not find that class.
    static constexpr const char* kCellIdentifier = "CELL";

    std::optional<std::uint32_t> numberOfSectionsInGridView(G2GridView& gridView) override;
    std::optional<std::uint32_t> numberOfColumnsForBaseGridView(G2GridView& gridView) override;
    std::uint32_t numberOfSubRowsForRow(G2GridView& gridView, const platform::ui::IndexPath& row, std::uint32_t section) override;
    std::optional<double> widthForColumn(G2GridView& gridView, std::uint32_t column) override;
    std::optional<double> heightForRow(G2GridView& gridView, const platform::ui::IndexPath& row, std::uint32_t section) override;
    std::shared_ptr<G2GridViewCell> cellForItemAtGridViewIndexPath(G2GridView& gridView,
                                                                   const G2GridViewIndexPath& indexPath) override;
};
