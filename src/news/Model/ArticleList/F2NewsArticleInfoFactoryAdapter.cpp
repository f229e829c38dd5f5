/*
 * Builds a story header from one story object of a service reply, then overlays what the device
 * knows about the story. The "suid" ties it together: it becomes the header's link, the key for
 * the read and downloaded lookups, and the key under which the header is registered with the
 * notifier. Store and notifier may both be null.
 */
#include "src/news/Model/ArticleList/F2NewsArticleInfoFactoryAdapter.h"

#include "src/foundation/kxlib/NSDateKXAdditions.h"
#include "src/news/Model/NewsEntities/F2NewsStoryHeader.h"
#include "src/news/Model/Store/F2NewsStoryStateNotifier.h"
#include "src/news/Model/Store/F2NewsStoryStateStore.h"

std::shared_ptr<F2NewsStoryHeaderProtocol> F2NewsArticleInfoFactoryAdapter::articleHeaderForNewsPageStory(
    const platform::Value& story) {
    auto header = F2NewsStoryHeader::create();
    const std::string suid = story["suid"].stringValue();
    header->setLink(suid);
    header->setHeadline(story["headline"].stringValue());
    header->setWire(story["wire"].stringValue());
    std::optional<platform::Date> date;
    if (const auto* toa = story["toa"].string()) date = NSDateKXAdditions::dateFromISO8601DateString(*toa);
    // Used when "toa" is absent, no string or unparsable; the number is taken as seconds since
    // 1970, so the header always gets a date.
    if (!date) date = platform::Date{static_cast<double>(story["publicationTime"].intValue())};
    header->setPublicationDate(date);
    header->setIsKestrolanNewsExclusive(story["isKZExclusive"].boolValue());
    header->setIsMarketMover(story["isMarketMover"].boolValue());
    header->setIsWebWire(story["isWeb"].boolValue());
    const bool unreadOnServer = story["readStatus"].stringValue() == "NOT_READ";
    // Without a store, a story marked "NOT_READ" stays unread.
    header->setIsRead(!unreadOnServer || (m_storyStateStore && m_storyStateStore->isRead(suid)));
    header->setIsDownloaded(m_storyStateStore && m_storyStateStore->isDownloaded(suid));
    if (m_storyStateNotifier) m_storyStateNotifier->addObserver(header, suid);
    return header;
}
