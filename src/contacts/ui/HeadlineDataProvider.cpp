#include "src/contacts/ui/HeadlineDataProvider.h"

#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "src/contacts/ui/ContactDataProviderDelegate.h"
#include "src/contacts/ui/F2ContactsHooks.h"
#include "src/foundation/kxlib/KXTimeAgo.h"
#include "src/foundation/kxlib/NSDateKXAdditions.h"
#include "src/news/Model/ArticleList/F2NewsArticleListArticleInfo.h"
#include "src/news/Model/Headlines/F2NewsArticleInfoListObserver.h"
#include "src/news/Model/Headlines/F2NewsHeadlineList.h"
#include "src/news/Model/Headlines/F2NewsRefinableHeadlineList.h"
#include "src/news/Model/Headlines/F2NewsSearchHeadlineListParameters.h"
#include "src/news/Model/NewsEntities/F2NewsStoryHeaderProtocol.h"
#include "src/news/Model/NewsSearch/F2NewsSearchParameters.h"
#include "src/news/Model/Provider/F2NewsProvider.h"
#include "src/news/ui/HeadlineList/Views/F2NewsHeadlinesCellView.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/core/ListItem/F2ListItem.h"

std::shared_ptr<HeadlineDataProvider> HeadlineDataProvider::initWithPeopleId(std::uint32_t peopleId,
                                                                             const std::shared_ptr<F2UserContext>& userContext) {
    return ContactDataProvider::make<HeadlineDataProvider>(peopleId, userContext);
}

HeadlineDataProvider::HeadlineDataProvider(std::uint32_t peopleId, const std::shared_ptr<F2UserContext>& userContext)
    : m_peopleId(peopleId), m_userContext(userContext) {
    if (m_peopleId != 0) buildSearch();
}

HeadlineDataProvider::~HeadlineDataProvider() {
    if (m_headlineListObserver && m_relay) m_headlineListObserver->removeObserver(m_relay.get());
}

void HeadlineDataProvider::buildSearch() {
    auto search = F2NewsSearchParameters::createWithDefaultParameters();
    search->setSubjects({F2ListItem::itemWithName(std::string(), "?" + std::to_string(m_peopleId))});
    m_parameters = F2NewsSearchHeadlineListParameters::parametersWithSearchParameters(search);
    const auto& hooks = F2ContactsHooks::shared();
    const auto context = m_userContext.lock();
    m_newsProvider = hooks.newsProvider && context ? hooks.newsProvider(context) : nullptr;
}

void HeadlineDataProvider::determineWhichRowsToShow() {
    clearRows();
    if (!m_headlineList) return;
    for (std::size_t i = 0; i < m_headlineList->articleInfoList().size(); ++i) appendRow(ContactSectionNews, ContactRowNewsHeadline);
}

namespace {

std::shared_ptr<F2NewsStoryHeaderProtocol> headlineAt(const std::shared_ptr<F2NewsHeadlineList>& list, std::int32_t index) {
    if (!list || index < 0 || static_cast<std::size_t>(index) >= list->articleInfoList().size()) return nullptr;
    const auto& info = list->articleInfoList()[static_cast<std::size_t>(index)];
    return info ? info->header() : nullptr;
}

}  // namespace

std::optional<std::string> HeadlineDataProvider::valueForSection(std::int32_t section, std::int32_t rowId) const {
    if (section != ContactSectionNews) return std::nullopt;
    const auto header = headlineAt(m_headlineList, rowId);
    return header ? std::optional<std::string>(header->headline()) : std::nullopt;
}

void HeadlineDataProvider::selectedForSection(std::int32_t section, std::int32_t rowId) {
    if (section != ContactSectionNews) return;
    const auto header = headlineAt(m_headlineList, rowId);
    if (!header) return;
    if (const auto d = delegate()) d->launchNewsForSUID(header->link(), m_headlineList, static_cast<std::uint32_t>(rowId));
}

