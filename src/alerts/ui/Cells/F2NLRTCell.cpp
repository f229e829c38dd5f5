/*
 * Shows a news headline with the wire's name below it, and a badge for developing stories. bind
 * puts the alert into a new wrapper; configureWithAlert then lays the cell out from it, while
 * sizeWithAlert measures the same two texts to get a height. Both paths send the headline through
 * eyebrowString, which also switches the badge, so measuring changes the cell as well. The width
 * and the limit of eleven font sizes must stay the same in both.
 */
#include "src/alerts/ui/Cells/F2NLRTCell.h"

#include <stdexcept>

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutFile.h"
#include "src/alerts/DataLayer/Alert.h"
#include "src/alerts/DataLayer/Parsing/MetaDataJson.h"
#include "src/alerts/ui/UI/F2ACUI.h"
#include "src/alerts/ui/Views/F2AlertCellHeaderView.h"
#include "src/alerts/ui/Wrappers/F2NLRTAlertWrapper.h"
#include "src/foundation/ui/kxlib/F2UtilsView.h"
#include "src/theme/GlobalUI/F2GlobalUIColor.h"
#include "src/theme/GlobalUI/F2GlobalUIFont.h"

using namespace platform::ui;

std::shared_ptr<F2NLRTCell> F2NLRTCell::cell() { return loadCell<F2NLRTCell>("F2NLRTCell"); }

void F2NLRTCell::takeOutlets(const LayoutFile& layout) {
    F2AlertCell::takeOutlets(layout);
    // The members are weak pointers, so the views live only as long as something else holds them.
    // The check below runs once, at loading; after that title() and wire() are used as if present.
    m_title = std::dynamic_pointer_cast<Label>(layout.outlet("title"));
    m_wire = std::dynamic_pointer_cast<Label>(layout.outlet("wire"));
    m_developingBadge = std::dynamic_pointer_cast<ImageView>(layout.outlet("developingBadge"));
    if (!title() || !wire() || !developingBadge()) throw std::logic_error("F2NLRTCell: the layout lacks its views");
}

void F2NLRTCell::awakeFromNib() {
    F2AlertCell::awakeFromNib();
    title()->setText("");
    wire()->setText("");
    title()->setFont(F2ACUI::font(F2GlobalUIFont::ah15(), 15));
    wire()->setFont(F2ACUI::font(F2GlobalUIFont::ah11(), 11));
    F2Utils::setLeft(title().get(), 0);
    F2Utils::setLeft(wire().get(), 0);
    developingBadge()->setHidden(true);
    setHighlightedColors(false);
}

void F2NLRTCell::createAlert() { setAlert(F2NLRTAlertWrapper::create()); }

std::shared_ptr<F2NLRTAlertWrapper> F2NLRTCell::safeAlert() const { return std::dynamic_pointer_cast<F2NLRTAlertWrapper>(alert()); }

// Only the first "*" is replaced: "*Fed cuts" becomes the blanks and "Fed cuts", and "**Fed" keeps
// its second star. An empty text comes back unchanged and hides the badge.
std::string F2NLRTCell::eyebrowString(const std::string& text) {
    const bool isDeveloping = developing(text);
    if (auto badge = developingBadge()) badge->setHidden(!isDeveloping);
    return isDeveloping ? kDevelopingBlanks + text.substr(1) : text;
}

// A null alert still yields a wrapper, filled from untouched metadata, so the callers can use
// safeAlert without a check.
void F2NLRTCell::bind(const Alert* alert) {
    ACNLRTMeta::MetaDataJson metadata;
    if (alert) alert->ParseMetadata(metadata);
    createAlert();
    const auto wrapper = safeAlert();
    if (alert) wrapper->storeAlert(*alert);
    wrapper->updateFields(alert, &metadata);
}

void F2NLRTCell::configureWithAlert(const Alert* alert) {
    bind(alert);
    layoutSubviews();
}

void F2NLRTCell::layoutSubviews() {
    F2AlertCell::layoutSubviews();
    const auto wrapper = safeAlert();
    if (!wrapper) return;
    if (const auto& header = headerView()) header->configureWithAlert(wrapper->alert());
    const double textWidth = bounds().size.width - ACHorizontalMarginDouble;
    auto headline = title();
    headline->setText(eyebrowString(wrapper->text().value_or("")));
    auto frame = headline->frame();
    frame.size = F2ACUI::measure(headline->text(), headline->font(), textWidth, 11 * headline->font().size);
    headline->setFrame(frame.integral());
    auto wireLabel = wire();
    wireLabel->setText(wrapper->wireName.value_or(""));
    frame = wireLabel->frame();
    frame.size = F2ACUI::measure(wireLabel->text(), wireLabel->font(), textWidth, 0);
    wireLabel->setFrame(frame.integral());
    // The wire hangs from the headline's bottom, so it can be placed only after the headline has
    // its measured frame.
    F2Utils::setTop(wireLabel.get(), F2Utils::bottom(headline.get()) + ACVerticalMargin);
    placeDivider();
}

Size F2NLRTCell::sizeWithAlert(const Alert* alert) {
    bind(alert);
    const auto wrapper = safeAlert();
    // The blanks take up room on the first line and can push a word onto the next, so the headline
    // is measured with them in place, as it will be shown.
    wrapper->setText(eyebrowString(wrapper->text().value_or("")));
    const double w = bounds().size.width;
    const double textWidth = w - ACHorizontalMarginDouble;
    const auto& titleFont = title()->font();
    const double t = F2ACUI::measure(wrapper->text().value_or(""), titleFont, textWidth, 11 * titleFont.size).height;
    const double n = F2ACUI::measure(wrapper->wireName.value_or(""), wire()->font(), textWidth, 0).height;
    const double headerHeight = headerView() ? headerView()->frame().size.height : F2AlertCellHeaderView::kHeight;
    // Each measured part is rounded by itself before the sum, and the header's standard height
    // stands in when there is no header view.
    const double height = F2ACUI::pixelCeil(headerHeight) + F2ACUI::pixelCeil(t) + ACVerticalMargin + F2ACUI::pixelCeil(n) + ACFooterSpacing;
    return {w, static_cast<double>(static_cast<float>(height))};
}

void F2NLRTCell::setHighlighted(bool highlighted, bool animated) {
    F2AlertCell::setHighlighted(highlighted, animated);
    // The badge is a picture and does not follow the text colours, so its pressed look is a second
    // image.
    if (auto badge = developingBadge()) badge->setImage(Image::named(highlighted ? "ic_developing_pressed.png" : "ic_developing.png"));
}

void F2NLRTCell::setHighlightedColors(bool highlighted) {
    const auto black = F2GlobalUIColor::black();
    title()->setTextColor(highlighted ? black : F2GlobalUIColor::white());
    wire()->setTextColor(highlighted ? black : F2ACUI::bottomLineColor());
}
