/*
 * Walks the crash log mail from the sender to the outbox folder, then reads the stored message
 * back and decodes its parts. One test tries both kinds of presenter, first without and then with
 * a mail account, so each refusal can be told from the other. Only the last attempt may leave a
 * message, and its body and attachments are compared with what was logged at the start.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/MailComposeViewController.h"
#include "platform/ui/ViewController.h"
#include "src/diagnostics/logs/DiagnosticsProvider.h"
#include "src/diagnostics/sending/DiagnosticsSender.h"
#include "src/foundation/kxcpplib/Base64.h"
#include "testing/harness/ScreenHarness.h"

namespace {

using platform::ui::MailComposeResult;
using testing_support::ScreenHarness;
using testing_support::ViewQuery;

// Takes the delegate role, which is what sets it apart from the plain controller that the sender
// ignores.
class MailPresenter : public platform::ui::ViewController, public platform::ui::MailComposeViewControllerDelegate {
public:
    void mailComposeControllerDidFinish(platform::ui::MailComposeViewController&, MailComposeResult result,
                                        const std::optional<std::string>&) override {
        // The parameter hides the member of the same name, so this-> is needed for the outcome to
        // be kept.
        this->result = result;
        dismissViewController(true);
    }
    // Empty until the compose screen reports back, so a mail that never finished cannot be
    // mistaken for a sent one.
    std::optional<MailComposeResult> result;
};

// partStart has to lie in the headers of the wanted part, as the search runs forward: the blank
// line ends the headers (4 is the length of its two line breaks) and the next boundary ends the
// content. A boundary starts with hyphens, which standard Base64 text does not contain.
std::string decodedPart(const std::string& message, std::size_t partStart) {
    const std::size_t begin = message.find("\r\n\r\n", partStart) + 4;
    const std::size_t end = message.find("--kxa-", begin);
    return [&] {
        const auto bytes = Kestrolan::Base64::decode(message.substr(begin, end - begin));
        return std::string(bytes.begin(), bytes.end());
    }();
}

TEST(CrashMailTest, TheOutboxMessageCarriesTheDescriptionTheReportsAndTheTransportLog) {
    ScreenHarness harness;
    auto provider = std::make_shared<DiagnosticsProvider>(
        DiagnosticsProvider::DeviceStrings{"3.1.4", "KXA iPhone", "Linux (x86_64)", "Linux (6.1)"});
    provider->updateEnabledState();
    for (int i = 1; i <= 3; ++i) {
        provider->logCrash("report " + std::to_string(i));
        // Moves the clock between reports, so that "report 3" is clearly the newest.
        harness.advance(1);
    }
    provider->logTransport("transport line");
    provider->flush();
    const auto noAccountAlert = ViewQuery::text("Email is not configured on this device. Please configure the email "
                                                "and try again.");
    // A presenter that cannot hear how the mail ended is offered nothing, account or not.
    auto plain = platform::ui::ViewController::create();
    harness.show(plain);
    DiagnosticsSender::showMessageCompose(plain, provider, "DEVICE-1");
    harness.pump();
    EXPECT_FALSE(harness.find(noAccountAlert));

    auto presenter = std::make_shared<MailPresenter>();
    harness.show(presenter);
    DiagnosticsSender::showMessageCompose(presenter, provider, "DEVICE-1");
    harness.pump();
    EXPECT_TRUE(harness.find(noAccountAlert));
    // Closes the alert, leaving the presenter free to present the compose screen later on.
    harness.tapAlertButton("OK");

    platform::ui::MailComposeViewController::configureAccount("person@example.test");
    // With an account configured, a missing compose screen can only be due to the presenter.
    DiagnosticsSender::showMessageCompose(plain, provider, "DEVICE-1");
    harness.pump();
    EXPECT_FALSE(plain->presentedViewController());
    DiagnosticsSender::showMessageCompose(presenter, provider, "DEVICE-1");
    harness.pump();
    harness.tap(ViewQuery::id("mail.send"));
    ASSERT_EQ(presenter->result, MailComposeResult::Sent);

    std::vector<std::filesystem::path> outbox;
    for (const auto& entry : std::filesystem::directory_iterator(platform::ui::MailComposeViewController::outboxFolder()))
        outbox.push_back(entry.path());
    // Exactly one file: the attempts that were turned away wrote nothing.
    ASSERT_EQ(outbox.size(), 1u);
    std::ifstream in(outbox[0], std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string message((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(message.find("To: diagnostics@kestrolan.example\r\n"), std::string::npos);
    EXPECT_NE(message.find("Subject: KXA iPhone 3.1.4 - Crash Log\r\n"), std::string::npos);
    const std::string body = decodedPart(message, message.find("Content-Type: text/plain; charset=UTF-8"));
    // rfind with position 0 can match only at the start, so this checks a prefix.
    EXPECT_EQ(body.rfind("Device Id: DEVICE-1\nApp Version: 3.1.4\n", 0), 0u);
    EXPECT_NE(body.find("\n\nCrash Logs: 3\n\nreport 3\n\n\n"), std::string::npos);  // the newest in the body
    std::size_t attachments = 0;
    for (std::size_t at = message.find("Content-Disposition: attachment"); at != std::string::npos;
         at = message.find("Content-Disposition: attachment", at + 1))
        ++attachments;
    // Three crash reports and the transport log; the newest report is attached as well as quoted
    // in the body.
    EXPECT_EQ(attachments, 4u);
    const std::size_t transport = message.find("filename=\"transport-logs.log\"");
    ASSERT_NE(transport, std::string::npos);
    EXPECT_NE(decodedPart(message, transport).find("|I|14|transport line|"), std::string::npos);
    // Nothing is deleted after a mail.
    EXPECT_TRUE(provider->hasCrashes());
}

}  // namespace
