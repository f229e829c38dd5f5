#pragma once

#include <memory>

#include "platform/ui/View.h"

class F2MultilineLabelContentLayer;

// A label that draws its text, wrapped over several lines, in a layer of its own; callers set
// the text, font and colour on `textLayer`.
class F2MultilineLabel : public platform::ui::View {
public:
    static std::shared_ptr<F2MultilineLabel> create(const platform::ui::Rect& frame);
    explicit F2MultilineLabel(const platform::ui::Rect& frame);

    const std::shared_ptr<F2MultilineLabelContentLayer>& textLayer() const { return m_textLayer; }
    // The text layer keeps its origin and takes the new size, rounded out to whole points.
    void setFrame(const platform::ui::Rect& frame) override;

private:
    std::shared_ptr<F2MultilineLabelContentLayer> m_textLayer;
};
