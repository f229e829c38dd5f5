/*
 * Shows one value of a quote line, as a name with a text or as a name with a row of news-heat
 * markers. setValue hands the value to updateContent, which fills the labels and creates or drops
 * the marker view, and then asks for a layout that places everything from measured sizes. Whether
 * newsHeatView_ is set is the switch between the two forms, so sizing and layout test it and do
 * not ask the value again. Views come from create, since the constructor makes the labels but does
 * not attach them.
 */
#include "src/quote/ui/Views/F2QuoteLineDataValueView.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Label.h"
#include "src/datagrid/cells/F2QuoteLineNewsHeatView.h"
#include "src/quote/Model/F2QuoteLineDataValue.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"

using platform::ui::Rect;
using platform::ui::Size;

// The labels are attached only after make_shared has returned, so a shared_ptr already owns the
// view when it gets its children.
std::shared_ptr<F2QuoteLineDataValueView> F2QuoteLineDataValueView::create(const Rect& frame) {
    auto view = std::make_shared<F2QuoteLineDataValueView>(frame);
    view->addSubview(view->nameLabel_);
    view->addSubview(view->textValueLabel_);
    return view;
}

F2QuoteLineDataValueView::F2QuoteLineDataValueView(const Rect& frame) : View(frame) {
    const auto makeLabel = [](platform::ui::TextAlignment alignment) {
        auto label = platform::ui::Label::create();
        label->setTextAlignment(alignment);
        label->setNumberOfLines(1);
        label->setLineBreakMode(platform::ui::LineBreakMode::Clip);
        label->setBackgroundColor(platform::ui::Color::clear());
        label->setTextColor(UIColorF2Theme::F2white());
        return label;
    };
    nameLabel_ = makeLabel(platform::ui::TextAlignment::Left);
    // The columns of the quote line are equal thirds of its width, made for a narrower face than
    // this one: "Volume" beside a long volume does not fit. The value is never narrowed; the
    // name gives way, first shrinking to four fifths of its size, then ending with "…", so that
    // a person sees a name was cut rather than reading half a word as the name.
    nameLabel_->setLineBreakMode(platform::ui::LineBreakMode::TruncateTail);
    nameLabel_->setAdjustsFontSizeToFitWidth(true);
    nameLabel_->setMinimumScaleFactor(0.8);
    nameLabel_->setText("");
    textValueLabel_ = makeLabel(platform::ui::TextAlignment::Right);
}

// The comparison is by pointer. A held object whose contents changed is not noticed here;
// updateContent refreshes the labels then, but does not call setNeedsLayout itself.
void F2QuoteLineDataValueView::setValue(const std::shared_ptr<F2QuoteLineDataValue>& value) {
    if (value == value_) return;
    value_ = value;
    updateContent();
    setNeedsLayout();
}

void F2QuoteLineDataValueView::updateContent() {
    nameLabel_->setText(value_ && value_->name() ? *value_->name() : std::string());
    if (value_ && value_->isNewsHeat()) {
        // The marker view is made for the first news-heat value and reused while such values
        // follow; only its level key changes.
        if (!newsHeatView_) {
            newsHeatView_ = F2QuoteLineNewsHeatView::create();
            addSubview(newsHeatView_);
        }
        newsHeatView_->setLevelKey(value_->textValue());
        textValueLabel_->setText("");
    } else {
        if (newsHeatView_) {
            // The view has to leave its parent before the pointer is dropped, as reset alone gives
            // up only the reference held here.
            newsHeatView_->removeFromSuperview();
            newsHeatView_.reset();
        }
        textValueLabel_->setText(value_ ? value_->textValue() : std::string());
    }
    if (value_) {
        if (auto color = signColor(*value_)) textValueLabel_->setTextColor(*color);
    }
}

std::optional<platform::ui::Color> F2QuoteLineDataValueView::signColor(const F2QuoteLineDataValue& value) {
    if (!value.isChange() && !value.isInverseChange()) return std::nullopt;
    const std::string& text = value.textValue();
    // An empty text counts as having no sign and so turns white; calling front() on an empty
    // string would be undefined.
    const char first = text.empty() ? '\0' : text.front();
    if (first != '+' && first != '-') return UIColorF2Theme::F2white();
    // For an inverse change of "-0.4" the comparison is false != true, so it counts as rising and
    // is green; a plain change of "-0.4" gives false != false and is red.
    const bool rising = (first == '+') != value.isInverseChange();
    return rising ? UIColorF2Theme::F2green() : UIColorF2Theme::F2red();
}

