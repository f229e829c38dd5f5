#pragma once

#include <memory>

#include "src/shell/F2ViewController/F2ViewController.h"

class F2PerformanceTestData;
class G2GridView;

// The developer screen "GV: Performance Test": a bare collection grid view of 500 × 500 computed
// cells. Made with make_shared.
class F2NewGridViewDebugPerformanceViewController : public F2ViewController {
public:
    static constexpr const char* kClassName = "F2NewGridViewDebugPerformanceViewController";

    explicit F2NewGridViewDebugPerformanceViewController(const std::shared_ptr<F2UserContext>& userContext);

    const std::shared_ptr<G2GridView>& gridView() const { return m_gridView; }
    void viewDidLoad() override;

private:
    std::shared_ptr<F2PerformanceTestData> m_data;
    std::shared_ptr<G2GridView> m_gridView;
};
