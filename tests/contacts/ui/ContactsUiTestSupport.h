#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "src/people/Model/F2FonContactInfo.h"
#include "src/transport/Communication/Requests/PEOPLE/PeoplePhotoRequest.h"
#include "src/transport/Communication/Responses/PEOPLE/PeoplePhotoResponse.h"
#include "src/transport/appframe/CocoaTransactionResult.h"
#include "src/transport/appframe/TransactionResult.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerRequest.h"
#include "src/contacts/ui/ContactDataProvider.h"
#include "src/contacts/ui/ContactDataProviderDelegate.h"

namespace contacts_ui_test {

// Records every delegate call as one line.
class RecordingDelegate : public ContactDataProviderDelegate {
public:
    std::vector<std::string> calls;
    // Holds only the latest list, because each push overwrites it; calls keeps a line for each
    // push, but with the title and size alone.
    std::vector<F2FonContactInfo> lastList;
    void pushContactListForArray(const std::vector<F2FonContactInfo>& people, const std::string& title) override {
        calls.push_back("list:" + title + ":" + std::to_string(people.size()));
        lastList = people;
    }
    void launchComposeControllerWithEmailAddress(const std::string& email) override { calls.push_back("compose:" + email); }
    // The person itself is not recorded, so this line proves that a view was asked for but not for
    // whom.
    void pushContactViewForPerson(const std::shared_ptr<const MSG::cPersonage>&) override { calls.push_back("person"); }
    void launchNewsForSUID(const std::string& suid, const std::shared_ptr<F2NewsHeadlineList>&, std::uint32_t i) override {
        calls.push_back("story:" + suid + ":" + std::to_string(i));
    }
    void launchNewsForPersonId(std::uint32_t id, const std::string& name) override {
        calls.push_back("news:" + std::to_string(id) + ":" + name);
    }
    void dataUpdated() override { calls.push_back("dataUpdated"); }
    void uuidChanged(MSG::UUID uuid) override { calls.push_back("uuid:" + uuid.toString()); }
    void fonidChanged(std::uint32_t id) override { calls.push_back("fonid:" + std::to_string(id)); }
    void peopleidChanged(std::uint32_t id) override { calls.push_back("peopleid:" + std::to_string(id)); }
    void refreshUserPresence() override { calls.push_back("presence"); }
};

// A child provider with rows, values and identity set by the test; records what it is told in a
// shared log as "<tag>:<what>".
class FakeProvider : public ContactDataProvider {
public:
    // Providers given the same log interleave their lines in call order, and the tag tells them
    // apart. The log is dereferenced without a check, so it must not be null.
    FakeProvider(std::string tag, std::shared_ptr<std::vector<std::string>> log) : tag_(std::move(tag)), log_(std::move(log)) {}

    std::map<std::int32_t, std::vector<std::int32_t>> rows;     // by section
    std::map<std::int32_t, std::string> values;                  // by row id
    std::string nameText, emailText;
    std::int64_t uuidValue = 0;
    bool bio = false;
    std::size_t members = 0;

    void determineWhichRowsToShow() override {
        // Clearing first makes a repeated call rebuild the rows instead of adding them a second
        // time.
        clearRows();
        for (const auto& [section, ids] : rows)
            for (auto id : ids) appendRow(section, id);
    }
    std::optional<std::string> valueForSection(std::int32_t section, std::int32_t rowId) const override {
        // Members and news get a text made from the tag, whatever values holds: tag "a" and row 3
        // give "a item 3". For other sections the lookup goes by row id alone.
        if (section == ContactSectionGroupMembers || section == ContactSectionNews)
            return tag_ + " item " + std::to_string(rowId);
        const auto it = values.find(rowId);
        return it == values.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    void selectedForSection(std::int32_t section, std::int32_t rowId) override {
        log_->push_back(tag_ + ":selected " + std::to_string(section) + "/" + std::to_string(rowId));
    }
    std::size_t numberOfRows(platform::ui::TableView& table, std::size_t section) override {
        // The member count is set directly and needs no entries in rows; the other sections use
        // the base class count.
        return section == ContactSectionGroupMembers ? members : ContactDataProvider::numberOfRows(table, section);
    }
    void uuidChanged(MSG::UUID uuid) override { log_->push_back(tag_ + ":uuid " + uuid.toString()); }
    void requestDetails() override { log_->push_back(tag_ + ":request"); }
    std::string name() const override { return nameText; }
    std::string email() const override { return emailText; }
    std::int64_t uuid() const override { return uuidValue; }
    bool isBioDataProvider() const override { return bio; }

    // Tells the delegate, as a provider whose data arrived does.
    void report() {
        // The rows are rebuilt before the delegate is told, so a delegate that reads them inside
        // dataUpdated already sees the new ones.
        determineWhichRowsToShow();
        if (const auto d = delegate()) d->dataUpdated();
    }

private:
    std::string tag_;
    std::shared_ptr<std::vector<std::string>> log_;
};

// A photo reply as the people gateway sends it (status 0, a text, the image bytes), or failed.
inline std::shared_ptr<CocoaTransactionResult> photoReply(long long photoId, const std::string& bytes, int errorCode = 0) {
    const auto request = PeoplePhotoRequest::create(photoId, 1);
    auto response = PeoplePhotoResponse::create(request);
    std::string payload(4, '\0');
    // The explicit length is needed: built from the literal alone, the string would end at the
    // first zero byte and add nothing.
    payload += std::string("\0\0", 2);
    // Writes the image size as four bytes, highest first: 300 bytes become 00 00 01 2c.
    for (int shift = 24; shift >= 0; shift -= 8) payload.push_back(static_cast<char>(bytes.size() >> shift));
    payload += bytes;
    response->initWithPayload(payload.data(), payload.size(), TransactionServerRequest::TYPE_NAME);
    // The payload is parsed whatever the error code, so a failed reply still carries the image,
    // and the receiver has to look at the code to refuse it.
    return CocoaTransactionResult::create(std::make_shared<TransactionResult>(request, response, false, true, errorCode, "", false,
                                                                              TransactionServerRequest::TYPE_NAME));
}

}  // namespace contacts_ui_test
