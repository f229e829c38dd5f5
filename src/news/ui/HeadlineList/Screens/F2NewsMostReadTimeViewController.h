#pragma once

#include <memory>

#include "src/news/API/F2NewsMostReadRequest.h"
#include "src/tables/screens/F2TableViewController.h"

// Told the range the user picked (also when it is the one already marked).
class F2NewsMostReadTimeDelegate {
public:
    virtual ~F2NewsMostReadTimeDelegate() = default;
    virtual void didSelectItem(MostReadNewsTimeRange range) = 0;
};

// "Time Range": one row per most-read range, "1 Hour" to "1 Year", the current one checked.
class F2NewsMostReadTimeViewController : public F2TableViewController {
public:
    static std::shared_ptr<F2NewsMostReadTimeViewController> create(const std::shared_ptr<F2UserContext>& userContext);
    explicit F2NewsMostReadTimeViewController(const std::shared_ptr<F2UserContext>& userContext);

    MostReadNewsTimeRange currentTimePeriod() const { return m_currentTimePeriod; }
    void setCurrentTimePeriod(MostReadNewsTimeRange range) { m_currentTimePeriod = range; }
    std::shared_ptr<F2NewsMostReadTimeDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<F2NewsMostReadTimeDelegate> delegate) { m_delegate = std::move(delegate); }

    void viewDidLoad() override;
    void selectRange(MostReadNewsTimeRange range);

private:
    MostReadNewsTimeRange m_currentTimePeriod = 1;
    std::weak_ptr<F2NewsMostReadTimeDelegate> m_delegate;
};