const platform::ui::Font& F2QuoteLineDataValueView::font() const { return textValueLabel_->font(); }

void F2QuoteLineDataValueView::setFont(const Font& font) { textValueLabel_->setFont(font); }

platform::ui::Color F2QuoteLineDataValueView::textColor() const { return textValueLabel_->textColor(); }

void F2QuoteLineDataValueView::setTextColor(const Color& color) {
    // A change value without a sign is refused as well, because signColor answers white for it and
    // not an empty optional. The refused colour is not kept for later.
    if (value_ && signColor(*value_)) return;
    textValueLabel_->setTextColor(color);
}

// With an ascender of 11.3 and a cap height of 8.4 this gives 12 - 8 = 4.
double F2QuoteLineDataValueView::capHeightOffset() const {
    return std::ceil(font().ascender()) - std::round(font().capHeight());
}

// The size passed in is ignored. A name 30 wide, a gap of 4 and a value 50 wide give 84; with the
// name hidden, neither its width nor the gap counts.
Size F2QuoteLineDataValueView::sizeThatFits(Size) const {
    const Size name = showName_ ? nameLabel_->sizeThatFits({0, 0}) : Size{0, 0};
    const Size value = newsHeatView_ ? newsHeatView_->sizeThatFits({0, 0}) : textValueLabel_->sizeThatFits({0, 0});
    const double width = (showName_ ? name.width + intraLabelGap_ : 0) + value.width;
    return {width, std::max(showName_ ? name.height : 0.0, value.height)};
}

void F2QuoteLineDataValueView::sizeToFitContent() {
    Rect frame = this->frame();
    frame.size = sizeThatFits({0, 0});
    setFrame(frame);
    if (showName_) nameLabel_->sizeToFit();
    if (newsHeatView_) newsHeatView_->sizeToFit();
    textValueLabel_->sizeToFit();
}

void F2QuoteLineDataValueView::layoutSubviews() {
    const double width = bounds().size.width;
    const double height = bounds().size.height;
    const bool hasContent = newsHeatView_ || !textValueLabel_->text().empty();
    if (!showName_) nameLabel_->setText("");
    // Measures a view again, which undoes a narrowing from an earlier pass, and puts it at the
    // left edge, centred to whole points: a height of 20 and a label of 15 give 2.5, rounded to 3.
    const auto centre = [height](const std::shared_ptr<View>& view) {
        view->sizeToFit();
        Rect frame = view->frame();
        frame.origin = {0, std::round((height - frame.size.height) / 2)};
        view->setFrame(frame);
    };
    centre(nameLabel_);
    centre(textValueLabel_);
    if (newsHeatView_) centre(newsHeatView_);

    if (showName_ && hasContent) {
        double valueLeft = 0;
        if (newsHeatView_) {
            // Beside markers the name moves to the top edge instead of the centre, and the markers
            // sit one point below their centred place.
            Rect name = nameLabel_->frame();
            name.origin = {0, 0};
            nameLabel_->setFrame(name);
            Rect markers = newsHeatView_->frame();
            markers.origin = {width - markers.size.width, markers.origin.y + 1};
            newsHeatView_->setFrame(markers);
            valueLeft = markers.origin.x;
        } else {
            Rect value = textValueLabel_->frame();
            value.origin.x = width - value.size.width;
            textValueLabel_->setFrame(value);
            valueLeft = value.origin.x;
        }
        Rect name = nameLabel_->frame();
        // The name gives way (see the constructor), the value is never narrowed.
        if (name.size.width > valueLeft - intraLabelGap_) {
            // In a view 100 wide, a value 60 wide starts at 40, so a gap of 4 leaves the name 36.
            // A value wider than the view makes the difference negative, hence the floor of zero.
            name.size.width = std::max(0.0, valueLeft - intraLabelGap_);
            nameLabel_->setFrame(name);
        }
    } else if (showName_) {
        Rect name = nameLabel_->frame();
        name.origin = {0, 0};
        nameLabel_->setFrame(name);
    } else if (hasContent) {
        // Without a name the text starts at the top left corner; markers stay where the centring
        // put them.
        Rect value = textValueLabel_->frame();
        value.origin = {0, 0};
        textValueLabel_->setFrame(value);
    }
}
