/*
 * Declares the core that callers use to fetch the sources filter and to add securities to a list.
 * Its service's replies come back through the four overrides, since the core is itself the
 * service's delegate, and results go out to a delegate held only weakly.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "src/dataservices/Pramble/PrambleWriterCoreServiceDelegate.h"

class F2DataRequester;
class PrambleWriterCoreDelegate;
class PrambleWriterCoreService;

// Asks which sources accept added securities and adds securities to a list, telling its delegate
// on the main queue in reply order.
class PrambleWriterCore : public PrambleWriterCoreServiceDelegate, public std::enable_shared_from_this<PrambleWriterCore> {
public:
    static std::shared_ptr<PrambleWriterCore> create(std::shared_ptr<F2DataRequester> requester,
                                                     std::weak_ptr<PrambleWriterCoreDelegate> delegate, unsigned appName);

    void requestPutSecuritiesFilter();
    void putSecurities(const std::vector<std::string>& securities, const std::string& lid);

    void didGetPutSecuritiesFilter(const platform::Value& sources) override;
    void didPutSecuritiesForLID(const std::string& lid, const std::vector<std::string>& securities) override;
    void didEncounterPutSecuritiesError(const std::string& error, int failCode) override;
    void didEncounterPutSecuritiesFilterError(const std::string& error, int failCode) override;

private:
    // Private, so outside code must go through create and the object is owned by a shared_ptr,
    // which shared_from_this needs.
    PrambleWriterCore() = default;

    // Held strongly, while the service keeps its delegate weakly, so the pair forms no ownership
    // cycle.
    std::shared_ptr<PrambleWriterCoreService> m_service;
    std::weak_ptr<PrambleWriterCoreDelegate> m_delegate;
};
