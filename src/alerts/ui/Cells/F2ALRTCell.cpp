/*
 * Binds a market alert to a cell loaded from its layout and works out the row height such an alert
 * needs. configureWithAlert parses the metadata, fills a fresh wrapper and calls layoutSubviews,
 * which reads from that wrapper, so a later layout pass needs no alert passed in. sizeWithAlert
 * measures straight from the alert and leaves the wrapper alone. Its sum of heights mirrors the
 * stacking in layoutSubviews, so a change to one needs the same change in the other.
 */
#include "src/alerts/ui/Cells/F2ALRTCell.h"

#include <cmath>
#include <stdexcept>

#include "platform/ui/Label.h"
#include "platform/ui/LayoutFile.h"
#include "src/alerts/DataLayer/Alert.h"
#include "src/alerts/DataLayer/Parsing/AlrtMetadata.h"
#include "src/alerts/ui/UI/F2ACUI.h"
#include "src/alerts/ui/Views/F2AlertCellHeaderView.h"
#include "src/alerts/ui/Views/F2SentimentLabel.h"
#include "src/alerts/ui/Wrappers/F2ALRTAlertWrapper.h"
#include "src/foundation/ui/kxlib/F2UtilsView.h"
#include "src/theme/Categories/UILabelF2Utils.h"
#include "src/theme/GlobalUI/F2GlobalUIColor.h"
#include "src/theme/GlobalUI/F2GlobalUIFont.h"

using namespace platform::ui;

namespace {

// Has to run before the layout is loaded, since takeOutlets accepts "mainText" only as an
// F2SentimentLabel. The static initializer registers the class once, however many cells are made.
void registerSentimentLabel() {
    static const bool registered = [] {
        LayoutFile::registerViewClass("F2SentimentLabel", [](const Rect& frame) { return F2SentimentLabel::create(frame); });
        return true;
    }();
    (void)registered;
}


}  // namespace

std::shared_ptr<F2ALRTCell> F2ALRTCell::cell() {
    registerSentimentLabel();
    return loadCell<F2ALRTCell>("F2ALRTCell");
}

void F2ALRTCell::takeOutlets(const LayoutFile& layout) {
    F2AlertCell::takeOutlets(layout);
    m_security = std::dynamic_pointer_cast<Label>(layout.outlet("security"));
    m_tickerName = std::dynamic_pointer_cast<Label>(layout.outlet("tickerName"));
    m_mainText = std::dynamic_pointer_cast<F2SentimentLabel>(layout.outlet("mainText"));
    m_note = std::dynamic_pointer_cast<Label>(layout.outlet("note"));
    // An outlet that is missing or of another class is null after the cast. The other methods use
    // the four labels unchecked, so loading stops here instead.
    if (!security() || !tickerName() || !mainText() || !note()) throw std::logic_error("F2ALRTCell: the layout lacks its labels");
}

void F2ALRTCell::awakeFromNib() {
    F2AlertCell::awakeFromNib();
    const double w = bounds().size.width;
    security()->setFont(F2ACUI::font(F2GlobalUIFont::ah15(), 15));
    tickerName()->setFont(F2ACUI::font(F2GlobalUIFont::am12(), 12));
    note()->setFont(F2ACUI::font(F2GlobalUIFont::ah11(), 11));
    // The ticker keeps the height of one line of its font; the height measure relies on it.
    security()->setText("SIZING TEXT");
    F2ACUI::fit(*security(), w - ACHorizontalMarginDouble, 0);
    security()->setText("");
    F2Utils::setTop(security().get(), 0);
    F2Utils::setLeft(mainText().get(), 0);
    setHighlightedColors(false);
}

void F2ALRTCell::createAlert() { setAlert(F2ALRTAlertWrapper::create()); }

std::shared_ptr<F2ALRTAlertWrapper> F2ALRTCell::safeAlert() const { return std::dynamic_pointer_cast<F2ALRTAlertWrapper>(alert()); }

// Each binding makes a new wrapper, so a reused cell keeps no field of the alert it showed before.
// With a null alert the metadata stays as constructed and nothing is stored.
void F2ALRTCell::configureWithAlert(const Alert* alert) {
    ACALRTMeta::AlrtMetadata metadata;
    if (alert) alert->ParseMetadata(metadata);
    createAlert();
    const auto wrapper = safeAlert();
    if (alert) wrapper->storeAlert(*alert);
    wrapper->updateFields(alert, &metadata);
    layoutSubviews();
}

