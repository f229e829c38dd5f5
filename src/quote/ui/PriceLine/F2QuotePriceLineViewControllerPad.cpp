/*
 * Builds and drives a price panel in one of two forms fixed at creation: a small widget, or a full
 * panel with a details grid that unfolds below it. loadView creates the form's labels, viewDidLoad
 * finishes the full form, and updateFromModel copies a model's texts into labels by key before
 * colouring and placing them. Folding, scrolling and the full-screen chart all reshape the same
 * views through frames, alpha and transforms. The flag showingDetails_ decides whether a scroll
 * moves the details or compacts the panel.
 */
#include "src/quote/ui/PriceLine/F2QuotePriceLineViewControllerPad.h"

#include <algorithm>
#include <map>

#include "platform/foundation/Bundle.h"
#include "platform/text/Strings.h"
#include "platform/text/Utf16.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"
#include "src/datagrid/gridview/F2GridView.h"
#include "src/foundation/Utility/Security.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/foundation/ui/kxlib/F2UtilsView.h"
#include "src/quote/Model/QuoteSecurityModel.h"
#include "src/quote/ui/Details/F2QuoteDetailsViewController.h"
#include "src/quote/ui/ViewControllers/F2QuoteViewControllerDelegate.h"
#include "src/theme/Categories/UILabelF2Utils.h"
#include "src/theme/F2AttributedLabel/F2AttributedLabel.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using platform::ui::AffineTransform;
using platform::ui::AutoresizingMask;
using platform::ui::Color;
using platform::ui::Rect;
using platform::ui::View;

namespace {

// The theme font is optional, so the system font of the same size stands in when it is missing.
platform::ui::Font font(double size) { return UIFontF2Theme::F2kestrolanUnicodeI(size).value_or(platform::ui::Font::systemFont(size)); }

// Creates the label and adds it to the parent in one step, so labels stack in the order of these
// calls.
std::shared_ptr<platform::ui::Label> makeLabel(View& parent, const Rect& frame, double size, Color color,
                                               std::string caption = {}) {
    auto label = platform::ui::Label::create(frame);
    label->setFont(font(size));
    label->setTextColor(color);
    label->setBackgroundColor(Color::clear());
    label->setText(std::move(caption));
    parent.addSubview(label);
    return label;
}

// A caption and its value on one row: the caption at x, the value right-aligned up to x + width.
void captionRow(View& parent, double x, double y, double width, const char* caption, double size,
                std::shared_ptr<platform::ui::Label>& captionLabel, std::shared_ptr<platform::ui::Label>& value,
                AutoresizingMask mask = AutoresizingMask::None) {
    // The row is split 45 to 55. A row 150 wide at x 420 gives a caption 67.5 wide and a value
    // from 487.5 to 570, and the height follows the font size plus 5.
    captionLabel = makeLabel(parent, {x, y, width * 0.45, size + 5}, size, UIColorF2Theme::F2gray3(), caption);
    value = makeLabel(parent, {x + width * 0.45, y, width * 0.55, size + 5}, size, UIColorF2Theme::F2white());
    value->setTextAlignment(platform::ui::TextAlignment::Right);
    captionLabel->setAutoresizingMask(mask);
    value->setAutoresizingMask(mask);
}

// Absent text and text made only of blanks both come out empty, so callers need a single test.
std::string trimmed(const std::optional<std::string>& text) { return text ? platform::text::trim(*text) : std::string(); }

// Attribute runs are measured in UTF-16 units, not bytes: an accented letter may take two bytes in
// UTF-8 but one unit here. The start must be counted in the same units, which is why callers pass
// utf16Length of the text before the run.
platform::text::Range utf16Range(std::size_t from, std::string_view text) {
    return {from, platform::text::utf16Length(text)};
}

// Also colours the delayed mark that follows the last update time.
const Color kMarketTitleGrey = Color::rgb(102 / 255.0, 102 / 255.0, 102 / 255.0);
const Color kMarketTimeGrey = Color::rgb(216 / 255.0, 216 / 255.0, 216 / 255.0);

}  // namespace

std::shared_ptr<F2QuotePriceLineViewControllerPad> F2QuotePriceLineViewControllerPad::create(
    const std::shared_ptr<QuoteSecurityModel>& model, const std::shared_ptr<F2UserContext>& userContext,
    std::uint32_t quoteContext) {
    // Any other context yields null, so a caller has to test the result. The rest of the class
    // relies on the form being one of these two.
    if (quoteContext != kFullForm && quoteContext != kWidgetForm) return nullptr;
    auto panel = std::make_shared<F2QuotePriceLineViewControllerPad>(userContext, quoteContext);
    // The details grid needs the security's parse key: no security (a widget with no ticker), no
    // details screen.
    if (model && model->security()) {
        panel->m_detailVc = F2QuoteDetailsViewController::initWithTitle(
            F2QuoteDetailsViewController::kTitle,
            {{F2QuoteDetailsViewController::kSecurityParameter, model->security()->parsekeyable()}}, userContext);
        panel->m_detailVc->setGridPadding(0);
        panel->m_detailVc->setHeadersVisible(false);
        panel->addChildViewController(panel->m_detailVc);
    }
    return panel;
}

F2QuotePriceLineViewControllerPad::F2QuotePriceLineViewControllerPad(const std::shared_ptr<F2UserContext>& userContext,
                                                                     std::uint32_t quoteContext)
    : F2ViewController(userContext), m_context(quoteContext) {}

// Undoes the addChildViewController made in create.
F2QuotePriceLineViewControllerPad::~F2QuotePriceLineViewControllerPad() {
    if (m_detailVc) m_detailVc->removeFromParentViewController();
}

