#pragma once

#include <memory>

#include "src/shell/F2ViewController/F2ViewController.h"

class F2SimpleData;
class G2Grid;

// The developer screen "GV: Fill Available Space": the 28-row table of three columns in a
// collection grid filling the screen. Made with make_shared.
class F2NewGridViewDebugFillAvailableWidthViewController : public F2ViewController {
public:
    static constexpr const char* kClassName = "F2NewGridViewDebugFillAvailableWidthViewController";

    explicit F2NewGridViewDebugFillAvailableWidthViewController(const std::shared_ptr<F2UserContext>& userContext);

    const std::shared_ptr<G2Grid>& grid() const { return m_grid; }
    void viewDidLoad() override;

private:
    // Held for the screen's life: the grid holds its data source weakly.
    std::shared_ptr<F2SimpleData> m_data;
    std::shared_ptr<G2Grid> m_grid;
};
