#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/dataservices/Pramble/PrambleWriterCoreDelegate.h"

class F2DataRequester;

// Told on the main thread of an addition's steps (the monitor screen).
class F2MonitorsAddSecurityModelDelegate {
public:
    virtual ~F2MonitorsAddSecurityModelDelegate() = default;
    virtual void didGetSourcesFilter(const std::vector<std::string>& sources) = 0;
    virtual void requestedAddSecurities(const std::vector<std::string>& securities) = 0;
    virtual void didAddSecurities(const std::vector<std::string>& securities) = 0;
    virtual void didFailToAddSecurity(const std::string& message) = 0;
};

// Whether a monitor's security list takes additions, and adding them: a list accepts securities
// when the security-list service names its source (the text before the list id's first ":")
// among the sources that accept additions. The sources are asked for once and kept. Main thread.
class F2MonitorsAddSecurityModel : public PrambleWriterCoreDelegate, public std::enable_shared_from_this<F2MonitorsAddSecurityModel> {
public:
    // The writer's application name, sent as "5336".
    static constexpr unsigned kWriterAppName = 3;
    static constexpr const char* kNotSupportedMessage = "Add securities is not supported for this monitor";
    static constexpr const char* kCouldNotAddMessage = "Could not add securities";

    static std::shared_ptr<F2MonitorsAddSecurityModel> create(std::shared_ptr<F2DataRequester> requester,
                                                              std::weak_ptr<F2MonitorsAddSecurityModelDelegate> delegate,
                                                              std::optional<std::string> lid);

    const std::optional<std::string>& lid() const { return m_lid; }
    const std::optional<std::vector<std::string>>& validSources() const { return m_validSources; }
    void setValidSources(std::optional<std::vector<std::string>> sources) { m_validSources = std::move(sources); }

    void getSourcesFilter();
    void addSecurities(const std::vector<std::string>& securities);
    bool isValidSource(const std::string& source) const;
    bool isLidValid() const;

    void PrambleWriterCoreDidPutSecuritiesForLID(PrambleWriterCore& core, const std::string& lid,
                                                 const std::vector<std::string>& securities) override;
    void PrambleWriterCoreDidGetSecuritiesFilter(PrambleWriterCore& core, const platform::Value& sources) override;
    void PrambleWriterCoreDidFailToPutSecurities(PrambleWriterCore& core) override;
    void PrambleWriterCoreDidNotGetSecuritiesFilter(PrambleWriterCore& core) override;

    F2MonitorsAddSecurityModel(std::weak_ptr<F2MonitorsAddSecurityModelDelegate> delegate, std::optional<std::string> lid);

private:
    std::shared_ptr<PrambleWriterCore> m_prambleWriterCore;
    std::weak_ptr<F2MonitorsAddSecurityModelDelegate> m_delegate;
    std::optional<std::string> m_lid;
    std::optional<std::vector<std::string>> m_validSources;
};
