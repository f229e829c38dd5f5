#pragma once

#include "src/alerts/ui/Cells/F2AlertCell.h"

namespace platform::ui {
class Label;
}
class F2ALRTAlertWrapper;
class F2SentimentLabel;

// A market alert: the security's ticker and name, the alert text coloured by its sentiment (at
// most three lines) and the note.
class F2ALRTCell : public F2AlertCell {
public:
    static constexpr const char* kReuseIdentifier = "F2ALRTCell";

    // A new cell from the layout "F2ALRTCell".
    static std::shared_ptr<F2ALRTCell> cell();
    using F2AlertCell::F2AlertCell;

    void awakeFromNib() override;
    void configureWithAlert(const Alert* alert) override;
    void layoutSubviews() override;
    platform::ui::Size sizeWithAlert(const Alert* alert) override;
    void setHighlightedColors(bool highlighted) override;
    void createAlert();
    std::shared_ptr<F2ALRTAlertWrapper> safeAlert() const;

    std::shared_ptr<platform::ui::Label> security() const { return m_security.lock(); }
    std::shared_ptr<platform::ui::Label> tickerName() const { return m_tickerName.lock(); }
    std::shared_ptr<F2SentimentLabel> mainText() const { return m_mainText.lock(); }
    std::shared_ptr<platform::ui::Label> note() const { return m_note.lock(); }

protected:
    void takeOutlets(const platform::ui::LayoutFile& layout) override;

private:
    std::weak_ptr<platform::ui::Label> m_security;
    std::weak_ptr<platform::ui::Label> m_tickerName;
    std::weak_ptr<F2SentimentLabel> m_mainText;
    std::weak_ptr<platform::ui::Label> m_note;
};
