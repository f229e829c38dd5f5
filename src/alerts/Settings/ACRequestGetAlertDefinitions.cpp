/*
 * Ties a definitions request to its group's count: the constructor adds one and the end of the
 * request takes one away. That end comes either from Finish or from the destructor, and the shared
 * flag m_finished lets just the first of them release the group. Requests without a group skip all
 * of this.
 */
#include "src/alerts/Settings/ACRequestGetAlertDefinitions.h"

#include "platform/dispatch/Queue.h"
#include "src/alerts/Settings/ACRequestGroup.h"

namespace F2ACSettingsModelInternal {

std::shared_ptr<ACRequestGetAlertDefinitions> ACRequestGetAlertDefinitions::create(AppId appId, const std::string& text,
                                                                                   TYPE type,
                                                                                   std::shared_ptr<ACRequestGroup> group) {
    return std::make_shared<ACRequestGetAlertDefinitions>(appId, text, type, std::move(group));
}

ACRequestGetAlertDefinitions::ACRequestGetAlertDefinitions(AppId appId, const std::string& text, TYPE type,
                                                           std::shared_ptr<ACRequestGroup> group)
    : ACRequest(appId, text), m_type(type), m_group(std::move(group)) {
    // Counting at construction means that the whole set should be created before any of its
    // requests ends; otherwise the count can reach zero early and complete the group.
    if (m_group) m_group->retain();
}

ACRequestGetAlertDefinitions::~ACRequestGetAlertDefinitions() {
    // exchange returns the old value, so true means that Finish has already released the group.
    if (!m_group || m_finished.exchange(true)) return;
    auto group = m_group;
    // The last reference may be dropped on another thread, while release can run the group's
    // callbacks and belongs on the main one. The block captures its own shared_ptr, which keeps
    // the group alive after this request is gone.
    platform::dispatch::Queue::main()->async([group] { group->release(); });
}

void ACRequestGetAlertDefinitions::Finish() const {
    // Sets the flag before releasing, so a second call, or the destructor later, does not count
    // this request twice.
    if (!m_group || m_finished.exchange(true)) return;
    m_group->release();
}

}  // namespace F2ACSettingsModelInternal
