#pragma once

#include "src/alerts/ui/Wrappers/F2AlertWrapper.h"

namespace ACALRTMeta {
class AlrtMetadata;
}

// A market alert's texts: its first security's ticker and name, the parse-key ticker that opens
// its quote, the trigger's sentiment, the note.
class F2ALRTAlertWrapper : public F2AlertWrapper {
public:
    static std::shared_ptr<F2ALRTAlertWrapper> create() { return std::make_shared<F2ALRTAlertWrapper>(); }

    // Nothing at all (not even the text) when the metadata lists no security.
    void updateFields(const Alert* alert, const ACALRTMeta::AlrtMetadata* metaData);

    std::string msgSubject() const override;
    std::string msgBody() const override;
    void showMessageComposeFor(const std::shared_ptr<platform::Object>& sender, const std::shared_ptr<platform::ui::ViewController>& viewController,
                               const std::shared_ptr<F2UserContext>& userContext) override;
    void showZQComposeFor(const std::shared_ptr<platform::Object>& sender, const std::shared_ptr<platform::ui::ViewController>& viewController,
                          const std::shared_ptr<F2UserContext>& userContext) override;

    Text briefTicker;
    Text securityName;
    Text parseKeyTicker;
    Text sentiment;
    Text note;
    Text additionalCriteria;
};
