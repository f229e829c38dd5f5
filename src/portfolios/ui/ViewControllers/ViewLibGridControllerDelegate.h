#pragma once

#include <cstdint>
#include <memory>

class KXTableGrid;
class Link;

// The host of an older portfolio grid: it shows and hides the grids, hears of new content, opens
// links and drills into rows. Every operation has a harmless default.
class ViewLibGridControllerDelegate {
public:
    virtual ~ViewLibGridControllerDelegate() = default;
    virtual void showGridView(const std::shared_ptr<KXTableGrid>& grid) { (void)grid; }
    virtual void hideGridView(const std::shared_ptr<KXTableGrid>& grid) { (void)grid; }
    virtual void viewLibContentDidChange() {}
    // True when the link was handled.
    virtual bool handleLink(const std::shared_ptr<Link>& link) {
        (void)link;
        return false;
    }
    virtual void drillInToRowIndex(std::int32_t index) { (void)index; }
};