// --- Views.

void F2QuotePriceLineViewControllerPad::loadView() {
    // The root's height decides how much of the details can be seen. With clipping on, whatever
    // lies below it stays hidden, so the folded details can wait just under the body.
    auto root = View::create(Rect{0, 0, isWidgetForm() ? 320.0 : kDetailsWidth, isWidgetForm() ? kWidgetHeight : kFullHeight});
    root->setBackgroundColor(UIColorF2Theme::F2gray1());
    root->setClipsToBounds(true);
    if (isWidgetForm())
        buildWidgetForm(*root);
    else
        buildFullForm(*root);
    // The view is handed over only once it is built, so the build methods work on the root they
    // are passed and must not call view().
    setView(root);
}

void F2QuotePriceLineViewControllerPad::buildWidgetForm(View& root) {
    const double w = root.bounds().size.width;
    // A flexible left margin keeps these cells at their distance from the right edge when the host
    // makes the widget wider than it was built.
    const auto right = AutoresizingMask::FlexibleLeftMargin;
    securityName_ = makeLabel(root, {10, 4, 150, 16}, 12, UIColorF2Theme::F2gray3());
    lastPrice_ = makeLabel(root, {10, 20, 106, 26}, 22, Color::whiteColor());
    // Both changes start at x 0 only for now. updateFromModel places them after the price once the
    // widths of the texts are known.
    absoluteChange_ = makeLabel(root, {0, 26, 60, 18}, 13, UIColorF2Theme::F2white());
    percentageChange_ = makeLabel(root, {0, 26, 60, 18}, 13, UIColorF2Theme::F2white());
    // At a width of 320 the High and Low rows span 130 to 220 and the Volume row 225 to 315, which
    // leaves 5 at the right edge.
    captionRow(root, w - 190, 6, 90, "High", 10, todaysHighLabel_, todaysHigh_, right);
    captionRow(root, w - 190, 26, 90, "Low", 10, todaysLowLabel_, todaysLow_, right);
    captionRow(root, w - 95, 26, 90, "Volume", 10, todaysVolumeLabel_, todaysVolume_, right);
    // The widget's value cells are narrow: a long volume or price shrinks rather than being cut.
    for (const auto& value : {todaysHigh_, todaysLow_, todaysVolume_}) {
        value->setAdjustsFontSizeToFitWidth(true);
        value->setMinimumScaleFactor(0.6);
    }
    const auto volume = todaysVolume_->frame();
    // The update time sits above the volume, in the column and height of its value. High ends at 6
    // + 15 = 21, so with 3 taken off and a height of 15 the label spans 3 to 18, clear of the
    // volume row at 26.
    lastUpdate_ = F2AttributedLabel::create({volume.origin.x, F2Utils::bottom(&*todaysHigh_) - 3 - volume.size.height,
                                             volume.size.width, volume.size.height});
    lastUpdate_->setAutoresizingMask(right);
    lastUpdate_->setBackgroundColor(Color::clear());
    root.addSubview(lastUpdate_);
}

