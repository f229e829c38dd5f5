#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/TableViewCell.h"

namespace platform::ui {
class Label;
}
class Security;

// A two-column row of the security autocomplete view: the parse key on the left (bold, shrinking
// to fit), the name on the right; without a security the right column shows the alternative text
// in bold (the clear-history row). Optional accessory views stand for the unselected and selected
// states. Main thread.
class AutoCompleteRowCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kSummaryCellIdentifier = "AUTOCOMPLETE_SUMMARY_CELL";
    static constexpr const char* kClearCellIdentifier = "AUTOCOMPLETE_CLEAR_CELL";

    // No text colour: white on the left, amber on the right.
    static std::shared_ptr<AutoCompleteRowCell> create(const platform::ui::Rect& frame, std::string reuseIdentifier,
                                                       std::optional<platform::ui::Color> textColor,
                                                       std::shared_ptr<platform::ui::View> accessoryViewUnselected,
                                                       std::shared_ptr<platform::ui::View> accessoryViewSelected);
    AutoCompleteRowCell(std::string reuseIdentifier);

    const std::shared_ptr<Security>& security() const { return m_security; }
    void setSecurity(std::shared_ptr<Security> security);
    const std::string& altText() const { return m_altText; }
    void setAltText(std::string text);
    const std::shared_ptr<platform::ui::Label>& column0Label() const { return m_column0Label; }
    const std::shared_ptr<platform::ui::Label>& column1Label() const { return m_column1Label; }
    const std::shared_ptr<platform::ui::View>& accessoryViewUnselected() const { return m_accessoryViewUnselected; }
    void setAccessoryViewUnselected(std::shared_ptr<platform::ui::View> view) { m_accessoryViewUnselected = std::move(view); }
    const std::shared_ptr<platform::ui::View>& accessoryViewSelected() const { return m_accessoryViewSelected; }
    void setAccessoryViewSelected(std::shared_ptr<platform::ui::View> view) { m_accessoryViewSelected = std::move(view); }

    void setSelected(bool selected, bool animated = false) override;
    void layoutSubviews() override;

private:
    void showTexts();

    std::shared_ptr<Security> m_security;
    std::string m_altText;
    std::shared_ptr<platform::ui::Label> m_column0Label;
    std::shared_ptr<platform::ui::Label> m_column1Label;
    std::shared_ptr<platform::ui::View> m_accessoryViewUnselected;
    std::shared_ptr<platform::ui::View> m_accessoryViewSelected;
};
