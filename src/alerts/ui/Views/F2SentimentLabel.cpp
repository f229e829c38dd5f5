/*
 * Colours an alert text by its sentiment. Creation from code and loading from a nib both end in
 * the same starting look, and setSentiment then repaints text and background together.
 */
#include "src/alerts/ui/Views/F2SentimentLabel.h"

#include "src/alerts/ui/UI/F2ACUI.h"
#include "src/theme/GlobalUI/F2GlobalUIColor.h"
#include "src/theme/GlobalUI/F2GlobalUIFont.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"

std::shared_ptr<F2SentimentLabel> F2SentimentLabel::create(const platform::ui::Rect& frame) {
    return std::make_shared<F2SentimentLabel>(frame);
}

F2SentimentLabel::F2SentimentLabel(const platform::ui::Rect& frame) : F2Label(frame) { applyLook(); }

void F2SentimentLabel::awakeFromNib() { applyLook(); }

void F2SentimentLabel::applyLook() {
    setFont(F2ACUI::font(F2GlobalUIFont::bpr16(), 16));
    setTextColor(UIColorF2Theme::F2white());
}

void F2SentimentLabel::setSentiment(const std::optional<std::string>& sentiment) {
    auto colour = UIColorF2Theme::F2white();
    // The match is exact, so "positive" in lower case stays white.
    if (sentiment && *sentiment == "POSITIVE") colour = F2GlobalUIColor::green2();
    if (sentiment && *sentiment == "NEGATIVE") colour = F2GlobalUIColor::red1();
    // The flag is read here and setInverted repaints nothing, so set it before the sentiment.
    if (m_inverted) {
        setBackgroundColor(colour);
        setTextColor(UIColorF2Theme::F2black());
    } else {
        setBackgroundColor(platform::ui::Color::clear());
        setTextColor(colour);
    }
}
