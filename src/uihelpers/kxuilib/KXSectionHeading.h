#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Control.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextLayout.h"

namespace platform::ui {
class ImageView;
class Label;
}  // namespace platform::ui

class KXSectionHeadingDelegate;

// A tappable section heading of the older lists: an amber left text after `leftGap` spaces, a
// white right text followed by `rightGap` spaces, and an optional collapse arrow that turns when
// the section collapses (animated from the first tap on). Made with `create`. Main thread.
class KXSectionHeading : public platform::ui::Control {
public:
    static std::shared_ptr<KXSectionHeading> create(const platform::ui::Rect& frame);
    explicit KXSectionHeading(const platform::ui::Rect& frame);

    const std::optional<std::string>& text() const { return m_text; }
    void setText(std::optional<std::string> text);
    const std::optional<std::string>& rightText() const { return m_rightText; }
    void setRightText(std::optional<std::string> text);
    int leftGap() const { return m_leftGap; }
    void setLeftGap(int gap);
    int rightGap() const { return m_rightGap; }
    void setRightGap(int gap);
    bool showCollapseArrow() const { return m_showCollapseArrow; }
    void setShowCollapseArrow(bool show);
    bool collapsed() const { return m_collapsed; }
    void setCollapsed(bool collapsed);
    int sectionId() const { return m_id; }
    void setSectionId(int id) { m_id = id; }
    std::shared_ptr<KXSectionHeadingDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<KXSectionHeadingDelegate> delegate) { m_delegate = std::move(delegate); }
    void tapped();

    // Written through to the labels: the left one, the right one, or both.
    void setTextAlignment(platform::ui::TextAlignment alignment);
    void setAutoWidth(bool autoWidth);
    void setTextColor(platform::ui::Color color);
    void setFont(platform::ui::Font font);
    void setRightAutoWidth(bool autoWidth);
    void setRightColor(platform::ui::Color color);
    void setRightFont(platform::ui::Font font);
    void setShadowColor(std::optional<platform::ui::Color> color);
    void setShadowOffset(platform::ui::Size offset);

    void setFrame(const platform::ui::Rect& frame) override;

    const std::shared_ptr<platform::ui::Label>& textLabel() const { return m_textLabel; }
    const std::shared_ptr<platform::ui::Label>& rightLabel() const { return m_rightLabel; }
    const std::shared_ptr<platform::ui::ImageView>& arrowImage() const { return m_arrowImage; }

private:
    void setUp();
    void turnArrow();

    int m_leftGap = 3;
    int m_rightGap = 3;
    bool m_showCollapseArrow = false;
    std::shared_ptr<platform::ui::Label> m_textLabel;
    std::shared_ptr<platform::ui::Label> m_rightLabel;
    std::optional<std::string> m_text;
    std::optional<std::string> m_rightText;
    std::shared_ptr<platform::ui::ImageView> m_arrowImage;
    std::shared_ptr<platform::ui::ImageView> m_arrowImageShadow;
    std::weak_ptr<KXSectionHeadingDelegate> m_delegate;
    int m_id = -1;
    bool m_collapsed = false;
    bool m_animate = false;
};
