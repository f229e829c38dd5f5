/*
 * Builds a mail message from the fields set on the controller and queues it as a file in an outbox
 * folder; no network transfer happens here. The sheet's two buttons lead to send() and cancel(),
 * and both report through finish() to the delegate. send() first needs an account address, which
 * is kept in a property list beside the outbox, then writes the text from rfc5322Message().
 * Recipients, subject and attachments should be set before the view loads, since the labels copy
 * them once.
 */
#include "platform/ui/MailComposeViewController.h"

#include <sys/stat.h>

#include <ctime>
#include <fstream>

#include "platform/foundation/Date.h"
#include "platform/foundation/DeviceHome.h"
#include "platform/foundation/PropertyList.h"
#include "platform/security/Random.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

namespace platform::ui {

namespace {

std::filesystem::path mailFolder() { return DeviceHome::current().library() / "Mail"; }

// Reads the file on every call, so a newly configured account counts at once. A missing file or
// one whose root is not a dictionary gives an empty string, which canSendMail() takes as no
// account.
std::string accountAddress() {
    const auto account = PropertyList::tryReadFile(mailFolder() / "Account.plist");
    if (!account || !account->isDictionary()) return {};
    return (*account)["address"].stringValue();
}

// Header text: no line breaks can reach the header block.
std::string headerSafe(const std::string& text) {
    std::string out;
    for (char c : text) out += (c == '\r' || c == '\n') ? ' ' : c;
    return out;
}

// Base64 with CRLF line ends, also after the last line; empty input gives empty output. Callers
// can therefore append a boundary line straight after the result.
std::string base64Lines(const std::string& bytes) {
    static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve(bytes.size() * 4 / 3 + bytes.size() / 57 * 2 + 8);
    std::size_t column = 0;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const unsigned b0 = static_cast<unsigned char>(bytes[i]);
        // Bytes past the end count as zero for the bit arithmetic, and the tests below put '=' in
        // their place. "Hi" (0x48 0x69) gives the indices 18, 6 and 36, then padding: "SGk=".
        const unsigned b1 = i + 1 < bytes.size() ? static_cast<unsigned char>(bytes[i + 1]) : 0;
        const unsigned b2 = i + 2 < bytes.size() ? static_cast<unsigned char>(bytes[i + 2]) : 0;
        out += kAlphabet[b0 >> 2];
        out += kAlphabet[((b0 & 3) << 4) | (b1 >> 4)];
        out += i + 1 < bytes.size() ? kAlphabet[((b1 & 15) << 2) | (b2 >> 6)] : '=';
        out += i + 2 < bytes.size() ? kAlphabet[b2 & 63] : '=';
        column += 4;
        // 76 characters are 19 groups, or 57 input bytes. An input of exactly 57 bytes gets its
        // line break here and leaves column at 0, so the check after the loop adds no second one.
        if (column == 76) {
            out += "\r\n";
            column = 0;
        }
    }
    if (column != 0) out += "\r\n";
    return out;
}

// A header value that is not plain ASCII goes as an encoded word.
std::string encodedHeader(const std::string& text) {
    const std::string safe = headerSafe(text);
    bool ascii = true;
    for (char c : safe) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii) return safe;
    // The line breaks that base64Lines() adds must come out again, because an encoded word cannot
    // contain any.
    std::string encoded = base64Lines(safe);
    std::erase(encoded, '\r');
    std::erase(encoded, '\n');
    return "=?UTF-8?B?" + encoded + "?=";
}

// The result is placed between double quotes in the attachment headers, so a quote or backslash
// would end or alter the quoted string: a"b.txt becomes a_b.txt.
std::string quotedName(const std::string& name) {
    std::string out;
    for (char c : headerSafe(name)) out += (c == '"' || c == '\\') ? '_' : c;
    return out;
}

// Gives two lowercase digits per byte, high half first, so 12 bytes make 24 characters.
std::string randomHex(std::size_t bytes) {
    const auto random = platform::security::randomBytes(bytes);
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    for (auto b : random) {
        out += kHex[b >> 4];
        out += kHex[b & 15];
    }
    return out;
}

}  // namespace

