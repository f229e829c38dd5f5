#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "src/mail/MSGManager/MSGTypes.h"

namespace MSG {
struct cPersonage;
}
namespace platform::ui {
class TableView;
}
class F2NewsHeadlineList;
struct F2FonContactInfo;
struct F2FonPerson;

// What a contact data provider tells whoever holds it (the card, or a composite passing its
// children's events on). Every operation is required.
class ContactDataProviderDelegate {
public:
    virtual ~ContactDataProviderDelegate() = default;

    virtual void pushContactListForArray(const std::vector<F2FonContactInfo>& entries, const std::string& title) = 0;
    virtual void launchComposeControllerWithEmailAddress(const std::string& email) = 0;
    virtual void pushContactViewForPerson(const std::shared_ptr<const MSG::cPersonage>& personage) = 0;
    virtual void launchNewsForSUID(const std::string& suid, const std::shared_ptr<F2NewsHeadlineList>& headlineList,
                                   std::uint32_t index) = 0;
    virtual void launchNewsForPersonId(std::uint32_t personId, const std::string& name) = 0;
    virtual void dataUpdated() = 0;
    virtual void uuidChanged(MSG::UUID uuid) = 0;
    virtual void fonidChanged(std::uint32_t fonid) = 0;
    virtual void peopleidChanged(std::uint32_t peopleid) = 0;
    virtual void refreshUserPresence() = 0;
    // The table showing the provider, when the delegate has one (photos fill its visible cells).
    virtual std::shared_ptr<platform::ui::TableView> tableView() const { return nullptr; }
};
