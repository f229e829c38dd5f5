#pragma once

#include <cstdint>
#include <memory>

#include "src/shell/F2ViewController/F2ViewController.h"

class G2Grid;
class G2GridDataSource;

// The shared body of the developer screens that show test data in a collection grid filling the
// screen: the subclass names its data source and its sticky columns. Made with make_shared.
class F2NewGridViewDebugGridViewController : public F2ViewController {
public:
    const std::shared_ptr<G2Grid>& grid() const { return m_grid; }
    const std::shared_ptr<G2GridDataSource>& data() const { return m_data; }
    void viewDidLoad() override;

protected:
    F2NewGridViewDebugGridViewController(const std::shared_ptr<F2UserContext>& userContext, std::uint32_t stickyColumns);
    virtual std::shared_ptr<G2GridDataSource> makeData() const = 0;

private:
    std::uint32_t m_stickyColumns;
    // Held for the screen's life: the grid holds its data source weakly.
    std::shared_ptr<G2GridDataSource> m_data;
    std::shared_ptr<G2Grid> m_grid;
};
