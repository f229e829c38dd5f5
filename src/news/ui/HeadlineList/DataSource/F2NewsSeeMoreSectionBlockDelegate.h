#pragma once

#include <functional>
#include <memory>

#include "src/uihelpers/Layout/F2SeeMoreTableSectionHeader.h"

// Runs its block when the see-more button of its header is tapped. The header holds its delegate
// weakly, so the delegate is attached to the header and lives exactly as long as it.
class F2NewsSeeMoreSectionBlockDelegate : public F2SeeMoreTableSectionHeaderDelegate {
public:
    std::function<void()> block;
    void didTapSeeMoreButtonInSectionHeaderView(F2SeeMoreTableSectionHeader&) override {
        if (block) block();
    }
};
