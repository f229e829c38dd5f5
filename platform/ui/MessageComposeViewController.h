#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/ui/ViewController.h"

namespace platform::ui {

class MessageComposeViewController;

enum class MessageComposeResult { Cancelled = 0, Sent = 1, Failed = 2 };

class MessageComposeViewControllerDelegate {
public:
    virtual ~MessageComposeViewControllerDelegate() = default;
    virtual void messageComposeViewControllerDidFinish(MessageComposeViewController& controller,
                                                       MessageComposeResult result) = 0;
};

// The text-message composer. The device has no telephony: a message "sent" is recorded (recipients
// and body) where tests and the device's owner can read it back. Whether the device can send text
// is a device setting (default yes). Main thread only.
class MessageComposeViewController : public ViewController {
public:
    struct Composed {
        std::vector<std::string> recipients;
        std::string body;
    };

    static std::shared_ptr<MessageComposeViewController> create();
    static bool canSendText();
    static void setCanSendText(bool canSend);
    // Every message sent since the process started, oldest first.
    static std::vector<Composed> sentMessages();
    static void clearSentMessages();

    void setRecipients(std::vector<std::string> recipients) { recipients_ = std::move(recipients); }
    const std::vector<std::string>& recipients() const { return recipients_; }
    void setBody(std::string body) { body_ = std::move(body); }
    const std::string& body() const { return body_; }
    void setMessageComposeDelegate(std::weak_ptr<MessageComposeViewControllerDelegate> delegate) {
        delegate_ = std::move(delegate);
    }
    std::shared_ptr<MessageComposeViewControllerDelegate> messageComposeDelegate() const { return delegate_.lock(); }

    // The composer's two buttons: "Send" records the message (Failed when the device cannot send
    // text or there is no recipient), "Cancel" records nothing; the delegate hears either way.
    void send();
    void cancel();

private:
    void finish(MessageComposeResult result);

    std::vector<std::string> recipients_;
    std::string body_;
    std::weak_ptr<MessageComposeViewControllerDelegate> delegate_;
};

}  // namespace platform::ui
