/*
 * Builds research headers and connects them to live story state. Each call to
 * articleHeaderForSummary creates a new header, copies the summary in, settles the read and
 * downloaded flags, and registers the header last, so that it is complete before a notification
 * can reach it.
 */
#include "src/news/Model/Converters/F2ResearchHeaderFactory.h"

#include "src/news/Model/Converters/F2ResearchStoryHeader.h"
#include "src/news/Model/OldNews/F2NewsArticleSummary.h"
#include "src/news/Model/Store/F2NewsStoryStateNotifier.h"
#include "src/news/Model/Store/F2NewsStoryStateStore.h"

std::shared_ptr<F2ResearchHeaderFactory> F2ResearchHeaderFactory::initWithStoryStateStore(
    std::shared_ptr<F2NewsStoryStateStore> store, std::shared_ptr<F2NewsStoryStateNotifier> notifier) {
    return std::make_shared<F2ResearchHeaderFactory>(std::move(store), std::move(notifier));
}

F2ResearchHeaderFactory::F2ResearchHeaderFactory(std::shared_ptr<F2NewsStoryStateStore> store,
                                                 std::shared_ptr<F2NewsStoryStateNotifier> notifier)
    : storyStateStore_(std::move(store)), storyStateNotifier_(std::move(notifier)) {}

std::shared_ptr<F2NewsStoryHeaderProtocol> F2ResearchHeaderFactory::articleHeaderForSummary(
    const F2NewsArticleSummaryProtocol& summary) {
    auto header = F2ResearchStoryHeader::create();
    header->setLink(summary.link());
    header->setHeadline(summary.title());
    header->setWire(summary.wire());
    header->setPublicationDate(summary.publicationDate());
    header->setIsKestrolanNewsExclusive(summary.isKzExclusive());
    header->setIsWebWire(summary.isWeb());
    header->setRating(summary.rating());
    header->setBroker(summary.broker());
    header->setBrokerWireNum(summary.wireNum());
    header->setTicker(summary.ticker());
    header->setDocid(summary.docid());
    header->setPageCount(summary.pageCount());
    // Only the older summary class carries a server read mark. For other summaries the flag stays
    // false here and the store below decides.
    if (const auto* older = dynamic_cast<const F2NewsArticleSummary*>(&summary)) header->setIsRead(older->isServerRead());
    if (storyStateStore_) {
        // Either source can mark the story read: a server mark of true stands even if the store
        // says false, while a server false is replaced by the store's answer.
        if (!header->isRead()) header->setIsRead(storyStateStore_->isRead(header->link()));
        header->setIsDownloaded(storyStateStore_->isDownloaded(header->link()));
    }
    if (storyStateNotifier_) storyStateNotifier_->addObserver(header, header->link());
    return header;
}