void F2QuotePriceLineViewControllerPad::buildFullForm(View& root) {
    const double w = root.bounds().size.width;
    // The body holds the price line's own content, while the dividers are added to the root, so
    // that they can move when the details unfold or the panel is compacted.
    fullPriceLineView_ = View::create({0, 0, w, kFullHeight});
    fullPriceLineView_->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    fullPriceLineView_->setBackgroundColor(UIColorF2Theme::F2gray1());
    root.addSubview(fullPriceLineView_);
    auto& body = *fullPriceLineView_;

    securityName_ = makeLabel(body, {20, 10, 194, 20}, 16, UIColorF2Theme::F2gray3());
    lastPrice_ = makeLabel(body, {20, 32, 306, 44}, 38, UIColorF2Theme::F2white());
    // The two changes stand one above the other beside the price; the full-screen chart lifts each
    // into the name's row by its own offset.
    absoluteChange_ = makeLabel(body, {0, 33, 80, 22}, 17, UIColorF2Theme::F2white());
    percentageChange_ = makeLabel(body, {0, 62, 80, 22}, 17, UIColorF2Theme::F2white());
    // These two repeat the changes in the places they take in the compacted panel. They are
    // separate labels so that scrolling can fade between the two sets, and updateFromModel keeps
    // their text and colour equal.
    absoluteChange_min_ = makeLabel(body, {230, 18, 80, 20}, 15, UIColorF2Theme::F2white());
    percentageChange_min_ = makeLabel(body, {320, 18, 80, 20}, 15, UIColorF2Theme::F2white());

    captionRow(body, 420, 12, 150, "High", 13, todaysHighLabel_, todaysHigh_);
    captionRow(body, 420, 34, 150, "Low", 13, todaysLowLabel_, todaysLow_);
    captionRow(body, 598, 34, 150, "Volume", 13, todaysVolumeLabel_, todaysVolume_);
    // Only the caption is made here; its value is an attributed label that viewDidLoad places from
    // the volume's frame.
    lastUpdateLabel_ = makeLabel(body, {598, 12, 70, 18}, 13, UIColorF2Theme::F2gray3(), "Updated");

    captionRow(body, 20, 84, 170, "52 Wk High", 12, fiftyTwoWeekHighLabel_, fiftyTwoWeekHigh_);
    fiftyTwoWeekHighDate_ = makeLabel(body, {195, 84, 70, 17}, 12, UIColorF2Theme::F2gray3());
    captionRow(body, 20, 104, 170, "52 Wk Low", 12, fiftyTwoWeekLowLabel_, fiftyTwoWeekLow_);
    fiftyTwoWeekLowDate_ = makeLabel(body, {195, 104, 70, 17}, 12, UIColorF2Theme::F2gray3());
    captionRow(body, 290, 84, 150, "P/E", 12, price2EarningsLabel_, price2Earnings_);
    captionRow(body, 290, 104, 150, "Mkt Cap", 12, marketCapLabel_, marketCap_);
    std::shared_ptr<platform::ui::Label> returnCaption;
    captionRow(body, 470, 84, 200, "52 Wk Return", 12, returnCaption, fiftyTwoWeekReturn_);

    // The container leaves its first 300 points to the session label added in viewDidLoad. The
    // price, change and percentage follow at 300, 362 and 410 and end at 460, the container's full
    // width.
    marketInformationContainer_ = View::create({20, 124, 460, 22});
    marketInformationContainer_->setBackgroundColor(Color::clear());
    body.addSubview(marketInformationContainer_);
    marketInformationPrice_ = makeLabel(*marketInformationContainer_, {300, 1, 60, 20}, 13, UIColorF2Theme::F2white());
    marketInformationChange_ = makeLabel(*marketInformationContainer_, {362, 1, 48, 20}, 13, UIColorF2Theme::F2white());
    marketInformationPercentChange_ = makeLabel(*marketInformationContainer_, {410, 1, 50, 20}, 13, UIColorF2Theme::F2white());

    // The button keeps its place when the host widens the panel past its column (the pad screen
    // makes it 1024 wide with the column 768): a right-hugging button would end out of sight.
    std::weak_ptr<F2QuotePriceLineViewControllerPad> weak = sharedAs<F2QuotePriceLineViewControllerPad>();
    detailsButtonIndicator_ = platform::ui::ImageView::create(platform::ui::Image::named("quote_ic_dn_arrow_blue.png"));
    detailsButtonIndicator_->setFrame({w - 8 - 30, 122, 30, 25});
    detailsButtonIndicator_->setContentMode(platform::ui::ContentMode::Center);
    body.addSubview(detailsButtonIndicator_);
    // The button ends 3 points inside the arrow. At a width of 768 the arrow spans 730 to 760 and
    // the button 566 to 733, so the right-aligned title closes up to the arrow.
    detailsButton_ = platform::ui::Button::create(platform::ui::ButtonType::Custom, Rect{w - 8 - 30 - 167 + 3, 122, 167, 25});
    detailsButton_->setContentHorizontalAlignment(platform::ui::ControlContentHorizontalAlignment::Right);
    detailsButton_->addAction(platform::ui::ControlEvents::TouchUpInside, [weak](platform::ui::Control&, const platform::ui::Event*) {
        if (auto self = weak.lock()) self->detailsButtonPressed();
    });
    body.addSubview(detailsButton_);
    // Without a details screen there is nothing to unfold.
    detailsButton_->setHidden(!m_detailVc);
    detailsButtonIndicator_->setHidden(!m_detailVc);

    // Both dividers start in the same place, the later one on top. The first marks the lower edge
    // of the price line and moves when the panel is compacted; the second follows the lower edge
    // of the details.
    lineDividerView_ = View::create({0, kFullHeight - 2, w, 2});
    lineDividerView_->setBackgroundColor(UIColorF2Theme::F2black());
    lineDividerView_->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    root.addSubview(lineDividerView_);
    bottomLineDividerView_ = View::create({0, kFullHeight - 2, w, 2});
    bottomLineDividerView_->setBackgroundColor(UIColorF2Theme::F2gray11());
    bottomLineDividerView_->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    root.addSubview(bottomLineDividerView_);
}

void F2QuotePriceLineViewControllerPad::viewDidLoad() {
    F2ViewController::viewDidLoad();
    // The widget form is complete after loadView. The steps below use views that only
    // buildFullForm creates.
    if (isWidgetForm()) return;
    auto root = view();
    F2Utils::setHeight(&*root, F2Utils::height(&*fullPriceLineView_));
    // The compact copies start transparent, matching the uncompacted state that m_overThreshold is
    // compared against later.
    absoluteChange_min_->setAlpha(0);
    percentageChange_min_->setAlpha(0);
    // Scalings of the price and the name pivot on their top-left corners.
    for (const auto& label : {lastPrice_, securityName_}) {
        const auto frame = label->frame();
        // Moving the anchor point shifts a layer on screen, because its position stays the same.
        // Writing the saved frame back puts the label where it was.
        label->layer()->setAnchorPoint({0, 0});
        label->setFrame(frame);
    }
    detailsButton_->titleLabel()->setFont(font(14));
    detailsButton_->setTitleColor(UIColorF2Theme::F2blue());
    detailsButton_->setTitleColor(UIColorF2Theme::F2blue(), platform::ui::ControlState::Highlighted);
    handleChangeInDetailsDropDownState();
    marketInformationLabel_ = F2AttributedLabel::create({0, 0, 300, 20});
    marketInformationLabel_->setBackgroundColor(Color::clear());
    marketInformationContainer_->addSubview(marketInformationLabel_);
    const auto volume = todaysVolume_->frame();
    // The volume value sits at y 34 and is 18 high, so the update time lands at 34 - 18 - 2 = 14,
    // on the row of the Updated caption.
    lastUpdate_ = F2AttributedLabel::create({volume.origin.x, volume.origin.y - volume.size.height - 2, volume.size.width,
                                             volume.size.height});
    lastUpdate_->setBackgroundColor(Color::clear());
    fullPriceLineView_->addSubview(lastUpdate_);
    // Starts with an empty session line. This must follow the creation of marketInformationLabel_,
    // since the text method returns early without it.
    setMarketInfoType(4, nullptr, false);
    if (auto details = detailsView()) {
        // The details begin directly below the body, outside the clipped root, and go in at index
        // 0 so that they slide out from behind the body.
        details->setFrame({0, F2Utils::bottom(&*fullPriceLineView_), kDetailsWidth, m_detailsDropdownStandardHeight});
        details->setAutoresizingMask(AutoresizingMask::FlexibleRightMargin);
        if (const auto& grid = m_detailVc->grid()) grid->setAutoresizingMask(AutoresizingMask::FlexibleRightMargin);
        root->insertSubview(details, 0);
    }
}

