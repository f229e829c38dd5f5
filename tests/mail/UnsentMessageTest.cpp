/*
 * Checks what an unsent message sends and when it refuses to, by comparing whole JSON bodies as
 * text. The compose cases fill a message under its lock, build the request and match it exactly,
 * so member order, defaults and left-out members all count. Further tests cover unfinished
 * uploads, which make the same builder throw, and the signed 32-bit tokens drawn from a time in
 * seconds. The last test does the opposite of the first: it calls the writers without the lock and
 * listens on the log for the warning.
 */
#include <gtest/gtest.h>
#include <json/json.h>

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Value.h"
#include "src/foundation/kxcpplib/KXException.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/mail/MSGManager/JsonRead.h"
#include "src/mail/MSGManager/cUnsentMessage.h"

using namespace MSG;

namespace {

// An empty alias or email and a uuid of 0 stand for an address the person does not have; a type of
// 0 puts the person in none of the recipient groups.
cPersonage unsentPerson(int type, const char* alias, std::uint32_t uuid, const char* email) {
    cPersonage p;
    p.type = type;
    p.alias = alias;
    p.uuid = uuid;
    p.email = email;
    return p;
}

}  // namespace

TEST(UnsentMessageTest, ComposeBodyExactly) {
    // The guard is taken before fill and held until the string is built, because the writers warn
    // when the record is read unlocked. The sender 4000000000 is above 2147483647, so an id
    // printed as signed would come out negative and fail the match.
    const auto compose = [](const std::function<void(cUnsentMessage&)>& fill) {
        cUnsentMessage m(-17, "plain");
        cLockableGuard guard(m);
        fill(m);
        return m.ConstructComposeString(UUID(4000000000u));
    };
    const std::string head = R"({"compose":{"duplicateToken":-17,"sender":4000000000,)";
    const std::string tail = R"(,"isRecipSettingFromMsg9":true}})";
    const struct {
        const char* name;
        std::function<void(cUnsentMessage&)> fill;
        std::string expected;
    } cases[] = {
        {"empty", [](cUnsentMessage&) {},
         R"("recipients":[],"composeOptions":{},"subject":"","text":"plain")"},
        {"cc only", [](cUnsentMessage& m) { m.AddRecipient(unsentPerson(cPersonage::CC, "", 5, "")); },
         R"("recipients":[{"flags":["CC"],"uuid":[5]}],"composeOptions":{},"subject":"","text":"plain")"},
        {"groups, kinds and address choice",
         [](cUnsentMessage& m) {
             m.AddRecipient(unsentPerson(cPersonage::BTO, "", 0, "b@x.com"));
             m.AddRecipient(unsentPerson(cPersonage::TO, "", 7, "t@x.com"));
             m.AddRecipient(unsentPerson(cPersonage::TO, "AL\"", 8, "a@x.com"));
             m.AddRecipient(unsentPerson(cPersonage::TO, "", 0, "e@x.com"));
             m.AddRecipient(unsentPerson(cPersonage::BCC, "", 0, ""));
             m.AddRecipient(unsentPerson(0, "NOKIND", 0, ""));
             m.SetSubject("Sub\nj");
         },
         R"("recipients":[{"flags":["TO"],"spdlId":["AL\""],"email":["e@x.com"],"uuid":[7]},{"flags":["BCC"]},)"
         R"({"flags":[],"email":["b@x.com"]}],"composeOptions":{},"subject":"Sub\nj","text":"plain")"},
        {"html over text and options",
         [](cUnsentMessage& m) {
             // The constructor's text "plain" must give way to the html, with no text member
             // beside it. The frequency is not set in this case, so ONCE is the default that goes
             // with a release time.
             m.SetBodyHtml("<p>x</p>");
             m.SetForwardingMode(FIRM_FORWARD);
             m.SetReleaseTimeStamp(2182573200);  // 2039: past what 32 bits hold
             m.SetOriginalMsgID(MsgID("orig\"1"));
         },
         R"("recipients":[],"composeOptions":{"allowForwarding":"FIRM_FORWARD","delay":{"frequency":"ONCE",)"
         R"("releaseTimeStamp":2182573200},"originalId":"orig\"1"},"subject":"","html":"<p>x</p>")"},
        {"frequency without release time is not sent",
         [](cUnsentMessage& m) {
             m.SetFrequency(cUnsentMessage::WEEKLY);
             m.SetForwardingMode(NO_FORWARD);
         },
         R"("recipients":[],"composeOptions":{"allowForwarding":"NO_FORWARD"},"subject":"","text":"plain")"},
        {"attachments and uploads",
         [](cUnsentMessage& m) {
             cAttachment a("application/x-kestrolan-function", "IBM <GO>", "");
             // The documentId set here, the empty name and the unset size must leave no member
             // behind in this attachment.
             a.documentId = "not sent";
             m.AddAttachment(a);
             cAttachment image("image/png", "img", "i.png");
             image.size = 10;
             image.contents = "AAA";
             image.imageContentId = "cid";
             image.imageContentIdAsFilename = "cid.png";
             image.imageContentType = "png";
             image.imageContentEncoding = "base64";
             m.AddAttachment(image);
             Json::Value uploads;
             // Uploads are written with a fixed set of members: extra is dropped, and the four
             // that the input lacks come out as null. The fileNode needs a value here, since
             // building the string throws otherwise.
             JsonRead::parse(R"([{"fileNode":"n1","fileName":"f","extra":1}])", uploads);
             m.SetUploadingAttachments(uploads);
             Json::Value files;
             // The size is dropped, and the name is written before the documentId although the
             // input has them the other way round.
             JsonRead::parse(R"([{"documentId":"d1","displayableName":"Doc","size":3}])", files);
             m.SetFileAttachments(files);
         },
         R"("recipients":[],"attachments":[{"mimeType":"application/x-kestrolan-function","descriptor":"IBM <GO>"},)"
         R"({"mimeType":"image/png","descriptor":"img","displayableName":"i.png","size":10,"contents":"AAA",)"
         R"("imageContentId":"cid","imageContentIdAsFilename":"cid.png","imageContentType":"png",)"
         R"("imageContentEncoding":"base64"}],"fileUploadAttachments":[{"fileNode":"n1","fileName":"f",)"
         R"("fileHashFunc":null,"fileHashValue":null,"mimeType":null,"displayableName":null}],)"
         R"("fileAttachments":[{"displayableName":"Doc","documentId":"d1"}],"composeOptions":{},"subject":"","text":"plain")"},
        {"empty upload array", [](cUnsentMessage& m) { m.SetUploadingAttachments(Json::Value(Json::arrayValue)); },
         R"("recipients":[],"composeOptions":{},"subject":"","text":"plain")"},
    };
    for (const auto& c : cases) {
        const std::string body = compose(c.fill);
        EXPECT_EQ(body, head + c.expected + tail) << c.name;
        // Parsing is a check of its own: it catches an expected text that is itself not valid
        // JSON.
        Json::Value parsed;
        EXPECT_TRUE(JsonRead::parse(body, parsed)) << c.name;
    }
}

