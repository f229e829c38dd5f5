#include "src/news/Model/Store/F2NewsMyMobileNewsStoreRecord.h"

#include "src/news/Model/Headlines/F2NewsHeadlineListId.h"

std::shared_ptr<F2NewsMyMobileNewsStoreRecord> F2NewsMyMobileNewsStoreRecord::create(
    std::shared_ptr<F2NewsHeadlineListId> headlineListId, std::optional<std::string> title,
    std::optional<std::string> parentTitle) {
    return std::make_shared<F2NewsMyMobileNewsStoreRecord>(std::move(headlineListId), std::move(title), std::move(parentTitle));
}

F2NewsMyMobileNewsStoreRecord::F2NewsMyMobileNewsStoreRecord(std::shared_ptr<F2NewsHeadlineListId> headlineListId,
                                                             std::optional<std::string> title,
                                                             std::optional<std::string> parentTitle)
    : m_headlineListId(std::move(headlineListId)), m_title(std::move(title)), m_parentTitle(std::move(parentTitle)) {}

std::string F2NewsMyMobileNewsStoreRecord::fullTitle() const {
    if (!m_parentTitle) return m_title.value_or("");
    return *m_parentTitle + " > " + m_title.value_or("");
}

bool F2NewsMyMobileNewsStoreRecord::isEqualToRecord(const F2NewsMyMobileNewsStoreRecord* other) const {
    if (!other) return false;
    if (m_headlineListId == other->m_headlineListId) return true;
    return m_headlineListId && m_headlineListId->isEqualToHeadlineListId(other->m_headlineListId.get());
}

std::size_t F2NewsMyMobileNewsStoreRecord::hash() const { return m_headlineListId ? m_headlineListId->hash() : 0; }

platform::Value F2NewsMyMobileNewsStoreRecord::archive() const {
    platform::Value stored = platform::Value::dictionary({{kVersionKey, static_cast<std::int64_t>(encoderVersion)}});
    if (m_headlineListId) stored["self.headlineListId"] = m_headlineListId->archive();
    if (m_title) stored["self.title"] = *m_title;
    if (m_parentTitle) stored["self.parentTitle"] = *m_parentTitle;
    return stored;
}

std::shared_ptr<F2NewsMyMobileNewsStoreRecord> F2NewsMyMobileNewsStoreRecord::fromArchive(const platform::Value& archive) {
    if (!archive.isDictionary() || !archive[kVersionKey].isNumber() ||
        archive[kVersionKey].intValue() != static_cast<std::int64_t>(encoderVersion)) {
        return nullptr;
    }
    auto listId = F2NewsHeadlineListId::fromArchive(archive["self.headlineListId"]);
    if (!listId) return nullptr;
    std::optional<std::string> title, parentTitle;
    if (const std::string* text = archive["self.title"].string()) title = *text;
    if (const std::string* text = archive["self.parentTitle"].string()) parentTitle = *text;
    return create(std::move(listId), std::move(title), std::move(parentTitle));
}
