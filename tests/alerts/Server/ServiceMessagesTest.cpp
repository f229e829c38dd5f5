/*
 * Pins the JSON forms that the alert service and the queue entries use. Texts are parsed into the
 * message types, read through getters and written back, with exact strings compared because member
 * order and the final newline matter. The error cases go through two small templates that turn a
 * thrown exception into its text. Other cases cover members left out of a reply, both members of a
 * choice given at once, and one object read twice.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "src/alerts/DataLayer/Parsing/AlrtMetadata.h"
#include "src/alerts/DataLayer/Parsing/EcoTarvontfyMetadata.h"
#include "src/alerts/DataLayer/Parsing/Enrichment.h"
#include "src/alerts/DataLayer/Parsing/MetaDataJson.h"
#include "src/alerts/Server/Parsing/AlertContentRequestType.h"
#include "src/alerts/Server/Parsing/AlertContentResponseType.h"
#include "src/alerts/Server/Parsing/Application.h"
#include "src/alerts/Server/Parsing/ApplicationType.h"
#include "src/alerts/Server/Parsing/EcoAlertDefinitions.h"
#include "src/alerts/Server/Parsing/AlrtAlertDefinitions.h"
#include "src/alerts/Server/Parsing/NlrtAlertDefinitions.h"
#include "src/alerts/Server/Parsing/Service.h"
#include "src/alerts/Server/Parsing/UpdateNotifyStatus.h"
#include "src/alerts/Utils/Json.h"
#include "tests/alerts/AlertsTestSupport.h"

// The alert service's messages and the entry contents: reading, writing, the error texts.

namespace {

using namespace ACMobAlCatHttp;
using alerts_test::compact;

// A parse failure is recorded but does not stop the test; the value is returned as it stands.
Json::Value parse(const std::string& text) {
    Json::Value value;
    EXPECT_TRUE(DurirUzidido::DataLayer::Utils::ParseJson(text, value)) << text;
    return value;
}

// Gives the text of the exception that reading raises, or an empty string when the read succeeds,
// so one comparison covers both outcomes.
template <typename T>
std::string readError(const std::string& text) {
    T target;
    try {
        target.fromJson(parse(text));
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

// The read stays outside the try block: the input must be readable, and a reading error escapes as
// a test failure instead of passing for a writing error.
template <typename T>
std::string writeError(const std::string& text) {
    T target;
    target.fromJson(parse(text));
    try {
        target.toJson();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

// Members come out sorted by name whatever the order of the setter calls: id is set first here but
// is written after application and filterDial. The same string is passed to each write and holds
// just the last message afterwards.
TEST(ServiceMessagesTest, RequestsAreCompactByteOrderedWithFinalNewline) {
    std::string out;
    Service::writeGetAlertDefinitions(ApplicationType::asString(ApplicationType::ECO), out);
    EXPECT_EQ(out, "{\"GetAlertDefinitions\":\"ECO\"}\n");

    AlertContentRequestType content;
    content.setAlertId("ALRT-0001");
    content.setQueueName("NOTIFICATIONS.ALRT.0");
    Service::writeAlertContentRequest(content, out);
    EXPECT_EQ(out, "{\"AlertContentRequest\":{\"AlertId\":\"ALRT-0001\",\"QueueName\":\"NOTIFICATIONS.ALRT.0\"}}\n");

    UpdateNotifyStatus status;
    status.setId("NLRT-0002");
    status.setFilterDial(2);
    status.setApplication(Application::asString(Application::NLRT));
    NlrtNotificationIdentifier nlrt;
    nlrt.setSuid("Q1X");
    NotificationIdentifier id;
    id.setNlrtId(nlrt);
    status.setNotificationIdentifier(id);
    Service::writeUpdateNotifyStatusRequest(status, out);
    EXPECT_EQ(out,
              "{\"UpdateNotifyStatusRequest\":{\"application\":\"NLRT\",\"filterDial\":2,\"id\":\"NLRT-0002\","
              "\"notificationIdentifier\":{\"nlrtId\":{\"suid\":\"Q1X\"}}}}\n");
    // Flags that were not set are left out of the text above, while one set to false is written.
    // Unset and false are therefore different messages to the service.
    status.setIsBookmarked(true);
    status.setIsInteracted(false);
    Service::writeUpdateNotifyStatusRequest(status, out);
    EXPECT_EQ(out,
              "{\"UpdateNotifyStatusRequest\":{\"application\":\"NLRT\",\"filterDial\":2,\"id\":\"NLRT-0002\","
              "\"isBookmarked\":true,\"isInteracted\":false,\"notificationIdentifier\":{\"nlrtId\":{\"suid\":\"Q1X\"}}}}\n");
}

TEST(ServiceMessagesTest, MissingMemberAndEmptyCollectionTexts) {
    // The input lacks both isAudio and isSurprise, yet the text names isAudio alone: reading stops
    // at the first missing member it meets.
    EXPECT_EQ(readError<EcoAlertDefinition>(R"({"ids":["1"],"isSurvey":true,"isRelease":false,"tickerName":"T",)"
                                            R"("countryCode":"US","countryName":"United States","isAdvanceRelease":true})"),
              "Missing property isAudio is not optional!");
    EXPECT_EQ(readError<UpdateNotifyStatus>(R"({"id":"x","application":"ALRT"})"), "Missing property filterDial is not optional!");
    // The +01:00 offset is what differs in form from the timestamp in the round trip below, which
    // ends in +00:00 and is accepted.
    EXPECT_EQ(readError<AlertContentType>(R"({"id":"a","timestamp":"2014-03-05T10:20:30.000+01:00"})"),
              "Entity: Unable to parse time 2014-03-05T10:20:30.000+01:00");
    // An empty conditions list can be read; the rule against it is applied on writing. That is why
    // this case needs writeError.
    EXPECT_EQ(writeError<AlrtAlertDefinition>(
                  R"({"active":true,"alertDefinitionId":"1","conditions":[],"securities":["A"],"notes":""})"),
              "Empty collection conditions is not optional!");
    EXPECT_EQ(readError<ACNLRTMeta::MetaDataJson>(R"({"Suid":"s","ClassNum":1,"PreviewText":"p","WireName":"w",)"
                                                  R"("WireMnemonic":"m","WireNum":2})"),
              "Missing property ClusterId is not optional!");
    // No member of this type is required, so an empty object reads without error.
    EXPECT_EQ(readError<ACALRTMeta::AlrtMetadata>("{}"), "");
    // Reading a choice with neither member succeeds and leaves it empty; it is toJson, called in
    // the table below, that refuses it.
    NotificationIdentifier empty;
    empty.fromJson(parse("{}"));
    const struct {
        std::function<void()> call;
        const char* text;
    } throwers[] = {
        {[] { ApplicationType::asString(3); }, "Invalid enumId value for ApplicationType passed to asString()"},
        {[] { Application::asString(-1); }, "Invalid enumId value for Application passed to asString()"},
        {[&empty] { empty.toJson(); }, "Choice NotificationIdentifier has not data!"},
    };
    for (const auto& thrower : throwers) {
        try {
            thrower.call();
            // Reached when the call returns normally. Without it, a call that stopped throwing
            // would pass unnoticed.
            ADD_FAILURE() << "no error: " << thrower.text;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), thrower.text);
        }
    }
}

TEST(ServiceMessagesTest, RoundTripsAndChoices) {
    // Both members of the choice are present in the input. The ecoId one is kept and the other
    // reads as null, although nlrtId comes first in the text.
    NotificationIdentifier id;
    id.fromJson(parse(R"({"nlrtId":{"suid":"S"},"ecoId":{"scheduleId":1,"alertType":2}})"));
    EXPECT_FALSE(id.getEcoId().isNull());
    EXPECT_TRUE(id.getNlrtId().isNull());

    NlrtAlertDefinition nlrt;
    nlrt.fromJson(parse(R"({"id":501,"name":"Tech"})"));
    // An absent optional member is null rather than empty, and writing leaves it out, so the text
    // comes back unchanged.
    EXPECT_TRUE(nlrt.getDescription().isNull());
    EXPECT_EQ(compact(nlrt.toJson()), R"({"id":501,"name":"Tech"})");

    EcoAlertDefinitions eco;
    // The return value tells whether the reply has the expected outer member, not whether it
    // carries definitions: an empty body returns true with an empty list.
    EXPECT_TRUE(Service::readGetEcoAlertDefinitionsResponse(parse(R"({"GetEcoAlertDefinitionsResponse":{}})"), eco));
    EXPECT_TRUE(eco.getDefinitions().empty());
    // A reply without the member leaves what the target held.
    EcoAlertDefinitions held;
    ASSERT_TRUE(Service::readGetEcoAlertDefinitionsResponse(
        parse(R"({"GetEcoAlertDefinitionsResponse":{"definitions":[{"ids":["7"],"isSurvey":false,"isRelease":true,)"
              R"("tickerName":"CPI","countryCode":"US","countryName":"United States","isAudio":false,)"
              R"("isSurprise":false,"isAdvanceRelease":false}]}})"),
        held));
    ASSERT_EQ(held.getDefinitions().size(), 1u);
    // A false return must leave the target alone, so the one definition read above is still there.
    // A caller can therefore reuse its held object across replies.
    EXPECT_FALSE(Service::readGetEcoAlertDefinitionsResponse(parse(R"({"Other":{}})"), held));
    EXPECT_EQ(held.getDefinitions().size(), 1u);

    const std::string content = R"({"AlertContents":{"category":"ALRT","enrichment":"{}","eventId":"ALRT-0001",)"
                                R"("flags":["STARRED"],"id":"ALRT-0001","timestamp":"2014-03-05T10:20:30.000+00:00"}})";
    AlertContentResponseType response;
    response.fromJson(parse(content));
    // The timestamp is held in whole seconds since 1970 UTC: 16134 days * 86400 + 37230 seconds
    // for 10:20:30 = 1394014830. Writing restores the .000+00:00 form, so the text matches again.
    EXPECT_EQ(response.getAlertContents().getTimestamp(), 1394014830);
    EXPECT_EQ(compact(response.toJson()), content);

    ACECOMeta::EcoTarvontfyMetadata ecoMeta;
    ecoMeta.fromJson(alerts_test::ecoMeta(4, 17));
    // Values absent from the input stay null and are not added on writing, which the equality
    // below depends on.
    EXPECT_TRUE(ecoMeta.getActual().isNull());
    EXPECT_TRUE(ecoMeta.getSurprise().isNull());
    EXPECT_EQ(ecoMeta.toJson(), alerts_test::ecoMeta(4, 17));

    ACALRTMeta::AlrtMetadata alrt;
    // The empty object in the middle keeps its place as a security with null members; dropping it
    // would shift XYZ from index 2 to 1.
    alrt.fromJson(parse(R"({"securities":[{"briefTicker":"ABC"},{},{"displayTicker":"XYZ"}]})"));
    ASSERT_EQ(alrt.getSecurities().size(), 3u);
    EXPECT_EQ(alrt.getSecurities()[0].getBriefTicker().get(), "ABC");
    EXPECT_TRUE(alrt.getSecurities()[1].getParsekeyTicker().isNull());
    EXPECT_EQ(alrt.getSecurities()[2].getDisplayTicker().get(), "XYZ");
}

// The same object is read twice on purpose. The second text lacks flags and displayText, and
// values from the first read must not show through; a fresh object would not reveal that.
TEST(ServiceMessagesTest, EntryContentClearsOptionalMembersOnEachRead) {
    ACOuterCommon::Enrichment enrichment;
    enrichment.fromJson(parse(R"({"timestamp":"t","itemMetaData":"{}","flags":["STARRED"],"displayText":"d"})"));
    EXPECT_EQ(enrichment.getFlags().size(), 1u);
    enrichment.fromJson(parse(R"({"timestamp":"t","itemMetaData":"{}"})"));
    EXPECT_TRUE(enrichment.getFlags().empty());
    EXPECT_TRUE(enrichment.getDisplayText().isNull());
    EXPECT_TRUE(enrichment.getBackfillId().isNull());
    EXPECT_EQ(compact(enrichment.toJson()), R"({"itemMetaData":"{}","timestamp":"t"})");
}

}  // namespace
