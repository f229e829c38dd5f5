/*
 * Puts company headers above the sections of a news grid and turns a tap on one into a segue to
 * that company's quote. The view and the height both depend on shownCompany, so a section without
 * a company to show gets neither header nor space. Registration has to precede the first request
 * for a view, which dequeues by the same kind and identifier. The factory makes itself the
 * header's delegate, which is how taps come back here.
 */
#include "src/news/ui/Widgets/ViewFactories/F2NewsGridCompanySectionViewFactory.h"

#include "platform/ui/CollectionView.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListModelProtocol.h"
#include "src/news/Model/NewsEntities/F2NewsCompanyData.h"
#include "src/news/ui/HeadlineList/F2NewsHeadlineListTableControllerProtocol.h"
#include "src/news/ui/Slots/F2NewsQuoteSegues.h"
#include "src/settings/Authentication/F2MarketDataLockManager.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/uihelpers/core/Utility/F2Parsekey.h"

void F2NewsGridCompanySectionViewFactory::registerReusableViewsInCollectionView(platform::ui::CollectionView& collectionView) {
    collectionView.registerSupplementaryViewClass(platform::ui::CollectionView::kElementKindSectionHeader, kReuseIdentifier,
                                                  [](const std::string&) {
                                                      return F2CollectionViewSectionHeader::make<F2NewsCompanyDataCollectionViewHeader>(
                                                          platform::ui::Rect(0, 0, 320, kTypicalSectionHeight));
                                                  });
}

// The single place that decides whether a section has a header. It gives null for a missing
// section, missing metadata or a company marked empty; changing the rule here changes view and
// height together.
std::shared_ptr<F2NewsCompanyData> F2NewsGridCompanySectionViewFactory::shownCompany(std::size_t section,
                                                                                   const F2NewsHeadlineListModelProtocol& model) const {
    auto sectionModel = model.newsSectionForSection(section);
    auto company = sectionModel ? companyDataFromMetadata(sectionModel->metadata()) : nullptr;
    return company && !company->emptySection ? company : nullptr;
}

std::shared_ptr<platform::ui::CollectionReusableView> F2NewsGridCompanySectionViewFactory::viewForSectionAtIndex(
    std::size_t section, const F2NewsHeadlineListModelProtocol& model, platform::ui::CollectionView& collectionView,
    const platform::ui::IndexPath& indexPath) {
    auto company = shownCompany(section, model);
    if (!company) return nullptr;
    auto header = std::dynamic_pointer_cast<F2NewsCompanyDataCollectionViewHeader>(collectionView.dequeueReusableSupplementaryView(
        platform::ui::CollectionView::kElementKindSectionHeader, kReuseIdentifier, indexPath));
    if (!header) return nullptr;
    // Set on each dequeue, as a reused header may come from earlier use. The pointer is weak, so
    // the factory must be owned by a shared_ptr or taps would find no delegate.
    header->setDelegate(weak_from_this());
    updateHeader(*header, company);
    return header;
}

double F2NewsGridCompanySectionViewFactory::heightOfViewForSectionAtIndex(std::size_t section, const F2NewsHeadlineListModelProtocol& model) {
    // A section with a shown company takes 44 points, any other 0.
    return shownCompany(section, model) ? kTypicalSectionHeight : 0;
}

void F2NewsGridCompanySectionViewFactory::updateHeader(F2NewsCompanyDataCollectionViewHeader& header,
                                                       const std::shared_ptr<F2NewsCompanyData>& companyData) {
    // Without a lock manager the status passed is 0. It is read once per call, so a later change
    // reaches the header only through another update.
    header.updateWithCompanyData(companyData, marketDataLockManager_ ? marketDataLockManager_->status() : 0);
}

void F2NewsGridCompanySectionViewFactory::newsCompanyDataCollectionViewHeaderDidTapHeader(F2NewsCompanyDataCollectionViewHeader& header) {
    auto company = header.companyData();
    auto performer = seguePerformer();
    // A tap is ignored when the header has no company yet, the company has no key, or the
    // performer has gone.
    if (!company || !company->parsekey || !performer) return;
    // The segue maker may give null, in which case nothing is performed.
    if (auto segue = F2NewsQuoteSegues::segueWithParsekey(company->parsekey->asString(), false)) performer->performSegue(segue, true);
}