// An upload counts as unfinished when an element of the array has no fileNode or a null one, and
// one such element is enough. An empty array, or a value that is not an array, even an object with
// a null fileNode, waits for nothing.
TEST(UnsentMessageTest, PendingUploadsThrowAndAreDetected) {
    const struct {
        const char* uploads;
        bool waiting;
    } cases[] = {
        {R"([{"fileNode":"n"},{"fileName":"f"}])", true},
        {R"([{"fileNode":null}])", true},
        {R"([{"fileNode":"n"},{"fileNode":"m"}])", false},
        {R"({"fileNode":null})", false},
        {"null", false},
        {"[]", false},
    };
    for (const auto& c : cases) {
        cUnsentMessage m("b");
        cLockableGuard guard(m);
        Json::Value uploads;
        ASSERT_TRUE(JsonRead::parse(c.uploads, uploads));
        m.SetUploadingAttachments(uploads);
        EXPECT_EQ(m.IsWaitingAttachmentsUpload(), c.waiting) << c.uploads;
        if (c.waiting) {
            // IsWaitingAttachmentsUpload and ConstructComposeString must agree: where the first
            // says waiting, the second throws. ADD_FAILURE is reached when nothing is thrown.
            try {
                m.ConstructComposeString(UUID(1));
                ADD_FAILURE() << "no throw for " << c.uploads;
            } catch (const KXException& e) {
                // Just the end of the message is compared, so the text in front of the colon is
                // free to vary.
                EXPECT_TRUE(std::string(e.what()).ends_with(":Attachment upload not finished")) << e.what();
            }
        } else {
            EXPECT_NO_THROW(m.ConstructComposeString(UUID(1)));
        }
    }
}

