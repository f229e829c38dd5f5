#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"
#include "src/theme/Components/KXSegmentedControl.h"

// The themed segmented control: segments drawn from the theme's images in five styles, titles in
// AvenirLT-Black 11 (Heavy 14 in styles 2 to 4), the selected title black, and a callback when a
// touch selects a segment.
class F2SegmentedControl : public KXSegmentedControl {
public:
    using DidSelectSegment = std::function<void(F2SegmentedControl& control, std::uint32_t segment)>;

    static std::shared_ptr<F2SegmentedControl> create(const platform::ui::Rect& frame = {});
    explicit F2SegmentedControl(const platform::ui::Rect& frame = {});

    std::uint32_t style() const { return m_style; }
    // 0 (and above 4) gray, 1 blue, 2 high-contrast blue with white titles, 3 the larger font,
    // 4 blue with the larger font; the current style again changes nothing.
    void setStyle(std::uint32_t style);
    void applyGrayImages();
    void applyBlueImages();
    void applyHighContrastBlue();

    const std::optional<platform::ui::Font>& font() const { return m_font; }
    const platform::ui::Color& defaultTitleColor() const { return m_defaultTitleColor; }
    void setDefaultTitleColor(platform::ui::Color color);
    void setDidSelectSegment(DidSelectSegment callback) { m_didSelectSegment = std::move(callback); }
    const DidSelectSegment& didSelectSegment() const { return m_didSelectSegment; }
    // The segment images; a setter replaces one image of the current set (drawn at the next pass).
    std::shared_ptr<platform::ui::Image> normalLeft() const { return m_normalLeft; }
    std::shared_ptr<platform::ui::Image> pressedLeft() const { return m_pressedLeft; }
    std::shared_ptr<platform::ui::Image> normalMid() const { return m_normalMid; }
    std::shared_ptr<platform::ui::Image> pressedMid() const { return m_pressedMid; }
    std::shared_ptr<platform::ui::Image> normalRight() const { return m_normalRight; }
    std::shared_ptr<platform::ui::Image> pressedRight() const { return m_pressedRight; }
    void setNormalLeft(std::shared_ptr<platform::ui::Image> image);
    void setPressedLeft(std::shared_ptr<platform::ui::Image> image);
    void setNormalMid(std::shared_ptr<platform::ui::Image> image);
    void setPressedMid(std::shared_ptr<platform::ui::Image> image);
    void setNormalRight(std::shared_ptr<platform::ui::Image> image);
    void setPressedRight(std::shared_ptr<platform::ui::Image> image);

    // The widths of the segments as drawn: whole points, the remainder given to the middle ones.
    std::vector<double> segmentWidths() const;
    // A text item fitted on one line to its segment: the font size it is drawn at (shrunk in
    // proportion to fit the segment less 2 points, never below kMinimumTitleFontSize) and the
    // rectangle it is drawn in, centred in `segment` and rounded outward to whole points.
    struct TitleFit {
        double fontSize = 0;
        platform::ui::Rect textRect;
    };
    static constexpr double kMinimumTitleFontSize = 10;
    TitleFit fitTitle(const std::string& title, const platform::ui::Rect& segment) const;
    // How often the style's images were loaded (tests check that the same style loads nothing).
    int imageLoads() const { return m_imageLoads; }

    void draw(platform::ui::GraphicsContext& context, const platform::ui::Rect& rect) override;
    bool drawsContent() const override { return true; }

protected:
    void didSelectAtTouchDown() override;

private:
    std::shared_ptr<platform::ui::Image> m_normalLeft, m_pressedLeft, m_normalMid, m_pressedMid, m_normalRight, m_pressedRight;
    std::uint32_t m_style = 0;
    std::optional<platform::ui::Font> m_font;
    platform::ui::Color m_defaultTitleColor;
    DidSelectSegment m_didSelectSegment;
    int m_imageLoads = 0;
};
