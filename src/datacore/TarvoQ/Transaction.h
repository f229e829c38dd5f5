#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/datacore/TarvoQ/Store.h"

namespace Tarvo::Q {

class Core;

// A local change set of one queue: steps added with `addOrUpdate` and `erase`, applied by
// `commit` to the store in one database transaction (index included). Commit never calls the
// store's listeners; `appliedSteps` gives back what it changed, for a caller that wants to post it.
// A transaction destroyed without commit changes and sends nothing.
//
// With a request (priority, application id, text), commit first journals the request with the
// touched ids pinned (so that server content for them waits until the answer), then edits the
// store, then lets the request go. When the answer carries a member "error", or the request
// fails, the core asks for the server's state of those ids ("refreshState") and its answer
// replaces the local change.
//
// Without a request, on a queue that has a server queue id, commit tells the server that those
// items were changed on the device ("clearState"). One thread at a time.
class Transaction {
public:
    explicit Transaction(std::shared_ptr<Core> core);
    Transaction(std::shared_ptr<Core> core, int priority, std::int32_t applicationId, std::string requestText);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void addOrUpdate(const std::string& id, const std::string& enrichment);
    void erase(const std::string& id);

    // Applies the steps (once; later calls do nothing). Throws KXException "Could not push request
    // invalid request id returned" when the journal refuses the request (nothing is changed
    // then), and the store's exception when the edit fails (the request is withdrawn).
    void commit();
    bool committed() const { return committed_; }
    // What the commit changed, in step order.
    const std::vector<Store::AppliedStep>& appliedSteps() const { return appliedSteps_; }
    // The journal id of the request, once committed with one.
    std::int64_t requestId() const { return requestId_; }

private:
    std::shared_ptr<Core> core_;
    struct Request {
        int priority = 0;
        std::int32_t applicationId = 0;
        std::string text;
    };
    std::optional<Request> request_;
    std::vector<Store::Event> steps_;
    std::vector<Store::AppliedStep> appliedSteps_;
    std::int64_t requestId_ = -1;
    bool committed_ = false;
};

}  // namespace Tarvo::Q
