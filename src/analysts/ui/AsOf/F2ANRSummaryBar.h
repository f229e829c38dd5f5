#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Date.h"
#include "platform/ui/View.h"

class F2ANRSummaryBarDelegate;
namespace platform::ui {
class Button;
class Label;
}  // namespace platform::ui

// The bar over an analyst screen: the security on the left, "As of" and the as-of date (medium
// style, no time) on the right and, when asked for, a square calendar button at the right end that
// asks the delegate (weakly held) to open a date picker. Main thread only.
class F2ANRSummaryBar : public platform::ui::View {
public:
    static constexpr double kMargin = 5;
    static constexpr const char* kAsOfText = "As of";

    static std::shared_ptr<F2ANRSummaryBar> initWithFrame(const platform::ui::Rect& frame, bool showsCalendarButton);
    explicit F2ANRSummaryBar(const platform::ui::Rect& frame);

    std::string tickerString() const;
    void setTickerString(const std::string& ticker);
    std::optional<platform::Date> asOfDate() const { return m_date; }
    void setAsOfDate(platform::Date date);
    double tickerStringFontSize() const { return m_tickerStringFontSize; }
    void setTickerStringFontSize(double size);
    double asOfDataFontSize() const { return m_asOfDataFontSize; }
    void setAsOfDataFontSize(double size);
    void setDelegate(std::weak_ptr<F2ANRSummaryBarDelegate> delegate) { m_delegate = std::move(delegate); }

    void onDateButtonSelected(const std::shared_ptr<platform::Object>& sender);
    void layoutSubviews() override;

    const std::shared_ptr<platform::ui::Label>& tickerLabel() const { return m_tickerLabel; }
    const std::shared_ptr<platform::ui::Label>& asOfLabel() const { return m_asOfLabel; }
    const std::shared_ptr<platform::ui::Label>& dateLabel() const { return m_dateLabel; }
    const std::shared_ptr<platform::ui::Button>& calendarButton() const { return m_calendarButton; }

    // The medium-style date without a time, as the bar and the older picker show it.
    static std::string mediumDateString(platform::Date date);

private:
    void build(bool showsCalendarButton);

    std::shared_ptr<platform::ui::Label> m_tickerLabel;
    std::shared_ptr<platform::ui::Label> m_asOfLabel;
    std::shared_ptr<platform::ui::Label> m_dateLabel;
    std::shared_ptr<platform::ui::Button> m_calendarButton;
    std::optional<platform::Date> m_date;
    std::weak_ptr<F2ANRSummaryBarDelegate> m_delegate;
    double m_tickerStringFontSize = 11;
    double m_asOfDataFontSize = 10;
};
