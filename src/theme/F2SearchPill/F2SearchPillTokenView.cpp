/*
 * Draws a key and a value as one tappable pill and measures itself from its two labels. The text
 * setters store the text and ask for layout; sizeThatFits and layoutSubviews use the same insets
 * and gap, so a pill sized by the first has just the room the second needs. A button fills the
 * pill behind the labels, and its tap runs through didTapView to the select callback. Instances
 * must come from create(), because the constructor alone builds no subviews.
 */
#include "src/theme/F2SearchPill/F2SearchPillTokenView.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "src/theme/Categories/UIImageF2Utils.h"
#include "src/theme/Categories/UILabelF2Utils.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using platform::ui::ControlState;

namespace {

constexpr double kF2PillSideInset = 14;  // from the pill's edges to the labels
constexpr double kF2PillTopInset = 5;
constexpr double kF2PillLabelGap = 5;

std::shared_ptr<platform::ui::Label> pillLabel(const platform::ui::Color& colour) {
    auto label = platform::ui::Label::create();
    label->setBackgroundColor(platform::ui::Color::clear());
    if (auto font = UIFontF2Theme::F2avenirBlack(12)) label->setFont(*font);
    label->setTextColor(colour);
    return label;
}

}  // namespace

std::shared_ptr<F2SearchPillTokenView> F2SearchPillTokenView::create(const platform::ui::Rect& frame) {
    auto pill = std::make_shared<F2SearchPillTokenView>(frame);
    // Needs an object already owned by a shared_ptr, since the button's action takes a weak
    // reference through sharedAs.
    pill->setup();
    return pill;
}

F2SearchPillTokenView::F2SearchPillTokenView(const platform::ui::Rect& frame) : View(frame) {}
F2SearchPillTokenView::~F2SearchPillTokenView() = default;

void F2SearchPillTokenView::setup() {
    m_backgroundView = createPillButton();
    m_backgroundView->setFrame(frame());
    m_backgroundView->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth |
                                          platform::ui::AutoresizingMask::FlexibleHeight);
    m_keyLabel = pillLabel(UIColorF2Theme::F2amber());
    m_valueLabel = pillLabel(UIColorF2Theme::F2white());
    addSubview(m_backgroundView);
    addSubview(m_keyLabel);
    addSubview(m_valueLabel);
}

std::shared_ptr<platform::ui::Image> F2SearchPillTokenView::imageForPressedState(bool pressed) {
    auto image = platform::ui::Image::named(pressed ? "global_pillbox_presence_pressed_12_1_12"
                                                    : "global_pillbox_presence_12_1_12");
    return UIImageF2Utils::stretchableImage(image, 12, 10);
}

std::shared_ptr<platform::ui::Button> F2SearchPillTokenView::createPillButton() {
    auto button = platform::ui::Button::create(platform::ui::ButtonType::Custom);
    button->setBackgroundImage(imageForPressedState(false), ControlState::Normal);
    updateButton(*button, _enabled);
    // The pill owns the button and the button owns this action, so a strong reference here would
    // keep both alive.
    button->addAction(platform::ui::ControlEvents::TouchUpInside,
                      [weak = std::weak_ptr<F2SearchPillTokenView>(sharedAs<F2SearchPillTokenView>())](
                          platform::ui::Control& sender, const platform::ui::Event*) {
                          if (auto pill = weak.lock()) pill->didTapView(sender.sharedAs<platform::ui::View>());
                      });
    return button;
}

// With `pressed` false both states get the normal image, so a press changes nothing on screen.
void F2SearchPillTokenView::updateButton(platform::ui::Button& button, bool pressed) {
    button.setBackgroundImage(imageForPressedState(pressed), ControlState::Highlighted);
    button.setBackgroundImage(imageForPressedState(pressed), ControlState::Selected);
}

void F2SearchPillTokenView::setKey(const std::string& key) {
    // An unchanged key costs no layout. A new one also moves the value label, but the pill keeps
    // its width until its owner calls sizeToFit().
    if (key == m_key) return;
    m_key = key;
    m_keyLabel->setText(key);
    setNeedsLayout();
}

void F2SearchPillTokenView::setValue(const std::string& value) {
    if (value == m_value) return;
    m_value = value;
    m_valueLabel->setText(value);
    setNeedsLayout();
}

void F2SearchPillTokenView::setEnabled(bool enabled) {
    _enabled = enabled;
    setAlpha(enabled ? 1.0 : 0.65);
    // The button stays enabled: a disabled pill's taps still arrive and find no callback.
    m_backgroundView->setBackgroundImage(imageForPressedState(enabled), ControlState::Highlighted);
}

// Does not look at _enabled: a pill is inert only while no callback is set, so code that disables
// one must also leave onSelect empty.
void F2SearchPillTokenView::didTapView(const std::shared_ptr<platform::ui::View>& sender) {
    if (_onSelect) _onSelect(sender);
}

platform::ui::Size F2SearchPillTokenView::sizeThatFits(platform::ui::Size) const {
    // The two widths are rounded up separately so that neither text loses a fraction of a point:
    // 40.2 and 60.5 give 41 + 5 + 61 + 28 = 135.
    const double width = std::ceil(UILabelF2Utils::widthThatFits(*m_keyLabel)) + kF2PillLabelGap +
                         std::ceil(UILabelF2Utils::widthThatFits(*m_valueLabel)) + 2 * kF2PillSideInset;
    const double height = std::ceil(std::max(UILabelF2Utils::heightThatFits(*m_keyLabel),
                                             UILabelF2Utils::heightThatFits(*m_valueLabel))) +
                          2 * kF2PillTopInset;
    return {width, height};
}

void F2SearchPillTokenView::layoutSubviews() {
    View::layoutSubviews();
    m_keyLabel->sizeToFit();
    m_valueLabel->sizeToFit();
    const auto key = m_keyLabel->frame();
    m_keyLabel->setFrame({kF2PillSideInset, kF2PillTopInset, key.width(), key.height()});
    // The key keeps its natural width and the value takes the rest: in a pill 135 wide, a key 41
    // wide ends at 55, so the value starts at 60 and gets 61. In a narrower pill it is the value
    // that shrinks.
    const double valueLeft = m_keyLabel->frame().maxX() + kF2PillLabelGap;
    m_valueLabel->setFrame({valueLeft, kF2PillTopInset, bounds().width() - valueLeft - kF2PillSideInset,
                            m_valueLabel->frame().height()});
    m_backgroundView->setFrame({0, 0, bounds().width(), bounds().height()});
}
