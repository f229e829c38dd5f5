#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "src/datacore/TarvoSender/Sender.h"
#include "src/mail/MSGManager/cPersonage.h"

namespace Json {
class Value;
}

namespace MSG {

using PersonageList = std::vector<cPersonage>;
using LookupCallback = std::function<void(const std::shared_ptr<PersonageList>& persons)>;

// The persons of a directory reply's "names" (null when there is none); badges only when asked.
std::shared_ptr<PersonageList> personsFromNamesReply(const Json::Value& reply, bool withBadges);

// A one-shot directory request: its reply, as persons, goes to the callback on the transaction
// thread (a null list on any failure). Dropping the action cancels it.
class LookupAction : public std::enable_shared_from_this<LookupAction> {
public:
    static constexpr std::int32_t kApplicationId = 203;
    virtual ~LookupAction();
    void Send();
    void TarvoResponse(const Json::Value& reply);
    void TarvoError(Tarvo::Sender::Error error);
    const std::string& requestText() const { return text_; }

protected:
    LookupAction(std::string text, bool withBadges, LookupCallback callback);
    void bind(const std::shared_ptr<Tarvo::Sender>& sender);

private:
    void finish(const std::shared_ptr<PersonageList>& persons);

    const std::string text_;
    const bool withBadges_;
    std::shared_ptr<Tarvo::Sender::Callback> request_;
    mutable std::mutex callbackMutex_;  // guards callback_
    LookupCallback callback_;
};

class LookupNameAction : public LookupAction {
public:
    static constexpr int kMaxResults = 300;
    static std::shared_ptr<LookupNameAction> Create(const std::shared_ptr<Tarvo::Sender>& sender,
                                                    const std::string& partialName, LookupCallback callback);
    LookupNameAction(std::string text, LookupCallback callback) : LookupAction(std::move(text), false, std::move(callback)) {}
};

class LookupUserAction : public LookupAction {
public:
    static std::shared_ptr<LookupUserAction> Create(const std::shared_ptr<Tarvo::Sender>& sender,
                                                    const std::vector<std::int32_t>& uuids, LookupCallback callback);
    LookupUserAction(std::string text, LookupCallback callback) : LookupAction(std::move(text), true, std::move(callback)) {}
};

}  // namespace MSG
