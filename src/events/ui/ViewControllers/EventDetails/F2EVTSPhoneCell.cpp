/*
 * Builds a dial-in row and keeps its look in step with the enabled state. initialize creates the
 * subviews and ends with setDefaultColors, which writes to the call type label and both icons, so
 * these must exist by then. The enabled state shows in the text colours and in the icons'
 * highlighted flag, not in separate views. layoutSubviews first sets the two text lines at the
 * left, then works inward from the right edge, and finally gives the text lines the width that
 * remains.
 */
#include "src/events/ui/ViewControllers/EventDetails/F2EVTSPhoneCell.h"

#include <cmath>

#include "platform/app/Device.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "src/foundation/ui/kxlib/F2UtilsView.h"
#include "src/theme/GlobalUI/F2LabelAvenirHeavy.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using namespace platform::ui;
namespace U = F2Utils;

namespace {

// The "_disabled" image fills the highlighted slot, so setHighlighted(true) on the view shows the
// disabled look: "global_btn_phone" is paired with "global_btn_phone_disabled".
std::shared_ptr<ImageView> icon(const std::string& name) {
    auto view = ImageView::create(Image::named(name));
    view->setHighlightedImage(Image::named(name + "_disabled"));
    return view;
}

}  // namespace

std::shared_ptr<F2EVTSPhoneCell> F2EVTSPhoneCell::create(const std::string& reuseIdentifier) {
    return make<F2EVTSPhoneCell>(TableViewCellStyle::Subtitle, reuseIdentifier);
}

F2EVTSPhoneCell::~F2EVTSPhoneCell() = default;

void F2EVTSPhoneCell::initialize() {
    F2TableViewCell::initialize();
    if (auto font = UIFontF2Theme::F2avenirHeavy(16)) textLabel()->setFont(*font);
    if (auto font = UIFontF2Theme::F2kestrolanUnicodeI(11)) detailTextLabel()->setFont(*font);
    textLabel()->setBackgroundColor(Color::clear());
    detailTextLabel()->setBackgroundColor(Color::clear());
    callTypeLabel_ = F2LabelAvenirHeavy::create();
    callTypeLabel_->setHighlightedTextColor(Color::black());
    if (auto font = UIFontF2Theme::F2avenirHeavy(13)) callTypeLabel_->setFont(*font);
    phoneImage_ = icon(kPhoneImage);
    webcastImage_ = icon(kWebcastImage);
    // Both icons get the same place in layoutSubviews, so one has to be hidden. Nothing in this
    // class swaps them; that is done through phoneImage() and webcastImage().
    webcastImage_->setHidden(true);
    contentView()->addSubview(callTypeLabel_);
    contentView()->addSubview(phoneImage_);
    contentView()->addSubview(webcastImage_);
    cellEtchedColor = UIColorF2Theme::F2black();
    if (platform::Device::current().idiom() == platform::Device::Idiom::Pad) setCellBackgroundColor(UIColorF2Theme::F2tableViewCellBackgroundColor());
    setDefaultColors();
}

void F2EVTSPhoneCell::setEnabled(bool enabled) {
    m_enabled = enabled;
    if (enabled) setDefaultColors();
    else setDisabledColors();
}

void F2EVTSPhoneCell::setPin(long long pin) {
    if (pin > 0) detailTextLabel()->setText("PIN: " + std::to_string(pin));
}

void F2EVTSPhoneCell::setDefaultColors() {
    textLabel()->setTextColor(UIColorF2Theme::F2white());
    detailTextLabel()->setTextColor(UIColorF2Theme::F2gray2());
    callTypeLabel_->setTextColor(UIColorF2Theme::F2white());
    callTypeLabel_->setBackgroundColor(Color::clear());
    phoneImage_->setHighlighted(false);
    webcastImage_->setHighlighted(false);
}

void F2EVTSPhoneCell::setDisabledColors() {
    textLabel()->setTextColor(UIColorF2Theme::F2gray3());
    detailTextLabel()->setTextColor(UIColorF2Theme::F2gray3());
    callTypeLabel_->setTextColor(UIColorF2Theme::F2gray3());
    phoneImage_->setHighlighted(true);
    webcastImage_->setHighlighted(true);
}

void F2EVTSPhoneCell::setSelected(bool selected, bool animated) {
    F2TableViewCell::setSelected(selected, animated);
    // The hook is empty in this class and lets a subclass restyle the row. setHighlighted calls it
    // too, with its own flag, so the later of the two calls decides the style.
    setStyleForSelectedState(selected);
}

void F2EVTSPhoneCell::setHighlighted(bool highlighted, bool animated) {
    F2TableViewCell::setHighlighted(highlighted, animated);
    setStyleForSelectedState(highlighted);
}

void F2EVTSPhoneCell::layoutSubviews() {
    F2TableViewCell::layoutSubviews();
    const double width = bounds().width();
    const double height = bounds().height();
    auto main = textLabel();
    auto second = detailTextLabel();
    main->sizeToFit();
    second->sizeToFit();
    // The PIN line counts when it has text and a measured height. In a row of 55 with lines of 22
    // and 14, the block of 40 starts at floor(7.5) = 7; without a PIN the number alone starts at
    // floor(16.5) = 16. The floor keeps the top on a whole point.
    const bool pinLine = !second->text().empty() && U::height(second.get()) > 0;
    const double top = pinLine ? std::floor((height - (U::height(main.get()) + U::height(second.get()) + 4)) * 0.5)
                               : std::floor((height - U::height(main.get())) * 0.5);
    U::setLeft(main.get(), 10);
    U::setTop(main.get(), top);
    U::setLeft(second.get(), 10);
    U::setTop(second.get(), U::bottom(main.get()) + 4);
    // The hidden icon is placed as well, because the call type label is aligned to phoneImage_
    // even when the webcast icon is the one on show.
    for (const auto& image : {phoneImage_, webcastImage_}) {
        image->sizeToFit();
        U::setRight(image.get(), width - 10);
        U::setCenterY(image.get(), height / 2);
    }
    callTypeLabel_->sizeToFit();
    U::setRight(callTypeLabel_.get(), U::left(phoneImage_.get()) - 15);
    U::setCenterY(callTypeLabel_.get(), height / 2);
    // This comes last because it needs the final left edge of the call type. With that edge at 230
    // the number gets 230 - 10 - 10 = 210, which replaces the width from sizeToFit and keeps a
    // long number from running under the label.
    U::setWidth(main.get(), U::left(callTypeLabel_.get()) - 10 - U::left(main.get()));
    U::setWidth(second.get(), U::width(main.get()));
}
