#pragma once

#include <optional>
#include <string>

#include "src/theme/GlobalUI/F2Label.h"

// The market alert's text: coloured by the alert's sentiment ("POSITIVE" green, "NEGATIVE" red,
// else white), or, inverted, on a background of that colour.
class F2SentimentLabel : public F2Label {
public:
    static std::shared_ptr<F2SentimentLabel> create(const platform::ui::Rect& frame = {});
    explicit F2SentimentLabel(const platform::ui::Rect& frame = {});

    void awakeFromNib();
    void setSentiment(const std::optional<std::string>& sentiment);
    bool inverted() const { return m_inverted; }
    void setInverted(bool inverted) { m_inverted = inverted; }

private:
    void applyLook();
    bool m_inverted = false;
};
