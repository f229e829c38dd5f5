#pragma once

#include <string>

#include "src/alerts/ui/Cells/F2AlertCell.h"

namespace platform::ui {
class ImageView;
class Label;
}  // namespace platform::ui
class F2NLRTAlertWrapper;

// A news alert: the headline (a developing story's "*" shown as a badge) and the wire's name.
class F2NLRTCell : public F2AlertCell {
public:
    static constexpr const char* kReuseIdentifier = "F2NLRTCell";
    // The room the developing badge takes in front of the headline.
    static constexpr const char* kDevelopingBlanks = "              ";

    static std::shared_ptr<F2NLRTCell> cell();
    using F2AlertCell::F2AlertCell;

    void awakeFromNib() override;
    void configureWithAlert(const Alert* alert) override;
    void layoutSubviews() override;
    platform::ui::Size sizeWithAlert(const Alert* alert) override;
    void setHighlighted(bool highlighted, bool animated = false) override;
    void setHighlightedColors(bool highlighted) override;
    // The headline as shown: a leading "*" becomes the blanks and shows the badge; else the badge hides.
    std::string eyebrowString(const std::string& text);
    static bool developing(const std::string& text) { return !text.empty() && text.front() == '*'; }
    void createAlert();
    std::shared_ptr<F2NLRTAlertWrapper> safeAlert() const;

    std::shared_ptr<platform::ui::Label> title() const { return m_title.lock(); }
    std::shared_ptr<platform::ui::Label> wire() const { return m_wire.lock(); }
    std::shared_ptr<platform::ui::ImageView> developingBadge() const { return m_developingBadge.lock(); }

protected:
    void takeOutlets(const platform::ui::LayoutFile& layout) override;

private:
    void bind(const Alert* alert);

    std::weak_ptr<platform::ui::Label> m_title;
    std::weak_ptr<platform::ui::Label> m_wire;
    std::weak_ptr<platform::ui::ImageView> m_developingBadge;
};