std::shared_ptr<View> F2QuotePriceLineViewControllerPad::detailsView() const {
    // The widget form never places its details view.
    if (!m_detailVc || isWidgetForm()) return nullptr;
    return m_detailVc->view();
}

// --- Values.

std::shared_ptr<platform::ui::Label> F2QuotePriceLineViewControllerPad::labelForKey(const std::string& key) const {
    // The table stores pointers to members rather than labels, so one static copy serves all
    // panels and each lookup reads the label of this panel. A known key can still give null when
    // the form has no such label.
    static const std::map<std::string, std::shared_ptr<Label> F2QuotePriceLineViewControllerPad::*> kLabels = {
        {"lastPrice", &F2QuotePriceLineViewControllerPad::lastPrice_},
        {"absoluteChange", &F2QuotePriceLineViewControllerPad::absoluteChange_},
        {"percentageChange", &F2QuotePriceLineViewControllerPad::percentageChange_},
        {"todaysHigh", &F2QuotePriceLineViewControllerPad::todaysHigh_},
        {"todaysLow", &F2QuotePriceLineViewControllerPad::todaysLow_},
        {"todaysVolume", &F2QuotePriceLineViewControllerPad::todaysVolume_},
        {"fiftyTwoWeekHigh", &F2QuotePriceLineViewControllerPad::fiftyTwoWeekHigh_},
        {"fiftyTwoWeekLow", &F2QuotePriceLineViewControllerPad::fiftyTwoWeekLow_},
        {"fiftyTwoWeekHighDate", &F2QuotePriceLineViewControllerPad::fiftyTwoWeekHighDate_},
        {"fiftyTwoWeekLowDate", &F2QuotePriceLineViewControllerPad::fiftyTwoWeekLowDate_},
        {"price2Earnings", &F2QuotePriceLineViewControllerPad::price2Earnings_},
        {"fiftyTwoWeekReturn", &F2QuotePriceLineViewControllerPad::fiftyTwoWeekReturn_},
        {"marketCap", &F2QuotePriceLineViewControllerPad::marketCap_},
    };
    const auto found = kLabels.find(key);
    // An unknown key is logged and treated like a missing label, so a model may offer keys this
    // panel does not show.
    if (found == kLabels.end()) {
        KXLOG_INFO(KXConsoleCategory::QUOTE, "valueForUndefinedKey: %s", key.c_str());
        return nullptr;
    }
    return this->*(found->second);
}

// The last update is an attributed label and takes its own path; the other keys go through the
// table. An absent value clears the label instead of leaving the old text.
void F2QuotePriceLineViewControllerPad::setLabelValue(const std::optional<std::string>& value, const std::string& key) {
    if (key == "lastUpdate") {
        setLastUpdateValueForString(value, false);
        return;
    }
    // A label the form does not have (the widget form's 52-week rows) is skipped.
    if (auto label = labelForKey(key)) label->setText(value.value_or(""));
}

// The counterpart of setLabelValue. An unknown key, a label the form lacks and an empty label all
// read as an empty string.
std::string F2QuotePriceLineViewControllerPad::labelValueForKey(const std::string& key) const {
    if (key == "lastUpdate") {
        const auto text = lastUpdate_ ? lastUpdate_->attributedString() : std::nullopt;
        return text ? text->text : std::string();
    }
    const auto label = labelForKey(key);
    return label ? label->text() : std::string();
}

// Only the first character counts: "+1.25" is green, "-0.40" red, while "0.00", an empty text and
// a missing one are white.
Color F2QuotePriceLineViewControllerPad::colorForValue(const std::optional<std::string>& value) {
    if (value && !value->empty() && value->front() == '+') return UIColorF2Theme::F2green();
    if (value && !value->empty() && value->front() == '-') return UIColorF2Theme::F2red();
    return UIColorF2Theme::F2white();
}

