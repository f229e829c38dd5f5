/*
 * Draws an economic release as a headline above rows of captions and values, with the frames set
 * by hand. awakeFromNib must run first: it sets the fonts, the caption texts and the caption
 * heights that sizeWithAlert later adds up. configureWithAlert and sizeWithAlert both go through
 * bind, which replaces the wrapper the cell holds, and layoutSubviews fills the labels from that
 * wrapper. The height is added up in sizeWithAlert, apart from the frames in layoutSubviews, so a
 * change to the rows, spacing or headline of one needs its counterpart in the other.
 */
#include "src/alerts/ui/Cells/F2ECOCell.h"

#include <stdexcept>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutFile.h"
#include "src/alerts/DataLayer/Alert.h"
#include "src/alerts/DataLayer/Parsing/EcoTarvontfyMetadata.h"
#include "src/alerts/ui/UI/F2ACUI.h"
#include "src/alerts/ui/Views/F2AlertCellHeaderView.h"
#include "src/alerts/ui/Wrappers/F2ECOAlertWrapper.h"
#include "src/foundation/ui/kxlib/F2UtilsView.h"
#include "src/theme/GlobalUI/F2GlobalUIColor.h"
#include "src/theme/GlobalUI/F2GlobalUIFont.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"

using namespace platform::ui;
using F2Utils::bottom;
using F2Utils::height;
using F2Utils::right;
using F2Utils::top;

namespace {


// A missing part becomes an empty string but the separator stays: "US" and "CPI" give "US: CPI",
// and without a country the result is ": CPI". Layout and measuring share this function so that
// both work on the same words.
std::string headlineOf(const F2ECOAlertWrapper& wrapper) { return wrapper.country.value_or("") + ": " + wrapper.text().value_or(""); }

}  // namespace

std::shared_ptr<F2ECOCell> F2ECOCell::cell() { return loadCell<F2ECOCell>("F2ECOCell"); }

void F2ECOCell::takeOutlets(const LayoutFile& layout) {
    F2AlertCell::takeOutlets(layout);
    // Throws when an outlet is absent or is not a Label, so the rest of the class can use the
    // labels without null checks.
    const auto label = [&](const char* name) {
        auto found = std::dynamic_pointer_cast<Label>(layout.outlet(name));
        if (!found) throw std::logic_error(std::string("F2ECOCell: the layout lacks ") + name);
        return found;
    };
    topline = label("topline");
    observationPeriod = label("observationPeriod");
    obV = label("obV");
    prior = label("prior");
    pV = label("pV");
    survey = label("survey");
    surveyV = label("surveyV");
    averages = label("averages");
    revised = label("revised");
    rV = label("rV");
    surprise = label("surprise");
    surpriseV = label("surpriseV");
    stdDev = label("stdDev");
    // Unlike the labels, the picture may be missing: the cast then leaves null, and layoutSubviews
    // tests for it before hiding or showing the row.
    surpriseImage = std::dynamic_pointer_cast<ImageView>(layout.outlet("surpriseImage"));
    // These two collections drive the fonts and colours. topline and averages are in neither, so
    // they are styled one by one wherever the collections are.
    m_labels = {observationPeriod, prior, survey, revised, surprise};
    // The size of one standard deviation is a value too: outside the collections it would keep
    // the label's black on the dark cell, and stay black after the row's first highlight.
    m_values = {obV, pV, surveyV, rV, surpriseV, stdDev};
}

