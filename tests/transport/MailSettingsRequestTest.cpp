/*
 * Checks what the mail settings requests send and how they are handled, without a gateway.
 * Requests are built through their factories, turned into server requests by the support helpers,
 * and compared with exact text or hand-written binary bodies. The greeting request differs from
 * the others: its body is binary, it also has a text form for caching, and it depends on an
 * internal mail domain that is set on the class, not on the object. The last test covers the
 * caching policies and the reply class that a request creates.
 */
#include "tests/transport/MailSettingsTestSupport.h"

namespace mail_settings_test {

TEST(MailSettingsRequestTest, TextBodiesAreExact) {
    auto uuidUser = MessageUser::createUUIDUser(42, "Alice", 0);
    auto emailUser = MessageUser::createEmailUser("bob@mail.test", "Bob", 0);
    auto listUser = MessageUser::createSPDLUser(9, "TRADERS", 0);
    // A user of this kind is sent by uuid when it has one, here as 2|77, and by mail address when
    // the uuid is 0.
    auto kxUserWithUuid = MessageUser::createKXUser(1, 77, 3, "carol@kestrolan.net", "Carol", "x", 0);
    auto kxUserWithoutUuid = MessageUser::createKXUser(1, 0, 3, "dave@kestrolan.net", "Dave", "x", 0);

    // The factory takes only the recipient; the two flags are fields that have to be set before
    // the body is built.
    auto outCopy = [](std::shared_ptr<MessageUser> recipient, bool enabled, bool internet) {
        auto request = SetMsg9SettingsRequest::createOutCopyRequest(std::move(recipient));
        request->enabled = enabled;
        request->includeInternetMessages = internet;
        return request;
    };
    auto autoFwd = [](std::vector<std::shared_ptr<MessageUser>> recipients, bool enabled) {
        auto request = SetMsg9SettingsRequest::createAutoFwdRequest(
            std::make_shared<std::vector<std::shared_ptr<MessageUser>>>(std::move(recipients)));
        request->enabled = enabled;
        return request;
    };

    struct Case {
        const char* name;
        std::shared_ptr<Request> request;
        int appId;
        std::string body;
    };
    // Fields end with a separator and free text is preceded by its length, so "a|b" goes out
    // unescaped as 3|a|b. In 64|1|1|1|2|42 the fields after the code are the enabled flag, the
    // internet flag, the recipient kind, the length and the uuid. Without a usable recipient, or
    // when disabled, a change shrinks to a single 0 after its code.
    const std::vector<Case> cases = {
        {"greeting", SetMsg9Request::create("Hello"), 155, "63|5|Hello|"},
        {"greeting with separator", SetMsg9Request::create("a|b"), 155, "63|3|a|b|"},
        {"read out-copy", GetMsg9SettingsRequest::create(GetMsg9SettingsRequest::OUT_COPY), 155, "65|"},
        {"read auto-forward", GetMsg9SettingsRequest::create(GetMsg9SettingsRequest::AUTO_FWD), 155, "67|"},
        {"out-copy to uuid 42", outCopy(uuidUser, true, true), 155, "64|1|1|1|2|42|"},
        {"out-copy without internet", outCopy(emailUser, true, false), 155, "64|1|0|3|13|bob@mail.test|"},
        {"out-copy off", outCopy(nullptr, false, false), 155, "64|0|"},
        {"out-copy enabled without recipient", outCopy(nullptr, true, true), 155, "64|0|"},
        {"out-copy disabled with recipient", outCopy(uuidUser, false, true), 155, "64|0|"},
        {"out-copy to user with uuid", outCopy(kxUserWithUuid, true, false), 155, "64|1|0|1|2|77|"},
        {"out-copy to user without uuid", outCopy(kxUserWithoutUuid, true, false), 155,
         "64|1|0|3|18|dave@kestrolan.net|"},
        {"auto-forward to three", autoFwd({emailUser, listUser, uuidUser}, true), 155,
         "66|1|3|3|13|bob@mail.test|2|7|TRADERS|1|2|42|"},
        {"auto-forward skips empty entries", autoFwd({nullptr, uuidUser, nullptr}, true), 155, "66|1|1|1|2|42|"},
        {"auto-forward off", autoFwd({}, false), 155, "66|0|"},
        {"auto-forward enabled but empty", autoFwd({}, true), 155, "66|0|"},
        {"compose settings", MSGSettingsRequest::create(), 350, "{\"msgComposeSettings\":{} }"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto serverRequest = mailServerRequest(*c.request);
        ASSERT_TRUE(serverRequest);
        EXPECT_EQ(serverRequest->serialise()->toString(), c.body);
        EXPECT_EQ(serverRequest->getAppId(), c.appId);
        EXPECT_FALSE(serverRequest->flagOnce());
        // The server request has to point back to the very object it was made from, not to an
        // equal copy.
        EXPECT_EQ(serverRequest->getRequest(), c.request);
        // Only the gateway's server type is served.
        EXPECT_EQ(c.request->getServerRequest("HTTP"), nullptr);
    }
    EXPECT_EQ(mailBodyOf(*MSGSettingsRequest::create()).size(), 26u);
}

TEST(MailSettingsRequestTest, GreetingRequestIsBinaryWithAnIdentityText) {
    // This is a static setting shared by all greeting requests, so it is made before the first
    // request with addresses.
    Msg9Request::setInternalEmailDomain("kestrolan.net");
    auto single = Msg9Request::create(42);
    EXPECT_EQ(mailBodyOf(*single), MailBinary().i32(11).i32(1).i32(42).i32(0).bytes);
    EXPECT_EQ(single->getCachedRequestString(kMailTrSv), "11||1|42|0");
    EXPECT_EQ(mailServerRequest(*single)->getAppId(), 120);
    // The greeting request is served for any server type.
    EXPECT_TRUE(single->getServerRequest("HTTP"));

    // Only addresses that end in the internal domain are kept, and just that ending is cut off:
    // the third one keeps its first @ and becomes bo@b. The last address has the domain in front
    // of the @ and is dropped.
    auto addresses = std::make_shared<std::vector<std::string>>(std::vector<std::string>{
        "ann@kestrolan.net", "outsider@example.com", "bo@b@kestrolan.net", "kestrolan.net@example.com"});
    auto byAddress = Msg9Request::create(nullptr, addresses);
    ASSERT_EQ(*byAddress->names(), (std::vector<std::string>{"ann", "bo@b"}));
    EXPECT_EQ(mailBodyOf(*byAddress), MailBinary().i32(11).i32(0).i32(2).utf("ann").utf("bo@b").bytes);
    // With a null uuid list the text goes straight to the name count 2, while the binary body
    // above writes a uuid count of 0.
    EXPECT_EQ(byAddress->getCachedRequestString(kMailTrSv), "11||2|3|ann|4|bo@b");

    auto both = Msg9Request::create(std::make_shared<std::vector<long>>(std::vector<long>{7, 8}),
                                    std::make_shared<std::vector<std::string>>(1, "zed@kestrolan.net"));
    EXPECT_EQ(mailBodyOf(*both), MailBinary().i32(11).i32(2).i32(7).i32(8).i32(1).utf("zed").bytes);
    EXPECT_EQ(both->getCachedRequestString(kMailTrSv), "11||2|7|8|1|3|zed");
    // A text remembered for the server type wins over the computed one.
    both->setCachedRequestString("remembered", kMailTrSv);
    EXPECT_EQ(both->getCachedRequestString(kMailTrSv), "remembered");
}

TEST(MailSettingsRequestTest, PoliciesAndReplyClassesFollowTheSettingCode) {
    auto greeting = Msg9Request::create(1);
    EXPECT_EQ(greeting->getAppVersion(), 1);
    EXPECT_TRUE(greeting->isCachable());
    EXPECT_EQ(greeting->cacheRefreshTime(), 3600);
    EXPECT_TRUE(std::dynamic_pointer_cast<Msg9Response>(greeting->createResponse()));

    auto setGreeting = SetMsg9Request::create("x");
    EXPECT_EQ(setGreeting->getAppVersion(), 0);
    EXPECT_FALSE(setGreeting->isCachable());
    EXPECT_EQ(setGreeting->cacheRefreshTime(), 0);
    EXPECT_TRUE(std::dynamic_pointer_cast<GenericResponse>(setGreeting->createResponse()));

    auto readOutCopy = GetMsg9SettingsRequest::create(GetMsg9SettingsRequest::OUT_COPY);
    EXPECT_EQ(readOutCopy->getAppVersion(), 1);
    EXPECT_TRUE(readOutCopy->isCachable());
    EXPECT_EQ(readOutCopy->cacheRefreshTime(), 0);
    EXPECT_TRUE(std::dynamic_pointer_cast<GetMsg9OutCopyResponse>(readOutCopy->createResponse()));
    EXPECT_TRUE(std::dynamic_pointer_cast<GetMsg9AutoFwdResponse>(
        GetMsg9SettingsRequest::create(GetMsg9SettingsRequest::AUTO_FWD)->createResponse()));
    // 64 is the code of a change, which the read class has no reply for, so it creates none.
    EXPECT_EQ(std::make_shared<GetMsg9SettingsRequest>(64)->createResponse(), nullptr);

    // A change is not cachable, yet its refresh time is 59, while the out-copy read is cachable
    // with a refresh time of 0; neither policy can be derived from the other.
    auto setOutCopy = SetMsg9SettingsRequest::createOutCopyRequest(nullptr);
    EXPECT_FALSE(setOutCopy->isCachable());
    EXPECT_EQ(setOutCopy->cacheRefreshTime(), 59);
    EXPECT_TRUE(std::dynamic_pointer_cast<GetMsg9OutCopyResponse>(setOutCopy->createResponse()));
    EXPECT_TRUE(std::dynamic_pointer_cast<GetMsg9AutoFwdResponse>(
        SetMsg9SettingsRequest::createAutoFwdRequest(nullptr)->createResponse()));
    EXPECT_EQ(std::make_shared<SetMsg9SettingsRequest>(65, nullptr)->createResponse(), nullptr);

    auto compose = MSGSettingsRequest::create();
    EXPECT_TRUE(compose->isCachable());
    EXPECT_EQ(compose->cacheRefreshTime(), 600);
    EXPECT_TRUE(std::dynamic_pointer_cast<MSGSettingsResponse>(compose->createResponse()));
}

}  // namespace mail_settings_test