TEST(UnsentMessageTest, TokensWrapToSignedAndDifferAcrossThreads) {
    // 1,700,000,000 s × 1000 does not fit in 32 bits: the low 32 bits read as signed.
    const std::int32_t a = cUnsentMessage::DrawToken(1700000000);
    const std::int32_t b = cUnsentMessage::DrawToken(1700000000);
    // The unsigned product wraps modulo 2^32: 1700000000000 - 395 × 4294967296 = 3487918080, which
    // read as signed is -807049216. In signed int the multiplication would overflow, hence the u
    // suffixes.
    const std::uint32_t base = static_cast<std::uint32_t>(1700000000u * 1000u);
    // Subtracting as unsigned keeps the step at 1 even where the signed value jumps from
    // 2147483647 to -2147483648.
    EXPECT_EQ(static_cast<std::uint32_t>(b) - static_cast<std::uint32_t>(a), 1u);
    // The token may lie at most 999 above the base of its second, which keeps it out of the next
    // second's thousand.
    EXPECT_EQ((static_cast<std::uint32_t>(a) - base) < 1000u, true);
    // 1,700,000,002 s × 1000 has bit 31 set in its low 32 bits: a negative token and a minus sign.
    EXPECT_LT(cUnsentMessage::DrawToken(1700000002), 0);
    cUnsentMessage m(-123456, "");
    cLockableGuard guard(m);
    EXPECT_EQ(m.GetTokenString(), "-123456");
    EXPECT_EQ(m.GetType(), FolderType::LOCAL_DRAFT);
    EXPECT_TRUE(m.IsContentOnDevice());
    // An empty body counts as no plain text; setting one afterwards changes the answer.
    EXPECT_FALSE(m.IsPlainTextAvailable());
    m.SetBody("x");
    EXPECT_TRUE(m.IsPlainTextAvailable());

    // Drawn from several threads at once, within one second every token is distinct.
    std::vector<std::int32_t> tokens(4 * 200);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&tokens, t] {
            // Thread t writes slots t * 200 to t * 200 + 199 (thread 2: 400 to 599), so no two
            // threads touch the same element and the vector, sized beforehand, needs no lock. The
            // 800 draws fit in the 1000 offsets checked above.
            for (int i = 0; i < 200; ++i) tokens[t * 200 + i] = cUnsentMessage::DrawToken(1800000000);
        });
    // Joining must come before sorting: it ends the writes and makes them visible to this thread.
    for (auto& thread : threads) thread.join();
    // Sorting brings equal tokens together, so adjacent_find reaches the end when there is no
    // duplicate.
    std::sort(tokens.begin(), tokens.end());
    EXPECT_EQ(std::adjacent_find(tokens.begin(), tokens.end()), tokens.end());
}

namespace {

// Counts the debug warnings of records read without their lock while it lives.
class UnlockedReadWarnings {
public:
    UnlockedReadWarnings() {
        kxConsole_resetForTesting();
        kxConsole_overrideConfig(platform::Value::dictionary(
            {{"LOG", platform::Value::dictionary({{"stdoutLevel", "DEBUG"}, {"logfileLevel", "NONE"}})}}));
        // The tap gets its own share of the state and not this, so a log line that comes in while
        // the object goes away still finds a live mutex and counter.
        auto state = state_;
        kxConsole_installTap([state](LogLevelType, const std::string& text) {
            if (text.find("Accessor called without locking first") == std::string::npos) return;
            std::lock_guard guard(state->mutex);
            ++state->count;
        });
    }
    ~UnlockedReadWarnings() {
        // An empty tap replaces the counting one before the console is reset, the constructor's
        // steps taken back in reverse.
        kxConsole_installTap(KXConsoleTap());
        kxConsole_resetForTesting();
    }
    int count() const {
        // state_ points to a State that is not const, so this const method can lock the mutex
        // without mutable.
        std::lock_guard guard(state_->mutex);
        return state_->count;
    }

private:
    struct State {
        std::mutex mutex;  // guards count
        int count = 0;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace

// Every piece of the compose request is read under the record's lock: a writer called without it
// says so in the debug log.
TEST(UnsentMessageTest, EveryRequestPieceWarnsWhenReadWithoutTheLock) {
    const struct {
        const char* name;
        std::string (cUnsentMessage::*write)() const;
    } writers[] = {
        {"attachments", &cUnsentMessage::ConstructAttachmentsString},
        {"uploading attachments", &cUnsentMessage::ConstructUploadingAttachmentsString},
        {"file attachments", &cUnsentMessage::ConstructFileAttachmentsString},
        {"options", &cUnsentMessage::ConstructOptionsString},
        {"delay", &cUnsentMessage::ConstructDelayString},
    };
    UnlockedReadWarnings warnings;
    // No cLockableGuard here: taking one would silence the warnings the test waits for.
    cUnsentMessage m("b");
    int expected = 0;
    for (const auto& w : writers) {
        (m.*w.write)();
        ++expected;
        // The run loop is kept going during the wait, so a warning that reaches the tap after the
        // writer has returned still counts.
        EXPECT_TRUE(platform::RunLoop::main().runUntil([&] { return warnings.count() >= expected; }, 5)) << w.name;
        // The next goal starts from the real count, because a writer may warn more than once: with
        // 3 warnings after the first writer, the second must bring the count to 4.
        expected = warnings.count();
    }
}