void F2QuotePriceLineViewControllerPad::updateFromModel(const QuoteSecurityModel& model) {
    // The labels do not exist until the view is loaded, and the lines below use several of them
    // without a null test.
    loadViewIfNeeded();
    for (const auto& key : model.keys()) setLabelValue(model.text(key), key);
    securityName_->setText(platform::text::toUpper(model.securityTickerString()));
    lastPrice_->setTextColor(UIColorF2Theme::F2white());
    absoluteChange_->setTextColor(colorForValue(model.absoluteChange()));
    percentageChange_->setTextColor(colorForValue(model.percentageChange()));
    if (isWidgetForm()) {
        lastPrice_->setTextColor(Color::whiteColor());
        // The width is measured after the texts were set and held to 106, so that a long price
        // leaves room for the changes.
        F2Utils::setWidth(&*lastPrice_, std::min(UILabelF2Utils::widthThatFits(*lastPrice_), 106.0));
        // The order of the pairs matters, as the second is placed by the first. A price 70 wide at
        // x 10 puts the absolute change at 10 + 70 + 15 = 95; if that is 40 wide, the percentage
        // starts at 150.
        for (const auto& [label, after] : {std::pair{absoluteChange_, lastPrice_}, std::pair{percentageChange_, absoluteChange_}}) {
            F2Utils::setWidth(&*label, UILabelF2Utils::widthThatFits(*label));
            F2Utils::setLeft(&*label, F2Utils::right(&*after) + 15);
            F2Utils::setBottom(&*label, F2Utils::bottom(&*lastPrice_));
        }
        return;
    }
    // The copies take text and colour from the labels just updated, so this has to follow the
    // colouring above.
    for (const auto& [copy, original] : {std::pair{absoluteChange_min_, absoluteChange_}, std::pair{percentageChange_min_, percentageChange_}}) {
        copy->setText(original->text());
        copy->setTextColor(original->textColor());
    }
    // Narrowing each label to its text makes its right edge usable for placing its neighbours. The
    // caps are the widths the labels were built with, so long text never grows past its place.
    for (const auto& [label, cap] : {std::pair{securityName_, 194.0}, std::pair{lastPrice_, 306.0},
                                     std::pair{absoluteChange_, 80.0}, std::pair{percentageChange_, 80.0}})
        F2Utils::setWidth(&*label, std::min(UILabelF2Utils::widthThatFits(*label), cap));
    // In full-screen chart mode the changes carry transforms that placed them beside the name, so
    // their left edges are left alone.
    if (!m_fullScreenChartMode) {
        // The transform of a compacted price scales its frame: place the changes by its own width.
        const double priceRight = F2Utils::left(&*lastPrice_) + lastPrice_->bounds().size.width;
        // Both changes share one left edge, since they stand one above the other. A price 150 wide
        // at x 20 puts them at 190.
        F2Utils::setLeft(&*absoluteChange_, priceRight + 20);
        F2Utils::setLeft(&*percentageChange_, priceRight + 20);
    }
    setMarketInfoType(model.tradingPeriod(), &model, false);
}

void F2QuotePriceLineViewControllerPad::setMarketInfoType(std::uint32_t type, const QuoteSecurityModel* model, bool) {
    if (!marketInformationContainer_) return;
    // Without a model the type falls back to 4, so the branch for types 0 and 1 can rely on having
    // one.
    if (!model) type = 4;
    setMarketInfoLabelTextForType(type, model);
    // Type 0 reads the pre-session figures and type 1 the post-session ones. The colours are
    // judged from the label texts, so the texts must be set first.
    if (type == 0 || type == 1) {
        const bool pre = type == 0;
        marketInformationPrice_->setText((pre ? model->lastPricePreSession() : model->lastPricePostSession()).value_or(""));
        marketInformationChange_->setText((pre ? model->netChangePreSession() : model->netChangePostSession()).value_or(""));
        const auto& percent = pre ? model->percentChangePreSession() : model->percentChangePostSession();
        marketInformationPercentChange_->setText(percent.value_or("") + "%");
        marketInformationChange_->setTextColor(colorForValue(marketInformationChange_->text()));
        marketInformationPercentChange_->setTextColor(colorForValue(marketInformationPercentChange_->text()));
        return;
    }
    // Other periods have no session figures, and clearing the labels keeps those of an earlier
    // period from staying on screen.
    marketInformationPrice_->setText("");
    marketInformationChange_->setText("");
    marketInformationPercentChange_->setText("");
}

// Builds the session line as a title run and, when there is a time, a lighter second run. For type
// 0 and the time "08:15" the text is "Pre Market: 08:15": the title run covers units 0 to 11 and
// the time run starts at 12 with length 5.
void F2QuotePriceLineViewControllerPad::setMarketInfoLabelTextForType(std::uint32_t type, const QuoteSecurityModel* model) {
    if (!marketInformationLabel_) return;
    std::string title;
    std::string time;
    switch (type) {
        case 0:
        case 1:
            title = type == 0 ? "Pre Market" : "Post Market";
            time = model ? trimmed(model->lastUpdateTimeAllSessions()) : std::string();
            // The colon belongs to the title run and is added only when a time follows, so a title
            // never ends in a loose colon.
            if (!time.empty()) title += ": ";
            break;
        case 2: title = "Market Open"; break;
        case 3: title = "Market Closed"; break;
        // Type 4 and unlisted types show the model's own name for the period, or nothing without a
        // model.
        default: title = model ? trimmed(model->tradingPeriodName()) : std::string(); break;
    }
    platform::ui::AttributedString text(title + time);
    platform::ui::TextAttributes titleAttributes;
    titleAttributes.color = kMarketTitleGrey;
    titleAttributes.font = UIFontF2Theme::F2avenirHeavy(15);
    text.runs.push_back({utf16Range(0, title), titleAttributes});
    if (!time.empty()) {
        auto timeAttributes = titleAttributes;
        timeAttributes.color = kMarketTimeGrey;
        text.runs.push_back({utf16Range(platform::text::utf16Length(title), time), timeAttributes});
    }
    marketInformationLabel_->setAttributedString(std::move(text));
}

