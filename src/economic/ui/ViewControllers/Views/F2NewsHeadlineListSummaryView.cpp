/*
 * Shows a header and a table of headlines, and works out the height the panel needs from what is
 * on display. The spinner state is kept in a flag that the two overrides set, and the measuring
 * reads it together with the error overlay and the table's content size.
 */
#include "src/economic/ui/ViewControllers/Views/F2NewsHeadlineListSummaryView.h"

#include <algorithm>

#include "src/tables/F2TableView/F2TableView.h"
#include "src/theme/Components/F2ModalLoadingView.h"

using namespace platform::ui;

std::shared_ptr<F2NewsHeadlineListSummaryView> F2NewsHeadlineListSummaryView::create(const Rect& frame) {
    auto view = std::make_shared<F2NewsHeadlineListSummaryView>(frame);
    view->setUpLoadingErrorView();
    view->setLoadingText(kLoadingText);
    view->tableView_ = F2TableView::create(Rect{});
    view->contentView()->addSubview(view->tableView_);
    // The header takes the view as its delegate through a shared pointer, so this has to happen
    // after the view is constructed.
    view->seeMoreHeader_ = F2SeeMoreTableSectionHeader::headerWithTitle(kTitle, view, 0);
    view->addSubview(view->seeMoreHeader_);
    return view;
}

void F2NewsHeadlineListSummaryView::showLoadingSpinner() {
    F2LoadingErrorView::showLoadingSpinner();
    isSpinnerVisible_ = true;
}

void F2NewsHeadlineListSummaryView::hideLoadingSpinner() {
    F2LoadingErrorView::hideLoadingSpinner();
    // The flag drops at once, even though the overlay fades out, so a measurement made right after
    // this call already gives the list's height.
    isSpinnerVisible_ = false;
}

void F2NewsHeadlineListSummaryView::didTapSeeMoreButtonInSectionHeaderView(F2SeeMoreTableSectionHeader&) {
    if (didTapSeeMoreBlock_) didTapSeeMoreBlock_();
}

void F2NewsHeadlineListSummaryView::layoutSubviews() {
    F2LoadingErrorView::layoutSubviews();
    const double w = bounds().size.width;
    const double header = F2SeeMoreTableSectionHeader::height();
    seeMoreHeader_->setFrame(Rect{0, 0, w, header});
    contentView()->setFrame(Rect{0, header, w, bounds().size.height - header});
    tableView_->setFrame(contentView()->bounds());
}

Size F2NewsHeadlineListSummaryView::sizeThatFits(Size size) const {
    // The spinner is checked first and wins over an error that is still showing.
    if (isSpinnerVisible_) return Size{size.width, kLoadingHeight};
    const double height = tableView_->contentSize().height + F2SeeMoreTableSectionHeader::height();
    // The error's box sits in the middle of the list's place: over a short list (none, when the
    // first load fails) it needs the room the spinner had, or it would lie over the header.
    if (errorView() && errorView()->active()) return Size{size.width, std::max(height, kLoadingHeight)};
    return Size{size.width, height};
}
