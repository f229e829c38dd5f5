#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/AttributedString.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "src/theme/F2AttributedLabel/F2AttributedLabelGeometry.h"

class F2AttributedLabel;
class F2AttributedLabelFrame;

// The layout of one attributed text at one width, cut into frames of at most 200 points and
// 100,000 characters stacked from the label's top, and every geometric question the label asks
// of it. Geometry is in the label's own space: origin at its bottom left, y growing upward.
//
// Fixed once built (apart from each frame's own layout, made on first use under the frame's
// lock), so it may be built on a background thread and queried on the main thread while tiles
// draw from it elsewhere.
class F2AttributedLabelContext : public std::enable_shared_from_this<F2AttributedLabelContext> {
public:
    // `width` is the label's bounds width; the font and colour fill what the runs leave unset.
    static std::shared_ptr<F2AttributedLabelContext> create(platform::ui::AttributedString attributedString,
                                                            double width,
                                                            std::weak_ptr<F2AttributedLabel> attributedLabel = {},
                                                            platform::ui::Font font = platform::ui::Font::systemFont(17),
                                                            platform::ui::Color color = platform::ui::Color::black());
    F2AttributedLabelContext(platform::ui::AttributedString attributedString, double width,
                             std::weak_ptr<F2AttributedLabel> attributedLabel, platform::ui::Font font,
                             platform::ui::Color color);
    ~F2AttributedLabelContext();

    const std::vector<std::shared_ptr<F2AttributedLabelFrame>>& frames() const { return m_frames; }
    const platform::ui::AttributedString& attributedString() const { return m_attributedString; }
    F2TextRange attributedStringRange() const { return m_attributedStringRange; }
    platform::ui::Size size() const { return m_size; }
    const platform::ui::Font& font() const { return m_font; }
    platform::ui::Color color() const { return m_color; }
    // The width lines wrap at: the label's, or the narrowest there is for a label of no width,
    // where every character gets a line of its own.
    double layoutWidth() const;
    std::shared_ptr<F2AttributedLabel> attributedLabel() const { return m_attributedLabel.lock(); }
    void setAttributedLabel(std::weak_ptr<F2AttributedLabel> label) { m_attributedLabel = std::move(label); }

    std::shared_ptr<F2AttributedLabelFrame> frameContainsPoint(platform::ui::Point p) const;
    std::shared_ptr<F2AttributedLabelFrame> frameContainsIndex(int32_t index) const;
    std::vector<std::shared_ptr<F2AttributedLabelFrame>> framesIntersectRect(const platform::ui::Rect& rect) const;
    std::vector<std::shared_ptr<F2AttributedLabelFrame>> framesIntersectRange(F2TextRange range) const;

    // The character under a point, or -1 (a point right of a line's end gives its last character).
    int32_t indexForPoint(platform::ui::Point p) const;
    int32_t indexAtOrAfterPoint(platform::ui::Point p) const;
    int32_t indexAtOrBeforePoint(platform::ui::Point p) const;
    platform::ui::Rect frameForIndex(int32_t index) const;
    // The bounding box of the range's outline; the zero rectangle for none or an empty range.
    platform::ui::Rect frameForRange(F2TextRange range) const;
    // The word at an index (the position just after a word belongs to it), or (-1, 0).
    F2TextRange wordRangeContainsIndex(int32_t index) const;
    // The character nearest a point within a 50 x 50 square around it, optionally only among
    // those carrying `attribute`; -1 when none.
    int32_t closestIndexToPoint(platform::ui::Point p, const char* attribute = nullptr) const;
    // The value of `attribute` at the nearest character carrying it, and the run of identical
    // attributes around that character; none when no such character is near.
    std::optional<std::string> valueForAttribute(const char* attribute, platform::ui::Point p,
                                                 F2TextRange* range = nullptr) const;

    // What the frames read of the text.
    int32_t length() const { return m_attributedStringRange.length; }
    bool hasAttribute(const char* attribute, int32_t index) const;
    std::optional<std::string> attributeValue(const char* attribute, int32_t index) const;
    // The run around `index` over which no attribute changes.
    F2TextRange effectiveRange(int32_t index) const;

private:
    void layOut();

    std::vector<std::shared_ptr<F2AttributedLabelFrame>> m_frames;
    platform::ui::AttributedString m_attributedString;
    std::weak_ptr<F2AttributedLabel> m_attributedLabel;
    F2TextRange m_attributedStringRange;
    platform::ui::Size m_size;
    platform::ui::Font m_font;
    platform::ui::Color m_color;
};
