#pragma once

#include <memory>
#include <mutex>

#include "src/web/ui/RuzU/RuzUModule.h"
#include "src/web/ui/RuzU/RuzUModuleDelegate.h"

class KXAMessagePerson;

// "native-screens": "composeMessage" opens the mail compose filled in by the page (recipient by
// "spdl", else "uuid", else "email"; "subject", "body", "attachmentFunction"), no answer;
// "phoneBook" ("title", "internalUsersOnly", "kestrolanUsersOnly") presents the host's contact
// selector and answers the chosen contact, or {"cause": "user_cancel"} for Cancel.
class RuzUNativeScreensModule final : public RuzUModule,
                                      public RuzUPopPageDelegate,
                                      public std::enable_shared_from_this<RuzUNativeScreensModule> {
public:
    static std::shared_ptr<RuzUNativeScreensModule> create();
    void didPopWithData(const std::optional<platform::Value>& data) override;
    const std::shared_ptr<RuzUAction>& phoneBookAction() const { return phoneBookAction_; }
    void cancelPhoneBook();

private:
    RuzUNativeScreensModule();
    void composeMessage(const std::shared_ptr<RuzUAction>& call);
    void phoneBook(const std::shared_ptr<RuzUAction>& call);

    std::shared_ptr<RuzUAction> phoneBookAction_;
};

// "utils": "spdlToUuid" ("spdl") answers {"uuid", "name"} of an address-book alias, or fails
// {"cause": "No UUID for this SPDL"}; "uuidToName" ("uuid" as text) answers {"name"} when the
// person is known and again whenever the person's details arrive (from any thread).
class RuzUUtilsModule final : public RuzUModule, public std::enable_shared_from_this<RuzUUtilsModule> {
public:
    static std::shared_ptr<RuzUUtilsModule> create();

private:
    RuzUUtilsModule();
    void spdlToUuid(const std::shared_ptr<RuzUAction>& call);
    void uuidToName(const std::shared_ptr<RuzUAction>& call);
    static void personUpdated(const std::shared_ptr<RuzUAction>& call, const std::shared_ptr<KXAMessagePerson>& person);

    std::mutex mutex_;  // guards person_
    std::shared_ptr<KXAMessagePerson> person_;  // the last call's person
};
