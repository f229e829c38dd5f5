#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

class F2NewsHeadlineListId;

// One entry of the user's own news page: a headline list with its title and the title of the
// group it came from. Equal (and hashed) by the headline list id alone.
class F2NewsMyMobileNewsStoreRecord : public platform::Object {
public:
    static constexpr unsigned encoderVersion = 1;
    static constexpr const char* kVersionKey = "F2NewsMyMobileNewsStoreRecord.Version";

    static std::shared_ptr<F2NewsMyMobileNewsStoreRecord> create(std::shared_ptr<F2NewsHeadlineListId> headlineListId,
                                                                 std::optional<std::string> title,
                                                                 std::optional<std::string> parentTitle);
    F2NewsMyMobileNewsStoreRecord(std::shared_ptr<F2NewsHeadlineListId> headlineListId, std::optional<std::string> title,
                                  std::optional<std::string> parentTitle);

    const std::shared_ptr<F2NewsHeadlineListId>& headlineListId() const { return m_headlineListId; }
    const std::optional<std::string>& title() const { return m_title; }
    const std::optional<std::string>& parentTitle() const { return m_parentTitle; }
    // "<parent> > <title>", or the title alone without a parent.
    std::string fullTitle() const;

    bool isEqualToRecord(const F2NewsMyMobileNewsStoreRecord* other) const;
    std::size_t hash() const;
    std::string description() const override { return fullTitle(); }

    // The stored dictionary ("F2NewsMyMobileNewsStoreRecord.Version" 1, "self.headlineListId",
    // "self.title", "self.parentTitle" when there is one), and back: none for another version or
    // a record without a readable list id.
    platform::Value archive() const;
    static std::shared_ptr<F2NewsMyMobileNewsStoreRecord> fromArchive(const platform::Value& archive);

private:
    std::shared_ptr<F2NewsHeadlineListId> m_headlineListId;
    std::optional<std::string> m_title;
    std::optional<std::string> m_parentTitle;
};
