#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/AlertViewDelegate.h"
#include "platform/ui/TextFieldDelegate.h"
#include "src/mail/Message/API/F2SPDLModifyRequest.h"

class KXAMessageManager;
namespace platform::ui {
class AlertView;
}

// The person a contact card shows, as the speed-dial edits read it.
class F2SPDLPersonProvider {
public:
    virtual ~F2SPDLPersonProvider() = default;
    virtual std::string name() const = 0;
    virtual std::string alias() const = 0;
    // 0 or less: not a user of the service.
    virtual std::int64_t uuid() const = 0;
    virtual std::string email() const = 0;
    virtual std::string contactId() const = 0;
};

// Adds the card's person to the speed-dial list (asking for a unique alias of 1 to 8 characters)
// or removes them, and shows how it went. Only the newest add and the newest remove are answered
// on screen. The list itself changes when the server's change reaches the address-book queue.
// Main thread only.
class F2SPDLModifyHandler : public platform::ui::AlertViewDelegate,
                            public platform::ui::TextFieldDelegate,
                            public F2SPDLModifyRequestDelegate,
                            public std::enable_shared_from_this<F2SPDLModifyHandler> {
public:
    static constexpr std::size_t kMaxAliasLength = 8;
    enum Mode { Add = 0, Remove = 1 };

    static std::shared_ptr<F2SPDLModifyHandler> initWithMessageManager(std::shared_ptr<KXAMessageManager> messageManager,
                                                                       std::shared_ptr<F2SPDLPersonProvider> provider);
    F2SPDLModifyHandler(std::shared_ptr<KXAMessageManager> messageManager, std::shared_ptr<F2SPDLPersonProvider> provider)
        : messageManager_(std::move(messageManager)), provider_(std::move(provider)) {}
    void updateProvider(std::shared_ptr<F2SPDLPersonProvider> provider) { provider_ = std::move(provider); }

    bool canAddToSPDL() const;
    bool canRemoveFromSPDL() const;
    void addSPDL();
    void removeSPDL();
    void handleAdd(const std::string& alias);
    void handleRemove();
    void showAlert(const std::string& text);

    // Dialogs.
    void clickedButtonAtIndex(platform::ui::AlertView& alert, long buttonIndex) override;
    bool alertViewShouldEnableFirstOtherButton(platform::ui::AlertView& alert) override;
    bool shouldChangeCharacters(platform::ui::TextField& textField, platform::text::Range range,
                                const std::string& replacement) override;
    // Replies.
    void spdlSuccessWithRequest(const std::shared_ptr<F2TransactionRequest>& request) override;
    void spdlErrorWithRequest(const std::shared_ptr<F2TransactionRequest>& request, const platform::Error& error) override;

    Mode mode() const { return mode_; }
    const std::shared_ptr<platform::ui::AlertView>& dialog() const { return dialog_; }

private:
    std::int32_t owner() const;
    bool hasContactWithId(const std::string& contactId) const;

    std::shared_ptr<KXAMessageManager> messageManager_;
    std::shared_ptr<F2SPDLPersonProvider> provider_;
    Mode mode_ = Add;
    std::shared_ptr<platform::ui::AlertView> dialog_;
    std::shared_ptr<F2TransactionRequest> latestAddRequest_;
    std::shared_ptr<F2TransactionRequest> latestRemoveRequest_;
};