// Writes the time with an optional delayed mark in grey. "10:32" with the mark becomes "10:32 d":
// the value run has length 5 and the mark run starts at 5 with length 2. setLabelValue passes
// false, so values that come by key carry no mark.
void F2QuotePriceLineViewControllerPad::setLastUpdateValueForString(const std::optional<std::string>& value, bool delayed) {
    if (!lastUpdate_) return;
    const std::string shown = trimmed(value);
    // An empty time drops the mark, which would otherwise stand alone.
    if (shown.empty()) delayed = false;
    const std::string suffix = delayed ? " d" : "";
    platform::ui::AttributedString text(shown + suffix);
    // Flush right in the volume's column, as the volume below it.
    text.alignment = platform::ui::TextAlignment::Right;
    platform::ui::TextAttributes valueAttributes;
    valueAttributes.color = Color::whiteColor();
    // The sizes match the volume's font in each form.
    valueAttributes.font = font(isWidgetForm() ? 10 : 13);
    text.runs.push_back({utf16Range(0, shown), valueAttributes});
    if (delayed) {
        auto suffixAttributes = valueAttributes;
        suffixAttributes.color = kMarketTitleGrey;
        text.runs.push_back({utf16Range(platform::text::utf16Length(shown), suffix), suffixAttributes});
    }
    lastUpdate_->setAttributedString(std::move(text));
}

// Refreshes only the details grid. The price line's own values change through updateFromModel.
void F2QuotePriceLineViewControllerPad::refresh(bool force) {
    if (m_detailVc) m_detailVc->refresh(force);
}

// --- Details drop-down.

void F2QuotePriceLineViewControllerPad::detailsButtonPressed() { toggleDetailsDropdownWithAnimationDuration(kToggleDuration); }

void F2QuotePriceLineViewControllerPad::tellDelegate(bool open) {
    if (auto d = delegate()) d->priceLineControllerDidOpenDetails(*this, open);
}

// Opens or closes the details with an animation, depending on showingDetails_. It does nothing in
// the widget form, without a details screen, or before the view is loaded. Later steps reach the
// panel through the weak pointer, so they lapse if it is gone.
void F2QuotePriceLineViewControllerPad::toggleDetailsDropdownWithAnimationDuration(double duration) {
    auto details = detailsView();
    if (!details || !isViewLoaded()) return;
    auto root = view();
    std::weak_ptr<F2QuotePriceLineViewControllerPad> weak = sharedAs<F2QuotePriceLineViewControllerPad>();
    const double body = F2Utils::height(&*fullPriceLineView_);
    if (!showingDetails_) {
        // The flag changes before an offset is set, because scrollViewDidScroll chooses its branch
        // by it.
        showingDetails_ = true;
        if (auto scroll = containingScrollView()) scroll->setContentOffset({0, 0}, true);
        // The details start with their lower edge on the panel's, hidden behind the body, and
        // slide down from there. With a panel at y 0, a body of 150 and details of 200, they move
        // from a top of -50 to 150 while the root grows from 150 to 350.
        F2Utils::setBottom(&*details, F2Utils::bottom(&*root));
        F2Utils::setBottom(&*bottomLineDividerView_, F2Utils::bottom(&*lineDividerView_));
        View::animate(duration, [weak, body] {
            auto self = weak.lock();
            if (!self) return;
            auto v = self->view();
            auto d = self->detailsView();
            // The root grows along with the slide, since clipping would hide details that move
            // below its edge.
            F2Utils::setHeight(&*v, body + self->m_detailsDropdownStandardHeight);
            F2Utils::setBottom(&*d, v->bounds().size.height);
            F2Utils::setBottom(&*self->bottomLineDividerView_, F2Utils::bottom(&*d));
            // The delegate is told inside the animation block, so layout it changes in reply can
            // move together with the panel.
            self->tellDelegate(true);
        });
    } else {
        showingDetails_ = false;
        View::animate(
            duration,
            [weak, body] {
                auto self = weak.lock();
                if (!self) return;
                auto d = self->detailsView();
                F2Utils::setHeight(&*self->view(), body);
                // Closing reverses the slide: the root shrinks to the body and the details' lower
                // edge moves up to the body's, behind it.
                F2Utils::setBottom(&*d, F2Utils::bottom(&*self->fullPriceLineView_));
                F2Utils::setBottom(&*self->bottomLineDividerView_, F2Utils::bottom(&*d));
                if (auto scroll = self->containingScrollView()) scroll->setContentOffset({scroll->contentOffset().x, 0}, false);
                self->tellDelegate(false);
            },
            [weak](bool) {
                // The grid returns to its top only after the fold has ended, so the jump does not
                // show while the details are still in sight.
                auto self = weak.lock();
                if (self && self->m_detailVc && self->m_detailVc->grid()) self->m_detailVc->grid()->setContentOffset({0, 0});
            });
    }
    // Runs for both directions, after the flag has changed, so title and arrow show what the next
    // press will do.
    handleChangeInDetailsDropDownState();
}

void F2QuotePriceLineViewControllerPad::handleChangeInDetailsDropDownState() {
    // The widget form has no details button.
    if (!detailsButton_) return;
    detailsButton_->setTitle(
        std::string(platform::Bundle::main().localizedString(showingDetails_ ? kHideDetailsTitle : kShowDetailsTitle, "Localizable")));
    if (detailsButtonIndicator_)
        detailsButtonIndicator_->setImage(
            platform::ui::Image::named(showingDetails_ ? "quote_ic_up_arrow_blue.png" : "quote_ic_dn_arrow_blue.png"));
}