bool HeadlineDataProvider::updateCell(platform::ui::TableViewCell& cell, const platform::ui::IndexPath& indexPath) {
    if (indexPath.section() != ContactSectionNews) return false;
    const auto header = headlineAt(m_headlineList, static_cast<std::int32_t>(indexPath.row()));
    if (!header) return false;
    if (auto* headlineCell = dynamic_cast<F2NewsHeadlinesCellView*>(&cell)) {
        headlineCell->setArticleLink(header->link());
        headlineCell->headlineLabel()->setText(header->headline());
        headlineCell->headlineLabel()->setTextColor(header->isRead() ? UIColorF2Theme::F2gray2() : platform::ui::Color::whiteColor());
        headlineCell->setArticleDownloaded(header->isDownloaded());
        headlineCell->setIsKestrolanExclusive(header->isKestrolanNewsExclusive());
        const std::string wire = header->wire();
        headlineCell->wireLabel()->setText(wire);
        headlineCell->wireLabel()->setHidden(wire.empty());
        headlineCell->wireLabel()->setTextColor(header->isWebWire() ? UIColorF2Theme::F2green() : UIColorF2Theme::F2gray2());
        // A reused cell must not keep the time of the story it showed before.
        if (const auto date = header->publicationDate()) {
            headlineCell->setTimeStampWithDate(*date);
            headlineCell->timeAgoLabel()->setText(NSDateKXAdditions::kxTimeAgo(*date)->stringValue());
        } else {
            headlineCell->timeStampLabel()->setText({});
            headlineCell->timeAgoLabel()->setText({});
        }
        headlineCell->setNeedsLayout();
        return true;
    }
    // A plain cell of the headline's height: the headline as its text.
    cell.textLabel()->setText(header->headline());
    cell.textLabel()->setNumberOfLines(2);
    cell.textLabel()->setTextColor(header->isRead() ? UIColorF2Theme::F2gray2() : platform::ui::Color::whiteColor());
    return true;
}

void HeadlineDataProvider::requestDetails() {
    if (m_peopleId == 0 || !m_newsProvider || !m_parameters) return;
    const std::weak_ptr<ContactDataProvider> weak = weak_from_this();
    m_newsProvider->getHeadlineListForRefinableHeadlineListParameters(
        m_parameters, 0, false,
        [weak](const std::shared_ptr<F2NewsRefinableHeadlineList>& list, bool, std::optional<platform::Date>) {
            if (const auto self = std::dynamic_pointer_cast<HeadlineDataProvider>(weak.lock())) self->updateHeadlines(list);
        },
        [](const platform::Error&) {});
}

void HeadlineDataProvider::updateHeadlines(const std::shared_ptr<F2NewsHeadlineList>& list) {
    m_headlineList = list;
    subscribeToArticleChangesInHeadlineList(list);
    determineWhichRowsToShow();
    if (const auto d = delegate()) d->dataUpdated();
}

void HeadlineDataProvider::subscribeToArticleChangesInHeadlineList(const std::shared_ptr<F2NewsHeadlineList>& list) {
    if (m_headlineListObserver && m_relay) m_headlineListObserver->removeObserver(m_relay.get());
    m_headlineListObserver.reset();
    if (!list) return;
    m_headlineListObserver = F2NewsArticleInfoListObserver::create(list);
    if (!m_relay) {
        m_relay = std::make_shared<F2NewsHeadlineListBlockObserver>();
        const std::weak_ptr<ContactDataProvider> weak = weak_from_this();
        m_relay->block = [weak](const std::shared_ptr<F2NewsArticleListArticleInfo>&, int) {
            if (const auto self = weak.lock())
                if (const auto d = self->delegate()) d->dataUpdated();
        };
    }
    m_headlineListObserver->addObserver(m_relay);
}

void HeadlineDataProvider::peopleidChanged(std::uint32_t peopleid) {
    if (peopleid == m_peopleId) return;
    m_peopleId = peopleid;
    buildSearch();
    requestDetails();
}
