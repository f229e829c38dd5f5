#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Date.h"
#include "platform/ui/Color.h"
#include "platform/ui/View.h"
#include "src/quote/Model/QuoteSecurityModelObserver.h"

namespace platform::ui {
class Label;
}

// The block of large figures at the top of a quote: ticker, last price, net and percentage change
// coloured by their sign, and the time of the last successful load. A passive view: it observes the
// model it is given and redraws from its display texts. Main thread only.
class F2QuoteSummaryView : public platform::ui::View, public QuoteSecurityModelObserver {
public:
    using Color = platform::ui::Color;
    using Label = platform::ui::Label;

    static std::shared_ptr<F2QuoteSummaryView> create(const platform::ui::Rect& frame = {});
    explicit F2QuoteSummaryView(const platform::ui::Rect& frame);
    ~F2QuoteSummaryView() override;

    const std::shared_ptr<QuoteSecurityModel>& model() const { return model_; }
    // The model already held changes nothing; another one is observed instead and shown.
    void setModel(const std::shared_ptr<QuoteSecurityModel>& model);
    int orientation() const { return orientation_; }
    void setOrientation(int orientation);
    // Portrait: orientations 1 and 2; every other value is laid out as landscape.
    bool isPortrait() const { return orientation_ == 1 || orientation_ == 2; }
    const std::optional<platform::Date>& timestamp() const { return timestamp_; }

    // "+…" green, "-…" red, anything else (none included) white.
    static Color colorForValue(const std::optional<std::string>& text);

    void observedObjectDidChange(QuoteSecurityModel& model) override;
    void modelDataLoadCompleted(bool complete, double timestamp) override;

    void setBackgroundColor(std::optional<Color> color) override;
    virtual void update();
    void layoutSubviews() override;

    const std::shared_ptr<Label>& ticker() const { return m_ticker; }
    const std::shared_ptr<Label>& priceValue() const { return m_priceValue; }
    const std::shared_ptr<Label>& changeNet() const { return m_changeNet; }
    const std::shared_ptr<Label>& changePc() const { return m_changePc; }
    const std::shared_ptr<Label>& lastUpdated() const { return m_lastUpdated; }

protected:
    // Makes and adds the labels (the view must be shared by then).
    virtual void buildViews();
    static void fitting(Label& label);

    std::shared_ptr<QuoteSecurityModel> model_;
    int orientation_ = 0;
    std::optional<platform::Date> timestamp_;
    std::shared_ptr<Label> m_ticker, m_priceValue, m_changeNet, m_changePc, m_lastUpdated;
};