void F2ECOCell::awakeFromNib() {
    F2AlertCell::awakeFromNib();
    const double w = bounds().size.width;
    const auto captionFont = F2ACUI::font(F2GlobalUIFont::ah13(), 13);
    const auto valueFont = F2ACUI::font(F2GlobalUIFont::bpr12(), 12);
    for (const auto& caption : m_labels) {
        caption->setFont(captionFont);
        caption->setTextColor(F2GlobalUIColor::gray10());
    }
    for (const auto& value : m_values) {
        value->setFont(valueFont);
        value->setTextColor(UIColorF2Theme::F2white());
    }
    stdDev->setFont(valueFont);
    averages->setTextColor(F2GlobalUIColor::gray10());
    // The survey's averages continue its value on the same line, in the value's face.
    averages->setFont(valueFont);
    topline->setFont(F2ACUI::font(F2GlobalUIFont::ah15(), 15));
    setHighlightedColors(false);
    observationPeriod->setText(F2ACUI::localized("Period"));
    prior->setText(F2ACUI::localized("Prior"));
    survey->setText(F2ACUI::localized("Survey"));
    revised->setText(F2ACUI::localized("Revised"));
    surprise->setText(F2ACUI::localized("Surprise"));
    stdDev->setText(F2ACUI::localized("Std Dev"));
    // The text is there only to give the fit something to measure, so that topline has a height
    // for the first frames below. It is cleared again once the fit is done.
    topline->setText("SIZING TEXT");
    F2ACUI::fit(*topline, w - ACHorizontalMarginDouble, 3 * topline->font().size);
    F2Utils::setWidth(topline.get(), w - ACHorizontalMarginDouble);
    topline->setText("");
    for (const auto& caption : {observationPeriod, prior, survey, revised, surprise, stdDev}) F2ACUI::fit(*caption, w - ACHorizontalMarginDouble, 0);
    const std::vector<std::pair<LabelRef, LabelRef>> rows{{obV, observationPeriod}, {pV, prior}, {surveyV, survey}, {rV, revised}, {surpriseV, surprise}};
    // Each value first takes its caption's size. The widths are replaced just below, so what lasts
    // from this step is the height, which the bottom-aligned rows rely on.
    for (const auto& [value, caption] : rows) F2Utils::setSize(value.get(), F2Utils::size(caption.get()));
    F2Utils::setWidth(obV.get(), w - F2Utils::width(observationPeriod.get()) - ACHorizontalSpacing - ACHorizontalMargin);
    F2Utils::setLeft(obV.get(), ACHorizontalSpacing);
    for (const auto& value : {pV, surveyV, rV}) {
        F2Utils::setWidth(value.get(), ACHorizontalSpacing);
        F2Utils::setLeft(value.get(), ACHorizontalSpacing);
    }
    F2Utils::setWidth(surpriseV.get(), ACHorizontalSpacing);
    F2Utils::setLeft(surpriseV.get(), right(surprise.get()) + ACHorizontalSpacingThin);
    // Each row hangs from the bottom of the one above it, so these calls must run from the top row
    // down.
    F2Utils::setTop(observationPeriod.get(), bottom(topline.get()) + ACVerticalMargin);
    F2Utils::setTop(obV.get(), top(observationPeriod.get()));
    F2Utils::setTop(prior.get(), bottom(observationPeriod.get()) + ACVerticalMarginNarrow);
    F2Utils::setBottom(pV.get(), bottom(prior.get()));
    F2Utils::setTop(survey.get(), bottom(prior.get()) + ACVerticalMarginNarrow);
    F2Utils::setTop(surveyV.get(), bottom(prior.get()) + ACVerticalMarginNarrow);
    F2Utils::setTop(revised.get(), bottom(survey.get()) + ACVerticalMarginNarrow);
    F2Utils::setTop(rV.get(), bottom(survey.get()) + ACVerticalMarginNarrow);
    F2Utils::setTop(surprise.get(), bottom(revised.get()) + ACVerticalMarginNarrow);
    F2Utils::setBottom(surpriseV.get(), bottom(surprise.get()));
    F2Utils::setBottom(stdDev.get(), bottom(surprise.get()));
    F2Utils::setTop(stdDev.get(), bottom(revised.get()) + ACVerticalMarginNarrow);
    // A cell without a header view still reserves the header's standard height.
    const double headerHeight = headerView() ? headerView()->frame().size.height : F2AlertCellHeaderView::kHeight;
    F2Utils::setSize(this, {w, headerHeight + height(topline.get()) + ACVerticalMargin + height(observationPeriod.get()) + ACVerticalMarginNarrow +
                                   height(prior.get()) + ACVerticalMarginNarrow + height(survey.get()) + ACVerticalMarginNarrow +
                                   height(revised.get())});
}

void F2ECOCell::createAlert() { setAlert(F2ECOAlertWrapper::create()); }