// Folds without animation, for when scrolling has already carried the details out of sight. It
// leaves the state a closing toggle would: flag, height, grid offset, scroll offset, button and
// delegate.
void F2QuotePriceLineViewControllerPad::closeDetailsAtOnce() {
    // Cleared first so that a scroll callback caused by the offset reset below does not find the
    // details open and come back here.
    showingDetails_ = false;
    auto root = view();
    const double body = F2Utils::height(&*fullPriceLineView_);
    F2Utils::setHeight(&*root, body);
    if (auto details = detailsView()) {
        // Scrolling may have pushed the details up behind the body; this restores the frame given
        // in viewDidLoad.
        details->setFrame({0, F2Utils::bottom(&*fullPriceLineView_), kDetailsWidth, m_detailsDropdownStandardHeight});
        F2Utils::setBottom(&*bottomLineDividerView_, F2Utils::bottom(&*details));
    }
    if (m_detailVc && m_detailVc->grid()) m_detailVc->grid()->setContentOffset({0, 0});
    if (auto scroll = containingScrollView()) scroll->setContentOffset({0, 0}, false);
    handleChangeInDetailsDropDownState();
    tellDelegate(false);
}

// --- Scroll tracking.

std::vector<std::shared_ptr<View>> F2QuotePriceLineViewControllerPad::secondaryViews() const {
    // Views that disappear when the panel is compacted or the chart fills the screen. The list is
    // for the full form only: the widget form never creates these views, and the callers use the
    // entries without a null test.
    return {marketInformationContainer_, detailsButton_,       fiftyTwoWeekHighLabel_, fiftyTwoWeekHigh_,
            fiftyTwoWeekHighDate_,       fiftyTwoWeekLowLabel_, fiftyTwoWeekLow_,      fiftyTwoWeekLowDate_,
            marketCapLabel_,             marketCap_,            price2EarningsLabel_,  price2Earnings_};
}

// Open details follow the finger point by point; with the details closed, the offset only decides
// between the full and the compact panel.
void F2QuotePriceLineViewControllerPad::scrollViewDidScroll(platform::ui::ScrollView& scrollView) {
    if (isWidgetForm() || !isViewLoaded()) return;
    const double y = scrollView.contentOffset().y;
    if (showingDetails_) {
        auto details = detailsView();
        if (!details) return;
        // At this offset no part of the details is left to show, so they are closed outright
        // instead of being kept open at zero height.
        if (y >= m_detailsDropdownStandardHeight) {
            closeDetailsAtOnce();
            return;
        }
        // An offset below zero, from pulling past the top, counts as zero. With a body of 150,
        // details of 200 and an offset of 60, the root becomes 290 high and the details run from
        // 90 to 290, so 140 of them stay visible below the body.
        const double d = std::max(0.0, y);
        const double body = F2Utils::height(&*fullPriceLineView_);
        F2Utils::setHeight(&*view(), body + m_detailsDropdownStandardHeight - d);
        F2Utils::setTop(&*details, F2Utils::bottom(&*fullPriceLineView_) - d);
        F2Utils::setBottom(&*bottomLineDividerView_, F2Utils::bottom(&*details));
        return;
    }
    if (!allowTransition_) return;
    std::weak_ptr<F2QuotePriceLineViewControllerPad> weak = sharedAs<F2QuotePriceLineViewControllerPad>();
    const bool over = y >= transitionThreshold_;
    // Only a crossing of the threshold starts an animation. With a threshold of 50, the offsets
    // 40, 49, 50 and 70 start just one, at 50.
    if (over == m_overThreshold) return;
    m_overThreshold = over;
    // Beginning from the current state lets a quick change of direction carry on from where the
    // views are instead of jumping.
    View::animate(kCompactionDuration, 0, platform::ui::ViewAnimationOptions::BeginFromCurrentState, [weak, over] {
        auto self = weak.lock();
        if (!self) return;
        if (over)
            self->changeForMinimumViewPriceLine();
        else
            self->changeForFullViewPriceLine();
    });
}

void F2QuotePriceLineViewControllerPad::scrollViewDidEndDragging(platform::ui::ScrollView& scrollView, bool willDecelerate) {
    // If the scroll goes on by itself after the finger lifts, the check waits for
    // scrollViewDidEndDecelerating, so it runs on the final offset.
    if (!willDecelerate) handleDetailsSnapBackForScrollView(scrollView);
}

void F2QuotePriceLineViewControllerPad::scrollViewDidEndDecelerating(platform::ui::ScrollView& scrollView) {
    handleDetailsSnapBackForScrollView(scrollView);
}

void F2QuotePriceLineViewControllerPad::handleDetailsSnapBackForScrollView(platform::ui::ScrollView&) {
    if (!showingDetails_ || !isViewLoaded() || !fullPriceLineView_) return;
    // Scroll tracking shrinks the root, so its height beyond the body is the part of the details
    // still showing. A root of 180 over a body of 150 leaves 30. A remainder of at most
    // kSnapBackUnfolded folds away; a larger one stays as it is.
    const double unfolded = F2Utils::height(&*view()) - F2Utils::height(&*fullPriceLineView_);
    if (unfolded <= kSnapBackUnfolded) toggleDetailsDropdownWithAnimationDuration(kSnapBackDuration);
}

