#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/ui/TextLayout.h"
#include "src/theme/F2AttributedLabel/F2AttributedLabel.h"

class F2AttributedLabelFrame;

// An attributed label shorter than its text: the text's top stays on the label's top (every
// frame shifted alike, and hit testing, highlights, carets and loupes with it), and with
// `truncateLastLine` the last line whose baseline is inside the label ends in "…" styled like the
// text's last character; nothing is drawn after it.
class F2TruncatedAttributedLabel : public F2AttributedLabel {
public:
    static std::shared_ptr<F2TruncatedAttributedLabel> create(const platform::ui::Rect& frame,
                                                              bool usingTiledLayer = false);
    F2TruncatedAttributedLabel(const platform::ui::Rect& frame, bool usingTiledLayer);

    void setLabelContext(std::shared_ptr<F2AttributedLabelContext> context) override;
    // "…" in the attributes of the text's last character; none for an empty text.
    std::optional<platform::ui::TruncationToken> newTruncationToken() const;
    std::optional<platform::ui::TruncationToken> truncationToken() const;

    void drawTextInRect(const platform::ui::Rect& rect, const DrawState& state,
                        platform::ui::GraphicsContext& context) override;
    // Within one frame, shifted down by `offset`: the index of the line before the first whose
    // baseline falls below the label's bottom, or -1 (none falls below, or the first does).
    int getLineIndexToTruncate(const F2AttributedLabelFrame& frame, double offset,
                               const std::vector<platform::ui::Point>& origins) const;
    // Across the whole text: the frame and line that get the ellipsis, or (null, -1).
    std::pair<std::shared_ptr<F2AttributedLabelFrame>, int> lineToTruncate(const F2AttributedLabelContext& context,
                                                                           double offset) const;

    bool truncateLastLine() const { return m_truncateLastLine.load(); }
    // Does not redraw.
    void setTruncateLastLine(bool truncate) { m_truncateLastLine.store(truncate); }

    using F2AttributedLabel::textShift;
    double textShift(double textHeight, double labelHeight) const override { return textHeight - labelHeight; }

private:
    std::optional<platform::ui::TruncationToken> m_truncationToken;  // guarded by the label's lock
    std::atomic<bool> m_truncateLastLine{false};
};