// Gives null when the cell has no alert yet or holds another kind of wrapper. layoutSubviews
// checks for that, while bind and sizeWithAlert use the result directly because createAlert has
// just run.
std::shared_ptr<F2ECOAlertWrapper> F2ECOCell::safeAlert() const { return std::dynamic_pointer_cast<F2ECOAlertWrapper>(alert()); }

// Builds a new wrapper each time, so no field of an earlier alert is left when the cell is reused.
// With a null alert the metadata keeps its initial state, nothing is stored, and updateFields gets
// the null pointer together with that metadata.
void F2ECOCell::bind(const Alert* alert) {
    ACECOMeta::EcoTarvontfyMetadata metadata;
    if (alert) alert->ParseMetadata(metadata);
    createAlert();
    const auto wrapper = safeAlert();
    if (alert) wrapper->storeAlert(*alert);
    wrapper->updateFields(alert, &metadata);
}

void F2ECOCell::configureWithAlert(const Alert* alert) {
    bind(alert);
    // Laying out directly fills the labels before this call returns, without waiting for a later
    // layout pass.
    layoutSubviews();
}

void F2ECOCell::layoutSubviews() {
    F2AlertCell::layoutSubviews();
    const auto wrapper = safeAlert();
    if (!wrapper) return;
    if (const auto& header = headerView()) header->configureWithAlert(wrapper->alert());
    const double w = bounds().size.width;
    const bool withSurprise = wrapper->subscriptionType == 4 && wrapper->surprise.has_value();
    std::string headline = headlineOf(*wrapper);
    // The three blanks indent the headline under the same condition that shows surpriseImage
    // further down.
    if (withSurprise) headline = "   " + headline;
    topline->setText(headline);
    // The limit is eleven times the font size, so 165 at size 15. sizeWithAlert measures with the
    // same width and limit, and the two must stay equal for the cell's height to match its
    // headline.
    F2ACUI::fit(*topline, w - ACHorizontalMarginDouble, 11 * topline->font().size);
    F2Utils::setWidth(topline.get(), w - ACHorizontalMarginDouble);
    obV->setText(wrapper->observationPeriod.value_or(""));
    pV->setText(wrapper->prior.value_or(""));
    rV->setText(wrapper->revised.value_or(""));
    surveyV->setText(wrapper->survey.value_or(""));
    // surveyV has to be fitted before averages is placed, because averages starts at its right
    // edge.
    F2ACUI::fit(*surveyV, w - ACHorizontalMarginDouble - F2Utils::width(survey.get()), 0);
    F2Utils::setLeft(averages.get(), right(surveyV.get()));
    // A mean of 0.2, a high of 0.4 and a low of 0.1 read " (M:0.2, H:0.4, L:0.1)". Missing figures
    // leave their places empty, and the leading blank separates the text from the survey value.
    averages->setText(" (M:" + wrapper->surveyMean.value_or("") + ", H:" + wrapper->surveyHigh.value_or("") + ", L:" +
                      wrapper->surveyLow.value_or("") + ")");
    F2ACUI::fit(*averages, w - ACHorizontalMarginDouble - F2Utils::width(survey.get()), 0);
    F2Utils::setHeight(averages.get(), height(surveyV.get()));
    // "--" as the survey value means there are no averages worth showing beside it. The test reads
    // the label, so it must follow the setText above.
    averages->setHidden(surveyV->text() == "--");
    if (withSurprise) {
        // A surprise of "1.5" reads "1.5 Std Devs ", and the trailing blank keeps it apart from
        // stdDev, which begins right at its edge. Without a surprise the old texts stay in the
        // labels, but the whole row is hidden below.
        surpriseV->setText(*wrapper->surprise + " Std Devs ");
        stdDev->setText("(1 Std Dev = " + wrapper->surveyStdDeviation.value_or("") + ")");
    }
    const std::vector<std::shared_ptr<View>> row5{surprise, surpriseV, surpriseImage, stdDev};
    for (const auto& view : row5) {
        if (view) view->setHidden(!withSurprise);
    }
    F2ACUI::fit(*surpriseV, w - ACHorizontalMarginDouble, 0);
    // The headline may take several lines, so the rows are stacked again from its new bottom.
    // Values align with their captions by the bottom edge, as the two fonts differ in size.
    F2Utils::setTop(observationPeriod.get(), bottom(topline.get()) + ACVerticalMargin);
    F2Utils::setTop(obV.get(), top(observationPeriod.get()));
    F2Utils::setTop(prior.get(), bottom(observationPeriod.get()) + ACVerticalMarginNarrow);
    F2Utils::setBottom(pV.get(), bottom(prior.get()));
    F2Utils::setTop(survey.get(), bottom(prior.get()) + ACVerticalMarginNarrow);
    F2Utils::setBottom(surveyV.get(), bottom(survey.get()));
    F2Utils::setBottom(averages.get(), bottom(surveyV.get()));
    F2Utils::setTop(revised.get(), bottom(survey.get()) + ACVerticalMarginNarrow);
    F2Utils::setBottom(rV.get(), bottom(revised.get()));
    F2Utils::setLeft(revised.get(), F2Utils::left(survey.get()));
    F2Utils::setLeft(rV.get(), F2Utils::left(surveyV.get()));
    F2Utils::setLeft(surpriseV.get(), F2Utils::left(surveyV.get()));
    F2Utils::setLeft(stdDev.get(), right(surpriseV.get()));
    // stdDev gets what is left of the line after surpriseV: if the text area ends at 300 and
    // surpriseV at 210, it is 90 wide. surpriseV must therefore be fitted and moved first.
    F2Utils::setWidth(stdDev.get(), w - ACHorizontalMarginDouble - right(surpriseV.get()));
    F2Utils::setTop(surprise.get(), bottom(revised.get()) + ACVerticalMarginNarrow);
    F2Utils::setBottom(surpriseV.get(), bottom(surprise.get()));
    F2Utils::setBottom(stdDev.get(), bottom(surprise.get()));
    placeDivider();
}

