#pragma once

#include <memory>

#include "platform/ui/Geometry.h"

class F2GenericDataHeaderView;
class F2MarketDataHeaderBuilderSource;
class F2MarketDataHeaderSelectDelegate;

// Makes a one-row header (30 points high) from any source of cell count, widths, titles and
// alignments: one button per cell, titles shown as given, each tap sent to the select delegate.
class F2MarketDataHeaderBuilder {
public:
    F2MarketDataHeaderBuilder() = delete;
    static constexpr double kHeaderHeight = 30.0;

    static std::shared_ptr<F2GenericDataHeaderView> makeHeaderUsingSource(F2MarketDataHeaderBuilderSource& source,
                                                                         const std::shared_ptr<F2MarketDataHeaderSelectDelegate>& selectDelegate,
                                                                         const platform::ui::Rect& frame);
};
