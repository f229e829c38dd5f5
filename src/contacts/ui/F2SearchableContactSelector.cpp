/*
 * Holds what the sources of a contact search have in common: the searching flag, the presence map,
 * photo loading and the way news reaches the owner. A source derived from it raises the flag
 * through search and lowers it through didFinishSearching. Photos and presence arrive later by
 * callback, are stored first and then reported through didUpdateResults. Both kinds of news go
 * through toOwnerOnMain, so the owner is called on the main thread alone.
 */
#include "src/contacts/ui/F2SearchableContactSelector.h"

#include "platform/dispatch/Queue.h"
#include "platform/foundation/Thread.h"
#include "platform/ui/Image.h"
#include "platform/ui/TableView.h"
#include "src/people/API/F2PeoplePresenceService.h"
#include "src/contacts/ui/F2ContactCellView.h"
#include "src/contacts/ui/F2SearchableContactSelectorDelegate.h"
#include "src/shell/User/F2UserContext.h"
#include "src/theme/Components/F2ImageCache.h"
#include "src/transport/Communication/Requests/PEOPLE/PeoplePhotoRequest.h"
#include "src/transport/Communication/Responses/PEOPLE/PeoplePhotoResponse.h"
#include "src/transport/appframe/CocoaTransactionCallback.h"
#include "src/transport/appframe/CocoaTransactionResult.h"
#include "src/transport/appframe/TransactionManager.h"
#include "src/transport/appframe/TransactionManagerFactory.h"
#include "src/transport/appframe/TransactionResult.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerRequest.h"

F2SearchableContactSelector::F2SearchableContactSelector(std::weak_ptr<F2UserContext> userContext)
    : m_userContext(std::move(userContext)),
      m_cellClass([](platform::ui::TableView& table) { return F2ContactCellView::reuseOrCreateContactCell(table); }) {}

// Presence updates and photo answers can both be pending when the selector goes, so it withdraws
// from each. The user context is held weakly and may already be gone, in which case there is
// nothing to unsubscribe from.
F2SearchableContactSelector::~F2SearchableContactSelector() {
    if (const auto context = m_userContext.lock())
        if (const auto& presence = context->peoplePresenceService()) presence->unsubscribe(this);
    if (m_photoCallback) m_photoCallback->deRegisterTarget();
}

void F2SearchableContactSelector::search(const std::string&) { m_isSearching = true; }

std::shared_ptr<platform::ui::TableViewCell> F2SearchableContactSelector::cellForRow(platform::ui::TableView&,
                                                                                    const platform::ui::IndexPath&) {
    return nullptr;
}

// No value is not the same as an empty list: this class holds no results and so has no ids to
// report.
std::optional<F2SearchableContactSelector::UuidList> F2SearchableContactSelector::deDup(platform::ui::TableView&,
                                                                                        const UuidList&) {
    return std::nullopt;
}

void F2SearchableContactSelector::stopMonitoring() {
    if (const auto context = m_userContext.lock())
        if (const auto& presence = context->peoplePresenceService()) presence->unsubscribe(this);
}

void F2SearchableContactSelector::setCellClass(CellClass cellClass) {
    // An empty function is refused and the present one kept, because makeCell calls it unchecked
    // and calling an empty std::function throws.
    if (!cellClass) return;
    m_cellClass = std::move(cellClass);
    m_baseCellClass = false;
}

std::shared_ptr<F2ContactCellView> F2SearchableContactSelector::makeCell(platform::ui::TableView& table) const {
    return m_cellClass(table);
}

// Runs the call at once on the main thread and queues it from any other. On the main thread the
// owner has therefore already reacted when this returns, which didFindPeople in the derived
// selector relies on for its order of steps.
void F2SearchableContactSelector::toOwnerOnMain(
    std::function<void(F2SearchableContactSelectorDelegate&, F2SearchableContactSelector&)> call) {
    // The weak pointer lets a queued call lapse if the selector has gone. The owner is looked up
    // when the call runs, so a delegate changed in the meantime is the one that hears.
    auto run = [weak = weak_from_this(), call = std::move(call)] {
        const auto self = weak.lock();
        if (!self) return;
        if (const auto owner = self->delegate()) call(*owner, *self);
    };
    if (platform::isMainThread()) run();
    else platform::dispatch::Queue::main()->async(std::move(run));
}

void F2SearchableContactSelector::didUpdateResults() {
    toOwnerOnMain([](F2SearchableContactSelectorDelegate& owner, F2SearchableContactSelector& self) {
        owner.contactSelectorDidUpdateResults(self);
    });
}

void F2SearchableContactSelector::didFinishSearching() {
    // Lowered before the owner is told, so that an owner asking during the call finds the search
    // ended.
    m_isSearching = false;
    toOwnerOnMain([](F2SearchableContactSelectorDelegate& owner, F2SearchableContactSelector& self) {
        owner.contactSelectorDidFinishSearching(self);
    });
}

// Looks in the cache alone and starts no request; fetchPhoto is the one that asks the server. Id 0
// means that there is no photo.
std::shared_ptr<platform::ui::Image> F2SearchableContactSelector::getPhotoIfAvailable(std::uint32_t photoId) {
    if (photoId == 0) return nullptr;
    return F2ImageCache::sharedCache()->findCachedContactsImage(photoId);
}

void F2SearchableContactSelector::fetchPhoto(std::uint32_t photoId, std::uint32_t uuid) {
    if (photoId == 0) return;
    // One callback serves all photo requests. It is made on first use because it needs a shared
    // pointer to this object, which a constructor cannot supply.
    if (!m_photoCallback)
        m_photoCallback = CocoaTransactionCallback::create(shared_from_this(), &F2SearchableContactSelector::photoResponse, true);
    // Without a transaction manager the request is silently left out, and no answer follows.
    if (const auto manager = TransactionManagerFactory::getFactory()->findInstance(TransactionServerRequest::TYPE_NAME))
        manager->startTransaction(PeoplePhotoRequest::create(photoId, static_cast<std::int32_t>(uuid)), m_photoCallback, true,
                                  true, false, true, 3000);
}

// As the callback is shared, the photo id is read from the request that comes with the answer. An
// error, a wrong type or an empty image ends the call without telling the owner.
void F2SearchableContactSelector::photoResponse(const std::shared_ptr<CocoaTransactionResult>& cocoaResult) {
    const auto result = cocoaResult ? cocoaResult->getTransactionResult() : nullptr;
    if (!result || result->getErrorCode() != 0) return;
    const auto request = std::dynamic_pointer_cast<PeoplePhotoRequest>(result->getRequest());
    const auto reply = std::dynamic_pointer_cast<PeoplePhotoResponse>(result->getResponse());
    if (!request || !reply || !reply->image() || reply->image()->empty()) return;
    // Directory photos come as PNG, JPEG or GIF; bytes that are no picture cache nothing and
    // report nothing.
    const auto image = platform::ui::Image::fromData(*reply->image());
    if (!image) return;
    // Cached before the news goes out, so that an owner that redraws at once finds the picture
    // through getPhotoIfAvailable.
    F2ImageCache::sharedCache()->cacheContactsImage(image, static_cast<std::uint64_t>(request->photoId()));
    didUpdateResults();
}

// The new map replaces the old one whole, so an id that is absent from it loses its earlier
// presence.
void F2SearchableContactSelector::gotPresence(F2PeoplePresenceService&, const PresenceMap& presence) {
    m_presenceDictionary = presence;
    didUpdateResults();
}