std::shared_ptr<MailComposeViewController> MailComposeViewController::create() {
    return std::make_shared<MailComposeViewController>();
}

MailComposeViewController::MailComposeViewController() = default;

bool MailComposeViewController::canSendMail() { return !accountAddress().empty(); }

void MailComposeViewController::configureAccount(const std::string& address) {
    std::error_code ec;
    std::filesystem::create_directories(mailFolder(), ec);
    PropertyList::writeFile(mailFolder() / "Account.plist", Value::dictionary({{"address", address}}));
}

std::filesystem::path MailComposeViewController::outboxFolder() { return mailFolder() / "Outbox"; }

void MailComposeViewController::setMailComposeDelegate(std::weak_ptr<MailComposeViewControllerDelegate> delegate) {
    delegate_ = std::move(delegate);
}
void MailComposeViewController::setToRecipients(std::vector<std::string> recipients) { recipients_ = std::move(recipients); }
void MailComposeViewController::setSubject(std::string subject) { subject_ = std::move(subject); }
// The flag only selects the content type of the body part; the text itself is not converted.
void MailComposeViewController::setMessageBody(std::string body, bool isHTML) {
    body_ = std::move(body);
    isHTML_ = isHTML;
}
void MailComposeViewController::addAttachmentData(platform::Data data, std::string mimeType, std::string fileName) {
    attachments_.push_back({std::move(data), std::move(mimeType), std::move(fileName)});
}

// Assembles the headers, the body part, one part per attachment and the closing boundary. Boundary
// and Message-ID are drawn anew on each call, so two calls never serve as copies of the same
// message.
std::string MailComposeViewController::rfc5322Message() const {
    // Body and attachments are Base64, whose alphabet has no '-', so their content can never look
    // like a boundary line.
    const std::string boundary = "kxa-" + randomHex(12);
    const auto now = static_cast<std::time_t>(platform::Date::now().secondsSince1970);  // the device's clock
    std::tm parts{};
    // UTC is required here because the format below writes a fixed +0000 offset.
    gmtime_r(&now, &parts);
    char date[64];
    std::strftime(date, sizeof date, "%a, %d %b %Y %H:%M:%S +0000", &parts);
    std::string to;
    for (const auto& recipient : recipients_) to += (to.empty() ? "" : ", ") + headerSafe(recipient);
    std::string message;
    message += "From: " + headerSafe(accountAddress()) + "\r\n";
    message += "To: " + to + "\r\n";
    message += "Subject: " + encodedHeader(subject_) + "\r\n";
    message += std::string("Date: ") + date + "\r\n";
    message += "Message-ID: <" + randomHex(16) + "@kxa.invalid>\r\n";
    message += "MIME-Version: 1.0\r\n";
    // The empty line ends the message headers; each part likewise needs one between its own
    // headers and its content.
    message += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n";
    message += "--" + boundary + "\r\n";
    message += std::string("Content-Type: ") + (isHTML_ ? "text/html" : "text/plain") + "; charset=UTF-8\r\n";
    message += "Content-Transfer-Encoding: base64\r\n\r\n";
    message += base64Lines(body_);
    for (const auto& attachment : attachments_) {
        const std::string name = quotedName(attachment.fileName);
        message += "--" + boundary + "\r\n";
        message += "Content-Type: " + headerSafe(attachment.mimeType) + "; name=\"" + name + "\"\r\n";
        message += "Content-Disposition: attachment; filename=\"" + name + "\"\r\n";
        message += "Content-Transfer-Encoding: base64\r\n\r\n";
        message += base64Lines(std::string(attachment.data.begin(), attachment.data.end()));
    }
    // The two trailing dashes mark the end of the last part.
    message += "--" + boundary + "--\r\n";
    return message;
}

