#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/View.h"

namespace platform::ui {
class Button;
class Label;
}  // namespace platform::ui

class F2SeeMoreTableSectionHeader;

// Told when the header's see-more button is tapped.
class F2SeeMoreTableSectionHeaderDelegate {
public:
    virtual ~F2SeeMoreTableSectionHeaderDelegate() = default;
    virtual void didTapSeeMoreButtonInSectionHeaderView(F2SeeMoreTableSectionHeader& header) { (void)header; }
};

// A section header with an upper-case title on the left and a see-more button on the right,
// loaded from the layout "F2SeeMoreTableSectionHeader" of the main bundle (its root view, with
// the outlets "title" and "seeMoreButton"). For assistive reading it is one header element,
// a button as well while the button shows. Main thread only.
class F2SeeMoreTableSectionHeader : public platform::ui::View {
public:
    static std::shared_ptr<F2SeeMoreTableSectionHeader> headerWithTitle(
        const std::string& title, std::weak_ptr<F2SeeMoreTableSectionHeaderDelegate> delegate, std::int32_t sectionIndex = 0);
    // The height callers give the header's row.
    static unsigned height() { return 43; }
    explicit F2SeeMoreTableSectionHeader(const platform::ui::Rect& frame = {});

    std::shared_ptr<F2SeeMoreTableSectionHeaderDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<F2SeeMoreTableSectionHeaderDelegate> delegate) { m_delegate = std::move(delegate); }
    const std::shared_ptr<platform::ui::Label>& title() const { return m_title; }
    const std::shared_ptr<platform::ui::Button>& seeMoreButton() const { return m_seeMoreButton; }
    std::int32_t sectionIndex() const { return m_sectionIndex; }
    void setSectionIndex(std::int32_t index) { m_sectionIndex = index; }
    double contentMargin() const { return m_contentMargin; }
    void setContentMargin(double margin);
    bool showSeeMoreButton() const;
    void setShowSeeMoreButton(bool show);

    void updateStyling();
    void didTapSeeMore();
    void layoutSubviews() override;

    std::string accessibilityLabel() const override;
    platform::ui::AccessibilityTraits accessibilityTraits() const override;
    bool isAccessibilityElementByDefault() const override { return true; }

private:
    std::weak_ptr<F2SeeMoreTableSectionHeaderDelegate> m_delegate;
    std::shared_ptr<platform::ui::Label> m_title;
    std::shared_ptr<platform::ui::Button> m_seeMoreButton;
    std::int32_t m_sectionIndex = 0;
    double m_contentMargin = 0;
};
