#pragma once

#include <memory>

#include "src/quote/ui/Views/F2QuoteSummaryView.h"

// The summary of the phone quote screen: the large price and changes, the trading session with its
// out-of-session quote, and a statistics block (time, high, low, volume, P/E, market cap) in one
// column in portrait and two in landscape. Made 100 points high; the screen sets its orientation on
// every rotation and asks it for its fitting size.
class F2QuoteSummaryViewPhone : public F2QuoteSummaryView {
public:
    static std::shared_ptr<F2QuoteSummaryViewPhone> create(const platform::ui::Rect& frame = {});
    explicit F2QuoteSummaryViewPhone(const platform::ui::Rect& frame);

    void setBackgroundColor(std::optional<Color> color) override;
    void update() override;
    void layoutSubviews() override;
    // A non-zero dimension offered comes back unchanged; a zero one becomes the subviews' extent.
    platform::ui::Size sizeThatFits(platform::ui::Size size) const override;

    std::shared_ptr<Label> m_sessionName, m_outOfSessionTime, m_delayed, m_outOfSessionPriceValue,
        m_outOfSessionChangeNet, m_outOfSessionChangePc, m_time, m_timeValue, m_high, m_highValue, m_low, m_lowValue,
        m_volume, m_volumeValue, m_pe, m_peValue, m_cap, m_capValue;

protected:
    void buildViews() override;
};
