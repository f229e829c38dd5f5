#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/ui/View.h"

// An etched line: the separator colour between two highlight edges (left and right for an upright
// line, orientation 0; top and bottom for a flat one, orientation 1), or a plain rectangle of the
// separator colour without a highlight colour.
class F2Separator : public platform::ui::View {
public:
    static std::shared_ptr<F2Separator> create(const platform::ui::Rect& frame);
    explicit F2Separator(const platform::ui::Rect& frame);

    const platform::ui::Color& separatorColor() const { return m_separatorColor; }
    void setSeparatorColor(platform::ui::Color color);
    const std::optional<platform::ui::Color>& highLightColor() const { return m_highLightColor; }
    void setHighLightColor(std::optional<platform::ui::Color> color);
    double highLightWidth() const { return m_highLightWidth; }
    // Twice the width never exceeds the line's length across (the height for orientation 0, the
    // width for 1) as the frame is now: past it, that length is stored instead.
    void setHighLightWidth(double width);
    std::uint32_t orientation() const { return m_orientation; }
    // Throws std::invalid_argument ("Invalid orientation: Expected 0 or 1 but got N") above 1.
    void setOrientation(std::uint32_t orientation);
    std::shared_ptr<platform::ui::View> middle() const { return m_middle; }
    std::shared_ptr<F2Separator> copy() const;

    void layoutSubviews() override;

private:
    platform::ui::Color m_separatorColor = platform::ui::Color::black();
    std::optional<platform::ui::Color> m_highLightColor;
    double m_highLightWidth = 1;
    std::uint32_t m_orientation = 0;
    std::shared_ptr<platform::ui::View> m_middle;
};
