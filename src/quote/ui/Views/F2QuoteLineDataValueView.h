#pragma once

#include <memory>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/View.h"

class F2QuoteLineDataValue;
class F2QuoteLineNewsHeatView;
namespace platform::ui {
class Label;
}

// One value of the quote line: its name at the left (when shown) and its text at the right, or, for
// a news-heat value, a row of markers in place of the text. Change values are coloured by their
// sign ("CHANGE": "+" green, "-" red; "INVERSE_CHANGE" the other way round; anything else white)
// whatever colour the screen sets; other values take the screen's colour. Main thread only.
class F2QuoteLineDataValueView : public platform::ui::View {
public:
    using Color = platform::ui::Color;
    using Font = platform::ui::Font;

    static std::shared_ptr<F2QuoteLineDataValueView> create(const platform::ui::Rect& frame = {});
    explicit F2QuoteLineDataValueView(const platform::ui::Rect& frame);

    const std::shared_ptr<F2QuoteLineDataValue>& value() const { return value_; }
    // The very object already held changes nothing; another fills the labels and asks for a layout.
    void setValue(const std::shared_ptr<F2QuoteLineDataValue>& value);
    bool showName() const { return showName_; }
    void setShowName(bool showName) { showName_ = showName; }
    double intraLabelGap() const { return intraLabelGap_; }
    void setIntraLabelGap(double gap) { intraLabelGap_ = gap; }
    // The value label's font and colour.
    const Font& font() const;
    void setFont(const Font& font);
    Color textColor() const;
    void setTextColor(const Color& color);

    const std::shared_ptr<platform::ui::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<platform::ui::Label>& textValueLabel() const { return textValueLabel_; }
    // Only while the value is a news-heat value.
    const std::shared_ptr<F2QuoteLineNewsHeatView>& newsHeatView() const { return newsHeatView_; }

    // ceil(ascender) − round(cap height) of the value font: from the label's top to its capitals.
    double capHeightOffset() const;
    void updateContent();
    platform::ui::Size sizeThatFits(platform::ui::Size size) const override;
    // Sizes the view, then its labels and markers, to their natural sizes.
    void sizeToFitContent();
    void layoutSubviews() override;

    // The sign colour of a change value, none for other kinds.
    static std::optional<Color> signColor(const F2QuoteLineDataValue& value);

private:
    std::shared_ptr<F2QuoteLineDataValue> value_;
    bool showName_ = false;
    double intraLabelGap_ = 0;
    std::shared_ptr<platform::ui::Label> nameLabel_;
    std::shared_ptr<platform::ui::Label> textValueLabel_;
    std::shared_ptr<F2QuoteLineNewsHeatView> newsHeatView_;
};