// Measures without touching the labels' texts, but bind makes this alert the cell's own, so a
// later layoutSubviews shows it. The row heights come from the captions as awakeFromNib fitted
// them; only the headline is measured anew.
Size F2ECOCell::sizeWithAlert(const Alert* alert) {
    bind(alert);
    const auto wrapper = safeAlert();
    const double w = bounds().size.width;
    std::string headline = headlineOf(*wrapper);
    if (wrapper->surprise) headline = "   " + headline;
    const auto& font = topline->font();
    const auto p = [](double value) { return F2ACUI::pixelCeil(value); };
    const double t = p(F2ACUI::measure(headline, font, w - ACHorizontalMarginDouble, 11 * font.size).height);
    const double extra = wrapper->subscriptionType == 4 ? height(surprise.get()) + ACVerticalMarginNarrow : 0;
    const double total = t + ACVerticalMargin + p(height(observationPeriod.get())) + ACVerticalMarginNarrow + p(height(prior.get())) +
                         ACVerticalMarginNarrow + p(height(survey.get())) + ACVerticalMarginNarrow + p(height(revised.get())) +
                         ACVerticalMarginNarrow + extra + ACFooterSpacing + kHeaderAllowance;
    // Passing through float cuts the height to single precision: 100.1 comes back as about
    // 100.099998.
    return {w, static_cast<double>(static_cast<float>(total))};
}

void F2ECOCell::setHighlightedColors(bool highlighted) {
    const auto black = F2GlobalUIColor::black();
    const auto gray = F2GlobalUIColor::gray10();
    // surprise is one of these captions too and turns gray here, so its red must be set after this
    // loop.
    for (const auto& caption : m_labels) caption->setTextColor(highlighted ? black : gray);
    for (const auto& value : m_values) value->setTextColor(highlighted ? black : UIColorF2Theme::F2white());
    // The averages stay gray in both states.
    averages->setTextColor(gray);
    topline->setTextColor(highlighted ? black : UIColorF2Theme::F2white());
    surprise->setTextColor(highlighted ? black : F2GlobalUIColor::red1());
    if (highlighted) {
        surpriseV->setTextColor(black);
        stdDev->setTextColor(black);
    }
}
