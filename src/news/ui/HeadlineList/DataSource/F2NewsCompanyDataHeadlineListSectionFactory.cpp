/*
 * Supplies the header view and header height for company sections and wires up what a tap on the
 * header does. View and height go through the same company lookup, so a section without a header
 * also takes no height. The tap block captures the lock status that the header was drawn with,
 * while the lock manager and the segue performer are looked up again at the tap.
 */
#include "src/news/ui/HeadlineList/DataSource/F2NewsCompanyDataHeadlineListSectionFactory.h"

#include "platform/app/Device.h"
#include "src/foundation/F2WeakList/AssociationAddition.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListModelProtocol.h"
#include "src/news/Model/NewsEntities/F2NewsCompanyData.h"
#include "src/news/ui/HeadlineList/DataSource/F2NewsCompanyDataModel.h"
#include "src/news/ui/Slots/F2NewsQuoteSegues.h"
#include "src/settings/Authentication/F2MarketDataLockManager.h"
#include "src/uihelpers/core/Utility/F2Parsekey.h"

namespace {
// Only the address of this constant matters: it identifies the delegate among the objects
// associated with a header.
const char kCompanyHeaderDelegateKey = 0;

// Gives null for a missing section, a section without a company and a company marked empty, so
// callers need a single null check.
std::shared_ptr<F2NewsCompanyData> companyFactoryCompany(const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>& section) {
    auto company = section ? F2NewsCompanyDataSectionModel::companyDataFromMetadata(section->metadata()) : nullptr;
    return company && !company->emptySection ? company : nullptr;
}
}  // namespace

std::shared_ptr<platform::ui::View> F2NewsCompanyDataHeadlineListSectionFactory::viewForSection(
    const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>& section, std::size_t index, platform::ui::TableView&) {
    auto company = companyFactoryCompany(section);
    return company ? createHeaderViewForCompanyData(company, index) : nullptr;
}

double F2NewsCompanyDataHeadlineListSectionFactory::heightOfViewForSection(
    const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>& section, std::size_t, platform::ui::TableView&) {
    return companyFactoryCompany(section) ? F2NewsCompanyDataHeader::height() : 0;
}

std::shared_ptr<F2NewsCompanyDataHeader> F2NewsCompanyDataHeadlineListSectionFactory::createHeaderViewForCompanyData(
    const std::shared_ptr<F2NewsCompanyData>& company, std::size_t) {
    auto lockManager = m_marketDataLockManager.lock();
    // A lock manager that is already gone counts as status 0, which leads a tap to the quote.
    const int status = lockManager ? lockManager->status() : 0;
    auto header = F2NewsCompanyDataHeader::create(company, status);
    auto delegate = std::make_shared<F2NewsCompanyDataHeaderBlockDelegate>();
    // The block holds the factory strongly, so a tap still works after the table has dropped it.
    // This needs a factory owned by a shared_ptr; the factory keeps no header, so no ownership
    // cycle arises.
    auto self = shared_from_this();
    delegate->block = [self, company, status] {
        if (status == 1) {
            if (auto manager = self->m_marketDataLockManager.lock()) manager->showMarketDataReclaim();
            return;
        }
        // Without a parsekey there is no quote to look up, and the tap does nothing.
        if (!company->parsekey) return;
        const bool pad = platform::Device::current().idiom() == platform::Device::Idiom::Pad;
        auto segue = F2NewsQuoteSegues::segueWithParsekey(company->parsekey->asString(), pad);
        // The performer is held weakly, so it may be gone by the time of the tap; then no segue
        // runs.
        auto performer = self->m_seguePerformer.lock();
        if (segue && performer) performer->performSegue(segue, true);
    };
    header->setDelegate(delegate);
    AssociationAddition::setAssociatedObject(*header, delegate, &kCompanyHeaderDelegateKey);
    return header;
}
