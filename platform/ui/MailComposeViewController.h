#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/ui/BarTypes.h"
#include "platform/ui/ViewController.h"

namespace platform::ui {

class MailComposeViewController;

enum class MailComposeResult { Cancelled = 0, Saved = 1, Sent = 2, Failed = 3 };

class MailComposeViewControllerDelegate {
public:
    virtual ~MailComposeViewControllerDelegate() = default;
    // `error` is set for Failed.
    virtual void mailComposeControllerDidFinish(MailComposeViewController& controller, MailComposeResult result,
                                                const std::optional<std::string>& error) = 0;
};

// The mail composer. The device can send mail when a mail account is configured in its home
// (<home>/Library/Mail/Account.plist with an "address"). "Send" writes the message, RFC 5322
// multipart/mixed with base64 parts, into <home>/Library/Mail/Outbox/, the outbox the mail
// application sends from; "Cancel" writes nothing. The delegate hears the result and dismisses
// the composer. Main thread only.
class MailComposeViewController : public ViewController {
public:
    struct Attachment {
        platform::Data data;
        std::string mimeType;
        std::string fileName;
    };

    static std::shared_ptr<MailComposeViewController> create();
    MailComposeViewController();

    static bool canSendMail();
    // Configures the device's mail account (what the system's settings would do; demo and tests).
    static void configureAccount(const std::string& address);
    static std::filesystem::path outboxFolder();

    void setMailComposeDelegate(std::weak_ptr<MailComposeViewControllerDelegate> delegate);
    void setToRecipients(std::vector<std::string> recipients);
    void setSubject(std::string subject);
    void setMessageBody(std::string body, bool isHTML);
    void addAttachmentData(platform::Data data, std::string mimeType, std::string fileName);
    void setBarStyle(BarStyle style) { barStyle_ = style; }
    BarStyle barStyle() const { return barStyle_; }

    const std::vector<std::string>& toRecipients() const { return recipients_; }
    const std::string& subject() const { return subject_; }
    const std::string& messageBody() const { return body_; }
    const std::vector<Attachment>& attachments() const { return attachments_; }

    // The buttons' actions: write the message (Sent, or Failed when it cannot be written), or not.
    void send();
    void cancel();
    // The message as it would be written.
    std::string rfc5322Message() const;

    void viewDidLoad() override;

private:
    void finish(MailComposeResult result, const std::optional<std::string>& error);

    std::weak_ptr<MailComposeViewControllerDelegate> delegate_;
    std::vector<std::string> recipients_;
    std::string subject_;
    std::string body_;
    bool isHTML_ = false;
    std::vector<Attachment> attachments_;
    BarStyle barStyle_ = BarStyle::Default;
};

}  // namespace platform::ui