// Writes under a temporary name and renames at the end, so a message appears under its .eml name
// only after its text was written. Every path through here calls finish() once.
void MailComposeViewController::send() {
    if (!canSendMail()) return finish(MailComposeResult::Failed, std::string("No mail account is configured."));
    std::error_code ec;
    // The error code is not examined at this point: if the folder is absent, opening the stream
    // fails and the write check reports it.
    std::filesystem::create_directories(outboxFolder(), ec);
    const auto now = static_cast<std::time_t>(platform::Date::now().secondsSince1970);  // the device's clock
    std::tm parts{};
    gmtime_r(&now, &parts);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &parts);
    // The UTC stamp makes names sort by time to the second, and the 12 random digits tell apart
    // messages sent within the same second.
    const std::string name = std::string(stamp) + "-" + randomHex(6) + ".eml";
    const auto temporary = outboxFolder() / ("." + name + ".tmp");
    {
        // The enclosing block closes the stream, and so flushes it, before the file's mode is
        // changed and it is renamed.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << rfc5322Message();
        if (!out) return finish(MailComposeResult::Failed, std::string("The message could not be written."));
    }
    ::chmod(temporary.c_str(), 0600);
    // Source and target share a folder, so this is a rename within one directory rather than a
    // copy.
    std::filesystem::rename(temporary, outboxFolder() / name, ec);
    if (ec) return finish(MailComposeResult::Failed, ec.message());
    finish(MailComposeResult::Sent, std::nullopt);
}

void MailComposeViewController::cancel() { finish(MailComposeResult::Cancelled, std::nullopt); }

// The delegate is held weakly; if it is gone, the result is dropped. The sheet is not dismissed
// here.
void MailComposeViewController::finish(MailComposeResult result, const std::optional<std::string>& error) {
    if (auto delegate = delegate_.lock()) delegate->mailComposeControllerDidFinish(*this, result, error);
}

void MailComposeViewController::viewDidLoad() {
    auto root = view();
    // A sheet of its own: the labels' default dark text stays readable over any presenter.
    root->setBackgroundColor(Color::whiteColor());
    // The button actions hold a weak reference, since a strong one would let the controller's own
    // view tree keep it alive. sharedAs needs the controller to be owned by a shared_ptr, as
    // create() arranges.
    std::weak_ptr<MailComposeViewController> weak = sharedAs<MailComposeViewController>();
    // A view without a width yet is laid out as 320 points wide, which puts Send at x = 232 with 8
    // points to its right. Frames are computed once from this width.
    const double width = root->bounds().size.width > 0 ? root->bounds().size.width : 320;
    auto cancelButton = Button::create("Cancel");
    cancelButton->setFrame({{8, 20}, {80, 44}});
    cancelButton->setAccessibilityIdentifier("mail.cancel");
    cancelButton->addAction(ControlEvents::TouchUpInside, [weak](Control&, const Event*) {
        if (auto self = weak.lock()) self->cancel();
    });
    auto sendButton = Button::create("Send");
    sendButton->setFrame({{width - 88, 20}, {80, 44}});
    sendButton->setAccessibilityIdentifier("mail.send");
    sendButton->addAction(ControlEvents::TouchUpInside, [weak](Control&, const Event*) {
        if (auto self = weak.lock()) self->send();
    });
    std::string to;
    for (const auto& recipient : recipients_) to += (to.empty() ? "" : ", ") + recipient;
    auto toLabel = Label::create("To: " + to);
    toLabel->setFrame({{8, 72}, {width - 16, 24}});
    auto subjectLabel = Label::create("Subject: " + subject_);
    subjectLabel->setFrame({{8, 100}, {width - 16, 24}});
    subjectLabel->setAccessibilityIdentifier("mail.subject");
    auto attachmentsLabel = Label::create(std::to_string(attachments_.size()) + " attachments");
    attachmentsLabel->setFrame({{8, 128}, {width - 16, 24}});
    root->addSubview(cancelButton);
    root->addSubview(sendButton);
    root->addSubview(toLabel);
    root->addSubview(subjectLabel);
    root->addSubview(attachmentsLabel);
}

}  // namespace platform::ui
