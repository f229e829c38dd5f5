/*
 * Creates the alert cell's header from its layout file, fills it from an alert and passes star and
 * share taps to a weakly held delegate. headerView wires the outlets and button actions and then
 * applies fonts and colours. configureWithAlert sets the texts and places the labels from left to
 * right, while layoutSubviews anchors the buttons and the suggested label from the right edge.
 * Detail mode is a flag that hides the buttons and keeps later configuration from bringing the
 * suggested label back.
 */
#include "src/alerts/ui/Views/F2AlertCellHeaderView.h"

#include <stdexcept>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutFile.h"
#include "src/alerts/DataLayer/Alert.h"
#include "src/alerts/ui/Cells/F2ACAlertActionDelegate.h"
#include "src/alerts/ui/Cells/F2AlertCellFactory.h"
#include "src/alerts/ui/UI/F2ACUI.h"
#include "src/foundation/ui/kxlib/F2UtilsView.h"
#include "src/theme/F2Bundle/R2Ezo.h"
#include "src/theme/F2Bundle/R2EzoBundle.h"
#include "src/theme/GlobalUI/F2GlobalUIColor.h"

using namespace platform::ui;

std::shared_ptr<F2AlertCellHeaderView> F2AlertCellHeaderView::headerView() {
    // The class must be registered before the first load, or the layout could not build its root
    // as this type. The static initialiser runs once, however many headers are made.
    static const bool registered = [] {
        LayoutFile::registerViewClass("F2AlertCellHeaderView", [](const Rect& frame) { return std::make_shared<F2AlertCellHeaderView>(frame); });
        return true;
    }();
    (void)registered;
    auto layout = LayoutFile::load("F2AlertCellHeaderView");
    auto header = std::dynamic_pointer_cast<F2AlertCellHeaderView>(layout.rootView());
    if (!header) throw std::logic_error("F2AlertCellHeaderView: the layout's root is no header");
    // The members are weak pointers: the view tree owns the views, and the header does not keep a
    // removed one alive.
    header->m_timeLabel = std::dynamic_pointer_cast<Label>(layout.outlet("timeLabel"));
    header->m_dateLabel = std::dynamic_pointer_cast<Label>(layout.outlet("dateLabel"));
    header->m_typeLabel = std::dynamic_pointer_cast<Label>(layout.outlet("typeLabel"));
    header->m_suggestedBadge = std::dynamic_pointer_cast<ImageView>(layout.outlet("suggestedBadge"));
    header->m_starButton = std::dynamic_pointer_cast<Button>(layout.outlet("starButton"));
    header->m_shareButton = std::dynamic_pointer_cast<Button>(layout.outlet("shareButton"));
    header->m_suggestedLabel = std::dynamic_pointer_cast<Label>(layout.outlet("suggestedLabel"));
    header->m_buttonContainer = layout.outlet("buttonContainer");
    header->m_buttonBackgroundView = layout.outlet("buttonBackgroundView");
    // These views are used without null checks elsewhere, so a layout lacking one fails here at
    // creation. suggestedBadge and buttonContainer are not required and may be null.
    if (!header->timeLabel() || !header->dateLabel() || !header->typeLabel() || !header->starButton() || !header->shareButton() ||
        !header->suggestedLabel() || !header->buttonBackgroundView())
        throw std::logic_error("F2AlertCellHeaderView: the layout lacks its views");
    // The button stores the action and the header's tree holds the button, so a strong capture
    // would form a cycle and the header would never be freed.
    std::weak_ptr<F2AlertCellHeaderView> weak = header;
    header->starButton()->addAction(ControlEvents::TouchUpInside, [weak](Control&, const Event*) {
        if (auto self = weak.lock()) self->star();
    });
    header->shareButton()->addAction(ControlEvents::TouchUpInside, [weak](Control&, const Event*) {
        if (auto self = weak.lock()) self->share();
    });
    header->starButton()->setImage(Image::named("af_star_normal.png"), ControlState::Normal);
    header->starButton()->setImage(Image::named("af_star_pressed.png"), ControlState::Selected);
    if (const auto bundle = R2Ezo::bundle()) header->shareButton()->setImage(bundle->imageNamed("global_toolbar_btn_share.png"), ControlState::Normal);
    // Comes after the outlets are set, because it styles the labels through them.
    header->awakeFromNib();
    return header;
}

void F2AlertCellHeaderView::awakeFromNib() {
    setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    setBackgroundColor(Color::clear());
    const auto font = F2ACUI::alertHeaderFont();
    for (const auto& label : {timeLabel(), dateLabel(), typeLabel(), suggestedLabel()}) {
        if (label) label->setFont(font);
    }
    // Starts from the normal colours. The suggested label is coloured separately, as highlighting
    // does not touch it.
    setHighlightedColors(false);
    if (auto label = suggestedLabel()) label->setTextColor(F2ACUI::alertSuggestedColor());
}