void F2ALRTCell::layoutSubviews() {
    F2AlertCell::layoutSubviews();
    const auto wrapper = safeAlert();
    // A cell that only measures has no wrapper. Leaving here keeps its ticker at the one-line
    // height from awakeFromNib, which sizeWithAlert adds to the row.
    if (!wrapper) return;
    if (const auto& header = headerView()) header->configureWithAlert(wrapper->alert());
    const double w = bounds().size.width;
    const double textWidth = w - ACHorizontalMarginDouble;
    auto ticker = security();
    auto name = tickerName();
    auto text = mainText();
    auto noteLabel = note();
    ticker->setText(F2ACUI::trimmed(wrapper->briefTicker.value_or("")));
    F2ACUI::fit(*ticker, textWidth, 0);
    const bool noTicker = !wrapper->briefTicker || wrapper->briefTicker->empty();
    name->setText(F2ACUI::trimmed(wrapper->securityName.value_or("")));
    // A security known by its name alone still has its line: the empty ticker keeps one line's
    // height so the name stands on it (not over the header) and the text goes below, in the
    // room the row's height already counts for that line.
    const bool nameOnly = noTicker && !name->text().empty();
    if (nameOnly) F2Utils::setHeight(ticker.get(), std::ceil(F2ACUI::measure("SIZING TEXT", ticker->font(), textWidth, 0).height));
    // The name gets what the ticker leaves of the line: with a text width of 300 and a ticker 60
    // wide, 240 less ACHorizontalSpacingTiny.
    F2ACUI::fit(*name, textWidth - F2Utils::width(ticker.get()) - ACHorizontalSpacingTiny, 0);
    text->setSentiment(wrapper->sentiment);
    text->setText(wrapper->text().value_or(""));
    // The cap is 45 points for a font of size 15. sizeWithAlert measures with the same width and
    // cap, so the row has room for what is shown.
    F2ACUI::fit(*text, textWidth, 3 * text->font().size);
    F2Utils::setWidth(text.get(), textWidth);
    noteLabel->setText(wrapper->note.value_or(""));
    F2ACUI::fit(*noteLabel, textWidth, bounds().size.height);
    F2Utils::setWidth(noteLabel.get(), F2Utils::width(noteLabel.get()) + ACHorizontalMarginDouble);
    // Placing comes after all the fitting because each position depends on a neighbour's final
    // size: the name on the ticker's right edge, the text on the ticker's bottom, the note on the
    // text's bottom.
    F2Utils::setLeft(name.get(), F2Utils::right(ticker.get()) + ACHorizontalSpacingTiny);
    UILabelF2Utils::setBaseline(*name, UILabelF2Utils::baseline(*ticker) + 1);
    // With neither ticker nor name the text moves up to the narrow margin; with either it starts
    // that far below the ticker's line.
    F2Utils::setTop(text.get(), noTicker && !nameOnly ? ACVerticalMarginNarrow : F2Utils::bottom(ticker.get()) + ACVerticalMarginNarrow);
    F2Utils::setTop(noteLabel.get(), F2Utils::bottom(text.get()) + ACVerticalMargin);
    placeDivider();
}

Size F2ALRTCell::sizeWithAlert(const Alert* alert) {
    ACALRTMeta::AlrtMetadata metadata;
    if (alert) alert->ParseMetadata(metadata);
    const double w = bounds().size.width;
    const double textWidth = w - ACHorizontalMarginDouble;
    const std::string text = alert ? alert->GetText() : std::string();
    std::optional<std::string> noteText;
    // An empty note counts as none, so it adds neither height nor the margin above it.
    if (!metadata.getNote().isNull() && !metadata.getNote().get().empty()) noteText = metadata.getNote().get();
    const auto& textFont = mainText()->font();
    const double main = F2ACUI::measure(text, textFont, textWidth, 3 * textFont.size).height;
    const double noteHeight = noteText ? F2ACUI::measure(*noteText, note()->font(), textWidth, 0).height : 0;
    const double headerHeight = headerView() ? headerView()->frame().size.height : F2AlertCellHeaderView::kHeight;
    // Each part is rounded up by itself before adding. A header of 20, a ticker of 18 and a text
    // of 36 give 74 plus the narrow margin and the footer spacing; a note of 14 adds 14 and
    // ACVerticalMargin.
    const double height = F2ACUI::pixelCeil(headerHeight) + F2ACUI::pixelCeil(F2Utils::height(security().get())) + ACVerticalMarginNarrow +
                          F2ACUI::pixelCeil(main) + (noteText ? ACVerticalMargin : 0) + F2ACUI::pixelCeil(noteHeight) + ACFooterSpacing;
    return {w, static_cast<double>(static_cast<float>(height))};
}

void F2ALRTCell::setHighlightedColors(bool highlighted) {
    const auto black = F2GlobalUIColor::black();
    security()->setTextColor(highlighted ? black : F2GlobalUIColor::white());
    tickerName()->setTextColor(highlighted ? black : F2GlobalUIColor::white());
    note()->setTextColor(highlighted ? black : F2ACUI::bottomLineColor());
    if (highlighted) {
        mainText()->setTextColor(black);
    } else if (const auto wrapper = safeAlert()) {
        mainText()->setSentiment(wrapper->sentiment);
    }
}
