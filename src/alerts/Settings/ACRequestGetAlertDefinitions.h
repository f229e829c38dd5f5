#pragma once

#include <atomic>
#include <memory>

#include "src/alerts/Server/ACRequest.h"

namespace F2ACSettingsModelInternal {

class ACRequestGroup;

// A definitions request of one application, counted in its group until it ends: when its
// main-thread step has run (`Finish`), or when it is released without one (its transaction
// dropped), which then finishes it on the main queue.
class ACRequestGetAlertDefinitions : public ACRequest {
public:
    enum TYPE { ALRT = 0, NLRT = 1, ECO = 2 };

    static std::shared_ptr<ACRequestGetAlertDefinitions> create(AppId appId, const std::string& text, TYPE type,
                                                                std::shared_ptr<ACRequestGroup> group);
    ACRequestGetAlertDefinitions(AppId appId, const std::string& text, TYPE type, std::shared_ptr<ACRequestGroup> group);
    ~ACRequestGetAlertDefinitions() override;

    TYPE GetType() const { return m_type; }
    const std::shared_ptr<ACRequestGroup>& GetGroup() const { return m_group; }
    // Main thread: the request has ended; releases it from its group once.
    void Finish() const;

private:
    const TYPE m_type;
    const std::shared_ptr<ACRequestGroup> m_group;
    mutable std::atomic<bool> m_finished{false};
};

}  // namespace F2ACSettingsModelInternal