void F2AlertCellHeaderView::setHighlightedColors(bool highlighted) {
    const auto black = F2GlobalUIColor::black();
    if (auto label = timeLabel()) label->setTextColor(highlighted ? black : F2ACUI::timestampColor());
    if (auto label = dateLabel()) label->setTextColor(highlighted ? black : F2ACUI::datestampColor());
    if (auto label = typeLabel()) label->setTextColor(highlighted ? black : F2ACUI::alertHeaderTextColor());
}

// Places views from right to left, each using the edge of the one before: star at the right inset,
// share against the star's left, suggested label one margin further left. Changing the order would
// use stale edges.
void F2AlertCellHeaderView::layoutSubviews() {
    View::layoutSubviews();
    const double w = bounds().size.width;
    F2Utils::setRight(buttonBackgroundView().get(), w - ACHorizontalSpacingRight);
    F2Utils::setRight(starButton().get(), w - ACHorizontalSpacingRight);
    F2Utils::setRight(shareButton().get(), F2Utils::left(starButton().get()));
    F2Utils::setRight(suggestedLabel().get(), F2Utils::left(shareButton().get()) - ACHorizontalMargin);
}

// Needs the header at its final width, since bounds() limits the label sizes and places the
// buttons. A null alert leaves the previous content untouched.
void F2AlertCellHeaderView::configureWithAlert(const DurirUzidido::DataLayer::Alert* alert) {
    if (!alert) return;
    setStarred(alert->IsStarred());
    const platform::Date date{static_cast<double>(alert->GetTime())};
    const double w = bounds().size.width;
    const auto time = timeLabel();
    const auto day = dateLabel();
    const auto type = typeLabel();
    time->setText(F2ACUI::timeStringFromDate(date));
    // The time label is sized before its right edge is used to place the next label.
    F2ACUI::fit(*time, w - ACHorizontalMarginDouble, 0);
    F2Utils::setLeft(time.get(), ACHorizontalMargin);
    if (F2AlertCellFactory::isDateInToday(date)) {
        // An alert of today shows no date, so the type label moves up directly behind the time.
        // For other days the date sits between them, and must be unhidden because an earlier alert
        // may have hidden it.
        day->setHidden(true);
        F2Utils::setLeft(type.get(), F2Utils::right(time.get()) + ACHorizontalSpacingMedium);
    } else {
        day->setText(F2ACUI::dateStringFromDate(date));
        day->setHidden(false);
        F2ACUI::fit(*day, w - ACHorizontalMarginDouble, 0);
        F2Utils::setLeft(day.get(), F2Utils::right(time.get()) + ACHorizontalSpacingMedium);
        F2Utils::setLeft(type.get(), F2Utils::right(day.get()) + ACHorizontalSpacingMedium);
    }
    switch (alert->GetAppId()) {
    case 0: type->setText(F2ACUI::localized("Market")); break;
    case 1: type->setText(F2ACUI::localized("News")); break;
    case 2: type->setText(F2ACUI::localized("Economic")); break;
    default: break;
    }
    // A personal alert is not a suggestion: IsPersonal() true gives setSuggested(false), which
    // hides the label.
    setSuggested(!alert->IsPersonal());
    // The type label is the vertical reference; the other two are aligned to its centre.
    F2Utils::setCenterY(day.get(), F2Utils::centerY(type.get()));
    F2Utils::setCenterY(time.get(), F2Utils::centerY(type.get()));
    F2Utils::setRight(starButton().get(), w - ACHorizontalSpacingRight);
    F2Utils::setRight(shareButton().get(), F2Utils::left(starButton().get()));
}

void F2AlertCellHeaderView::star() {
    const auto button = starButton();
    const auto owner = delegate();
    // The header passes itself so the delegate can tell which one was tapped. Without a delegate
    // the answer is false and the star ends up unselected.
    const bool starred = owner ? owner->toggleStar(shared_from_this()) : false;
    if (button) button->setSelected(starred);
}

void F2AlertCellHeaderView::share() {
    // Hands over the share button itself, not the header.
    if (auto owner = delegate()) owner->share(shareButton());
}

void F2AlertCellHeaderView::setStarred(bool starred) {
    if (auto button = starButton()) button->setSelected(starred);
}

void F2AlertCellHeaderView::setSuggested(bool suggested) {
    // Detail mode wins: configureWithAlert calls this for every alert it shows and would otherwise
    // unhide the label.
    if (m_inDetailView) return;
    if (auto label = suggestedLabel()) label->setHidden(!suggested);
}

void F2AlertCellHeaderView::setInDetailView(bool inDetailView) {
    m_inDetailView = inDetailView;
    // Leaving detail mode unhides the label whatever the alert, so configureWithAlert or
    // setSuggested has to follow to set it properly.
    if (auto label = suggestedLabel()) label->setHidden(inDetailView);
    if (auto button = starButton()) button->setHidden(inDetailView);
    if (auto button = shareButton()) button->setHidden(inDetailView);
}
