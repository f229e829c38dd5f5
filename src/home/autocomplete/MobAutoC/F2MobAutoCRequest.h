#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Error.h"
#include "src/home/autocomplete/MobAutoC/F2MobAutoCSection.h"

#include "src/datacore/TarvoSender/Sender.h"

class F2MobAutoCQuery;
class F2MobAutoCServiceDelegate;

// One JSON autocomplete query in flight on application 305. Its reply handlers hold it weakly (a
// reply after it is gone does nothing); the reply is read on the sender's delivery thread and the
// outcome handed to the delegate on the main thread, asynchronously, exactly once.
class F2MobAutoCRequest : public std::enable_shared_from_this<F2MobAutoCRequest> {
public:
    static constexpr std::int32_t kApplicationId = 305;

    // initWithQuery:withDelegate:withSender:
    static std::shared_ptr<F2MobAutoCRequest> create(std::shared_ptr<F2MobAutoCQuery> query,
                                                     std::weak_ptr<F2MobAutoCServiceDelegate> delegate,
                                                     std::shared_ptr<Tarvo::Sender> sender);

    void start();
    const std::shared_ptr<F2MobAutoCQuery>& query() const { return query_; }

    // The reply: an "error" member fails the query, else the sections go to the delegate.
    void responseData(const Json::Value& reply, const std::shared_ptr<F2MobAutoCQuery>& query);
    void failedWithQuery(const std::shared_ptr<F2MobAutoCQuery>& query, const platform::Error& error);
    // The failure an "error" member of the reply stands for; none when it has no such member.
    static std::optional<platform::Error> responseErrorFromJson(const Json::Value& reply);
    // The sections of a reply without an "error" member, in order; records that are no JSON
    // object are left out; a missing list gives none.
    static std::vector<F2MobAutoCSection> sectionsFromJson(const Json::Value& reply);

    struct Passkey;
    F2MobAutoCRequest(const Passkey&, std::shared_ptr<F2MobAutoCQuery> query,
                      std::weak_ptr<F2MobAutoCServiceDelegate> delegate, std::shared_ptr<Tarvo::Sender> sender);
    ~F2MobAutoCRequest();

private:
    void prepareWithRequest(const std::string& requestText);

    const std::shared_ptr<F2MobAutoCQuery> query_;
    const std::weak_ptr<F2MobAutoCServiceDelegate> delegate_;
    const std::shared_ptr<Tarvo::Sender> sender_;
    std::shared_ptr<Tarvo::Sender::Callback> callback_;  // the sender's handle for this request
};

struct F2MobAutoCRequest::Passkey {
private:
    Passkey() = default;
    friend class F2MobAutoCRequest;
};