// Sets the end state of the compact panel. It runs inside an animation block, so it uses alpha and
// transforms, which animate, rather than hiding or rebuilding views. changeForFullViewPriceLine
// has to undo whatever is added here.
void F2QuotePriceLineViewControllerPad::changeForMinimumViewPriceLine() {
    auto root = view();
    root->setBounds({0, 0, root->bounds().size.width, kCompactHeight});
    F2Utils::setTop(&*lineDividerView_, root->bounds().size.height - 2);
    for (const auto& v : secondaryViews()) v->setAlpha(0);
    for (const auto& v : {percentageChange_, absoluteChange_, securityName_}) v->setAlpha(0);
    percentageChange_min_->setAlpha(1);
    absoluteChange_min_->setAlpha(1);
    // The shift comes before the scaling and shrinks with it: 45 times 0.6 moves the price up 27,
    // from 32 to 5. The top-left anchor set in viewDidLoad keeps its left edge in place.
    lastPrice_->setTransform(AffineTransform::translation(0, -45).concat(AffineTransform::scale(0.6, 0.6)));
    const auto t = AffineTransform::scale(0.93, 0.93).concat(AffineTransform::translation(0, -20));
    for (const auto& v : std::initializer_list<std::shared_ptr<View>>{todaysHighLabel_, todaysHigh_, lastUpdateLabel_, lastUpdate_})
        v->setTransform(t);
    // The lower row rises 24 in all, against 20 for the upper one, which draws the two rows
    // together in the smaller height.
    for (const auto& v : {todaysLowLabel_, todaysLow_, todaysVolume_, todaysVolumeLabel_})
        v->setTransform(t.concat(AffineTransform::translation(0, -4)));
}

// The reverse of changeForMinimumViewPriceLine. Resetting transforms to identity, instead of
// applying opposite ones, gives the built layout whatever state the views were in.
void F2QuotePriceLineViewControllerPad::changeForFullViewPriceLine() {
    auto root = view();
    root->setBounds({0, 0, root->bounds().size.width, F2Utils::height(&*fullPriceLineView_)});
    F2Utils::setTop(&*lineDividerView_, root->bounds().size.height - 2);
    for (const auto& v : secondaryViews()) v->setAlpha(1);
    for (const auto& v : {percentageChange_, absoluteChange_, securityName_, todaysVolumeLabel_, todaysVolume_}) v->setAlpha(1);
    percentageChange_min_->setAlpha(0);
    absoluteChange_min_->setAlpha(0);
    for (const auto& v : std::initializer_list<std::shared_ptr<View>>{lastPrice_, todaysHighLabel_, todaysHigh_, todaysLowLabel_, todaysLow_,
                                                                      todaysVolume_, todaysVolumeLabel_, lastUpdateLabel_, lastUpdate_})
        v->setTransform(AffineTransform::identity());
}

void F2QuotePriceLineViewControllerPad::fullScreenChartMode(bool fullScreen) {
    if (isWidgetForm() || !isViewLoaded()) return;
    // Set before the animation so that updateFromModel leaves the position of the changes alone
    // while the mode lasts.
    m_fullScreenChartMode = fullScreen;
    std::weak_ptr<F2QuotePriceLineViewControllerPad> weak = sharedAs<F2QuotePriceLineViewControllerPad>();
    const auto options = platform::ui::ViewAnimationOptions(
        static_cast<unsigned>(platform::ui::ViewAnimationOptions::BeginFromCurrentState) |
        static_cast<unsigned>(platform::ui::ViewAnimationOptions::OverrideInheritedCurve));
    // Using the navigation bar's own duration lets the panel move in step with the bar being
    // hidden or shown.
    View::animate(platform::ui::NavigationController::kHideShowBarDuration, 0, options, [weak, fullScreen] {
        auto self = weak.lock();
        if (!self) return;
        const auto m = fullScreen ? AffineTransform::translation(0, 44) : AffineTransform::identity();
        const double alpha = fullScreen ? 0 : 1;
        if (fullScreen) {
            self->securityName_->setTransform(AffineTransform::translation(0, -4));
            // The price is shrunk and moved to 15 right of the name. With the name ending at 120
            // and the price at 20, the shift is 120 - 20 + 15 = 115, so the price starts at 135.
            const double r = F2Utils::right(&*self->securityName_);
            self->lastPrice_->setTransform(AffineTransform::scale(0.35, 0.35).concat(
                AffineTransform::translation(r - F2Utils::left(&*self->lastPrice_) + 15, -25)));
            // Read before the change gets its new transform. With the name ending at 120, a change
            // at 190 moves right by 20; one at 240 would give -30, which is held at 0, so the
            // changes never move left.
            const double c = std::max(0.0, r - F2Utils::left(&*self->absoluteChange_) + 90);
            self->absoluteChange_->setTransform(AffineTransform::scale(0.8, 0.8).concat(AffineTransform::translation(c, -28)));
            // The percentage moves further by the width of the absolute change plus 10, so the two
            // stand side by side. It was built 29 lower, at 62 against 33, and rises 57 against
            // 28, so both end on one row.
            self->percentageChange_->setTransform(AffineTransform::scale(0.8, 0.8).concat(
                AffineTransform::translation(c + F2Utils::width(&*self->absoluteChange_) + 10, -57)));
        } else {
            for (const auto& v : {self->securityName_, self->lastPrice_, self->absoluteChange_, self->percentageChange_})
                v->setTransform(AffineTransform::identity());
        }
        // The day's figures join the secondary views here, because this mode fades them too,
        // whereas compacting keeps them visible.
        auto moved = self->secondaryViews();
        for (const auto& v : std::initializer_list<std::shared_ptr<View>>{
                 self->todaysVolumeLabel_, self->todaysVolume_, self->todaysHighLabel_, self->todaysHigh_, self->todaysLowLabel_,
                 self->todaysLow_, self->lastUpdateLabel_, self->lastUpdate_})
            moved.push_back(v);
        for (const auto& v : moved) {
            // The same loop serves both directions: 44 down and transparent when entering,
            // identity and opaque when leaving.
            v->setTransform(m);
            v->setAlpha(alpha);
        }
        // The divider and the details take the same shift but keep their alpha.
        self->lineDividerView_->setTransform(m);
        if (auto details = self->detailsView()) details->setTransform(m);
    });
}
