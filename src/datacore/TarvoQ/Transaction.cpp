#include "src/datacore/TarvoQ/Transaction.h"

#include <set>
#include <utility>

#include "src/datacore/TarvoQ/Activity.h"
#include "src/datacore/TarvoQ/Core.h"
#include "src/foundation/kxcpplib/KXException.h"
#include "src/foundation/kxcpplib/KXInvalidArgumentException.h"

namespace Tarvo::Q {

Transaction::Transaction(std::shared_ptr<Core> core) : core_(std::move(core)) {
    if (!core_) throw KXInvalidArgumentException("Argument is null: core");
}

Transaction::Transaction(std::shared_ptr<Core> core, int priority, std::int32_t applicationId,
                         std::string requestText)
    : Transaction(std::move(core)) {
    request_ = Request{priority, applicationId, std::move(requestText)};
}

// Nothing reaches the store or the journal before commit, so dropping the steps is the rollback.
Transaction::~Transaction() = default;

void Transaction::addOrUpdate(const std::string& id, const std::string& enrichment) {
    Store::Event event;
    event.kind = Store::Event::Kind::AddOrUpdate;
    event.id = id;
    event.enrichment = enrichment;
    steps_.push_back(std::move(event));
}

void Transaction::erase(const std::string& id) {
    Store::Event event;
    event.kind = Store::Event::Kind::Erase;
    event.id = id;
    steps_.push_back(std::move(event));
}

void Transaction::commit() {
    if (committed_) return;
    std::vector<std::string> ids;
    {
        std::set<std::string> seen;
        for (const auto& step : steps_) {
            if (seen.insert(step.id).second) ids.push_back(step.id);
        }
    }
    const auto& activity = core_->activity();
    if (request_) {
        // Journaled first and held: a crash after this point sends the request on the next run
        // and the server's answer settles the items; the request never goes before the edit.
        requestId_ = activity->pushRequest(request_->priority, request_->applicationId, request_->text, 0, ids, true);
        if (requestId_ < 0) throw KXException("Could not push request invalid request id returned");
        try {
            appliedSteps_ = core_->store()->applyLocalEdits(steps_);
        } catch (...) {
            activity->withdraw(requestId_);
            requestId_ = -1;
            throw;
        }
        committed_ = true;
        activity->release(requestId_);
        return;
    }
    appliedSteps_ = core_->store()->applyLocalEdits(steps_);
    committed_ = true;
    if (core_->hasSunk()) core_->clearState(ids);
}

}  // namespace Tarvo::Q
