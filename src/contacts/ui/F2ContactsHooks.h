#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "src/mail/MSGManager/MSGTypes.h"

namespace platform::ui {
class ViewController;
}
class ContactDataProvider;
class F2FonDataProvider;
class F2MessageFilter;
class F2NewsHeadlineList;
class F2NewsProvider;
class F2PeopleCore;
class F2PeopleDataService;
class F2PeopleDataServiceDelegate;
class F2PeoplePrivilegeObserver;
class F2Segue;
class F2UserContext;
class F2WidgetData;
class KXAMessageManager;
class KXAMessagePerson;
struct F2FonContactInfo;
struct F2FonPerson;

// What the contacts screens reach of features built after them. The composition root fills each
// slot as its feature lands; an empty slot means the feature is not in this build: its control is
// disabled, or shows kNotAvailable. Without the people feature there is no directory provider or
// segment, no prospects, no photos or profiles, and presence dots stay at status 0. Main thread.
struct F2ContactsHooks {
    static constexpr const char* kNotAvailable = "Not available in this build";
    static F2ContactsHooks& shared();

    // Message lists: the list screen of a filter.
    std::function<std::shared_ptr<platform::ui::ViewController>(const std::shared_ptr<F2UserContext>& userContext,
                                                                const std::shared_ptr<F2MessageFilter>& filter)>
        messageListForFilter;
    // Compose: a segue to a new message to the person.
    std::function<std::shared_ptr<F2Segue>(const std::shared_ptr<KXAMessagePerson>& recipient, const std::string& subject,
                                           const std::string& body, const std::shared_ptr<KXAMessageManager>& msgManager)>
        composeWithRecipient;
    // News: the news feature's provider of a user (the card's news about a person), a story of a
    // headline list, and the list of a news command ("NI ?<people id>") under a title.
    std::function<std::shared_ptr<F2NewsProvider>(const std::shared_ptr<F2UserContext>& userContext)> newsProvider;
    std::function<std::shared_ptr<F2Segue>(const std::string& suid, const std::shared_ptr<F2NewsHeadlineList>& headlineList)>
        storySegue;
    std::function<std::shared_ptr<F2Segue>(const std::string& command, const std::string& title)> newsListSegue;
    // Chat: a segue to a new chat room with a user (by user id, or by address-book alias).
    std::function<std::shared_ptr<F2Segue>(MSG::UUID contactUuid, const std::string& spdl)> segueForNewChatRoom;

    // People: privileges and their observers.
    std::function<bool()> isPrivilegedForFON;
    std::function<bool()> isPrivilegedForPROS;
    std::function<bool()> isPrivilegedForRingFwd;
    std::function<void(const std::weak_ptr<F2PeoplePrivilegeObserver>& observer)> addPrivilegeObserver;
    std::function<void(const F2PeoplePrivilegeObserver* observer)> removePrivilegeObserver;
    // People: makers.
    std::function<std::shared_ptr<F2PeopleCore>(const std::shared_ptr<F2UserContext>& userContext)> makePeopleCore;
    std::function<std::shared_ptr<F2PeopleDataService>(const std::weak_ptr<F2PeopleDataServiceDelegate>& delegate,
                                                       const std::shared_ptr<F2UserContext>& userContext)>
        makePeopleDataService;
    std::function<std::shared_ptr<F2FonDataProvider>(const std::shared_ptr<KXAMessagePerson>& person,
                                                     const std::shared_ptr<F2UserContext>& userContext)>
        makeFonDataProvider;
    std::function<std::shared_ptr<platform::ui::ViewController>(
        const std::vector<F2FonContactInfo>& people, const std::string& title,
        const std::shared_ptr<KXAMessageManager>& messageManager, const std::shared_ptr<F2UserContext>& userContext)>
        makeFonPeopleListViewController;
    std::function<std::shared_ptr<F2Segue>(const std::string& command, const std::string& prospectNum,
                                           const std::string& contactNum)>
        segueForProsCommand;
    // The People widget's data, set on the people screens' stack items so that adding them to the
    // home screen adds that widget.
    std::function<std::shared_ptr<F2WidgetData>()> peopleWidgetData;

    // The answers with an empty slot.
    bool fonPrivileged() const { return isPrivilegedForFON && isPrivilegedForFON(); }
    bool prosPrivileged() const { return isPrivilegedForPROS && isPrivilegedForPROS(); }
    bool ringFwdPrivileged() const { return isPrivilegedForRingFwd && isPrivilegedForRingFwd(); }
};
