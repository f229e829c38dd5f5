#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "src/datagrid/market/F2MarketDataSource.h"

// The market data source cut down for small places (home-screen widgets, a view screen opened
// with a fixed size): at most `maxRows` rows, either joined into one section or spread over at
// most `maxSections` sections of at most `maxRowsPerSection` rows. Everything else works on the
// cut rows. The changed cells of a reply reach the owner in the cut layout: a changed cell that
// is not shown is dropped. A change of the limits takes effect with the next rows set.
class F2ShortMarketDataSource : public F2MarketDataSource {
public:
    static constexpr std::uint32_t kDefaultLimit = 10;

    // Starts the first load at once, like the full data source.
    static std::shared_ptr<F2ShortMarketDataSource> create(const std::string& viewKey, std::int32_t appId,
                                                           std::weak_ptr<F2MarketDataSourceDelegate> delegate,
                                                           Parameters parameters = {});

    bool concatenateSections() const { return concatenateSections_; }
    void setConcatenateSections(bool concatenate) { concatenateSections_ = concatenate; }
    std::uint32_t maxRowsPerSection() const { return maxRowsPerSection_; }
    void setMaxRowsPerSection(std::uint32_t rows) { maxRowsPerSection_ = rows; }
    std::uint32_t maxSections() const { return maxSections_; }
    void setMaxSections(std::uint32_t sections) { maxSections_ = sections; }
    std::uint32_t maxRows() const { return maxRows_; }
    void setMaxRows(std::uint32_t rows) { maxRows_ = rows; }

    // Cuts the rows, keeps the first description per section made, and sets them.
    void setRows(const F2MarketsRawData::RowLists& rows, const F2MarketsRawData::Sections& sections) override;

    // The two cuts. Joining: the sections' rows in order into one section, up to `limit`.
    static F2MarketsRawData::RowLists concatanateRowData(const F2MarketsRawData::RowLists& rows, std::uint32_t limit);
    // Limiting: the first rows of the first sections within the three limits.
    static F2MarketsRawData::RowLists limitRows(const F2MarketsRawData::RowLists& rows, std::uint32_t totalLimit,
                                                std::uint32_t maxSections, std::uint32_t maxRowsInSection);

    struct Passkey;
    F2ShortMarketDataSource(const Passkey&, std::weak_ptr<F2MarketDataSourceDelegate> delegate);

protected:
    const ChangedCells& shownChangedCells(const ChangedCells& changedCells, ChangedCells& shown) const override;

private:
    // Where the rows of one of the loader's sections went: the shown section, the shown row of
    // its first row and how many of its rows are shown.
    struct Placement {
        std::size_t section = 0;
        std::size_t firstRow = 0;
        std::size_t rows = 0;
    };

    bool concatenateSections_ = true;
    std::uint32_t maxRowsPerSection_ = kDefaultLimit;
    std::uint32_t maxSections_ = kDefaultLimit;
    std::uint32_t maxRows_ = kDefaultLimit;
    std::vector<Placement> placements_;  // one per section of the loader's rows last set
};

struct F2ShortMarketDataSource::Passkey {
private:
    Passkey() = default;
    friend class F2ShortMarketDataSource;
};
