#pragma once

#include <cstdint>

#include "src/alerts/ui/Wrappers/F2AlertWrapper.h"

namespace ACNLRTMeta {
class MetaDataJson;
}

// A news alert's texts: the story id, cluster and wire. Shared by mail with the story attached.
class F2NLRTAlertWrapper : public F2AlertWrapper {
public:
    static std::shared_ptr<F2NLRTAlertWrapper> create() { return std::make_shared<F2NLRTAlertWrapper>(); }

    void updateFields(const Alert* alert, const ACNLRTMeta::MetaDataJson* metaData);

    // The text without blanks and tabs at its ends, escaped.
    std::string msgSubject() const override;
    void showMessageComposeFor(const std::shared_ptr<platform::Object>& sender, const std::shared_ptr<platform::ui::ViewController>& viewController,
                               const std::shared_ptr<F2UserContext>& userContext) override;
    void showZQComposeFor(const std::shared_ptr<platform::Object>& sender, const std::shared_ptr<platform::ui::ViewController>& viewController,
                          const std::shared_ptr<F2UserContext>& userContext) override;

    Text suid;
    Text clusterId;
    Text wireName;
    Text wireMnemonic;
    std::int32_t classNumber = 0;
    std::int32_t wireNumber = 0;
};
