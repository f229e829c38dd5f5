/*
 * Checks how a directory answer turns into rows, labels and person fields, and when an answer must
 * be ignored. fonProfile writes the answer as XML, has the real response class parse it and wraps
 * it as a transaction result, which the tests pass straight to onFonResponse, so no network is
 * involved. The person given to the provider is shared with the test and is changed by accepted
 * answers, so the tests read both objects. Several checks depend on the order of the answers,
 * because each one meets what earlier ones left behind.
 */
#include <gtest/gtest.h>

#include "ContactsUiTestSupport.h"
#include "platform/foundation/Date.h"
#include "src/contacts/ui/FonDataProvider.h"
#include "src/mail/MSG/UIBackend/KXAMessagePerson.h"
#include "src/transport/Communication/Requests/FON/FonProfileRequest.h"
#include "src/transport/Communication/Responses/FON/FonProfileResponse.h"
#include "src/transport/Communication/Responses/GenericResponse.h"
#include "src/transport/appframe/CocoaTransactionResult.h"
#include "src/transport/appframe/TransactionResult.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerRequest.h"

namespace {

using contacts_ui_test::RecordingDelegate;
using Rows = std::vector<std::int32_t>;

// A directory answer for a lookup by user id, `ageSeconds` old, as the transaction delivers it.
std::shared_ptr<CocoaTransactionResult> fonProfile(long long id, long long uuid, const std::string& more,
                                                double ageSeconds = 0, int errorCode = 0) {
    const auto request = FonProfileRequest::create(uuid, FonProfileRequest::LOOKUP_BY_UUID);
    auto response = std::make_shared<FonProfileResponse>(request);
    // The extra text goes into the detail element unescaped, so callers must pass complete,
    // well-formed elements.
    const std::string xml =
        "<?xml version=\"1.0\"?><FONServicePortTypeResponse><GetFONDetailByUUID><Response><getFONDetailByUUIDResponse>"
        "<detail><ID>" + std::to_string(id) + "</ID><UUID>" + std::to_string(uuid) + "</UUID>" + more +
        "</detail></getFONDetailByUUIDResponse></Response></GetFONDetailByUUID></FONServicePortTypeResponse>";
    response->initWithPayload(xml.data(), xml.size(), TransactionServerRequest::TYPE_NAME);
    // The answer is dated back from the present and cut to whole seconds, so an age of 301 lies
    // just past the limit of 300.
    response->setUpdateTime(static_cast<long>(platform::Date::now().secondsSince1970 - ageSeconds));
    // An age above 0 also sets the third argument, marking the answer as one from the cache; an
    // age of 0 gives a fresh one.
    return CocoaTransactionResult::create(std::make_shared<TransactionResult>(
        request, response, ageSeconds > 0, true, errorCode, "", false, TransactionServerRequest::TYPE_NAME));
}

// Fills each field the row checks need: three phones, an email, a manager, a badge and a picture
// id.
const std::string kFull =
    "<FirstName>Ada</FirstName><LastName>Demo</LastName><AltLastName>Dee</AltLastName>"
    "<OfficeDescription>Tower 7</OfficeDescription><ManagerName>Grace</ManagerName><ManagerNameID>42</ManagerNameID>"
    "<Department>Client</Department><Badge>OUT: Holiday</Badge><EmailAddress>ada@x.test</EmailAddress>"
    "<PictureID>987</PictureID>"
    "<PhoneNumbers><Type>OFFC</Type><Number>1</Number></PhoneNumbers>"
    "<PhoneNumbers><Type>CELL</Type><Number>2</Number></PhoneNumbers>"
    "<PhoneNumbers><Type>HOME</Type><Number>3</Number></PhoneNumbers>";

TEST(FonDataProviderTest, RowsLabelsAndTheCompletedPerson) {
    const auto person = KXAMessagePerson::personWithUUID(MSG::UUID(4242), "");
    const auto p = FonDataProvider::initWithMessagePerson(person, {});
    auto delegate = std::make_shared<RecordingDelegate>();
    p->setDelegate(delegate);
    p->onFonResponse(fonProfile(1001, 4242, kFull));

    // Phones get ids from 65 upwards in the order of the answer, so 68 would be a fourth phone and
    // has neither label nor value.
    EXPECT_EQ(p->rowsInSection(ContactSectionPhones), (Rows{65, 66, 67}));
    EXPECT_EQ(p->rowsInSection(ContactSectionEmails), Rows{61});
    // The rows are compared in display order, which is not the order of the ids: 59 stands before
    // 58.
    EXPECT_EQ(p->rowsInSection(ContactSectionDetails), (Rows{57, 59, 58}));
    const struct {
        std::int32_t rowId;
        std::optional<std::string> key, value;
    } rows[] = {
        {65, "Work", "1"}, {66, "Cell", "2"}, {67, "Home", "3"}, {68, std::nullopt, std::nullopt},
        {57, "Alt. Name", "Dee"}, {58, "Manager", "Grace"}, {61, "Email", "ada@x.test"},
    };
    for (const auto& r : rows) {
        // Section 1 is passed for all these rows, whichever section lists them, so label and value
        // must be found by row id alone.
        EXPECT_EQ(p->keyForSection(1, r.rowId), r.key) << r.rowId;
        EXPECT_EQ(p->valueForSection(1, r.rowId), r.value) << r.rowId;
    }
    // The delegate learns the new id before it is told that the data changed, and hears each once.
    EXPECT_EQ(delegate->calls, (std::vector<std::string>{"fonid:1001", "dataUpdated"}));
    EXPECT_EQ(person->fonId(), 1001);
    EXPECT_EQ(person->badge(), "OUT: Holiday");
    // The person had an empty name, which is filled from the first and last name of the answer.
    EXPECT_EQ(person->name(), "Ada Demo");
    EXPECT_EQ(p->firm(), "Tower 7");
    EXPECT_EQ(p->photoID(), 987);

    p->selectedForSection(6, 58);
    p->selectedForSection(2, 61);
    // Choosing the email row starts a message to that address; the line before it comes from the
    // manager row, which opens a person.
    EXPECT_EQ(delegate->calls.back(), "compose:ada@x.test");
    EXPECT_EQ(delegate->calls[delegate->calls.size() - 2], "person");
    // A type without a label of its own is only put into title case, word by word, so the OFFC in
    // it does not become "Work".
    EXPECT_EQ(FonDataProvider::phoneLabel("ALT OFFC"), "Alt Offc");
}

TEST(FonDataProviderTest, StaleFailedAndForeignAnswers) {
    const auto person = KXAMessagePerson::personWithUUID(MSG::UUID(4242), "Ada");
    // The badge and the name start with known values, so an unwanted overwrite would show.
    person->setBadge("IN");
    const auto p = FonDataProvider::initWithMessagePerson(person, {});
    auto delegate = std::make_shared<RecordingDelegate>();
    p->setDelegate(delegate);

    p->onFonResponse(fonProfile(1001, 4242, kFull, 0, 7));  // a failed transaction changes nothing
    EXPECT_EQ(p->profile(), nullptr);
    p->onFonResponse(fonProfile(1001, 4242, kFull, 301));  // from the cache, older than 300 s: no badge
    EXPECT_EQ(person->badge(), "IN");
    EXPECT_EQ(person->name(), "Ada");
    // The old answer is still good enough for the phone rows; it is the badge that must not be
    // taken from it.
    EXPECT_EQ(p->rowsInSection(ContactSectionPhones).size(), 3u);

    // One id answering for another person: dropped, the previous profile stays.
    const auto before = p->profile();
    p->onFonResponse(fonProfile(2002, 5555, "<OfficeDescription>Elsewhere</OfficeDescription><PictureID>5</PictureID>"));
    // Compares pointers, so the very same profile object must still be held. Both ids of the
    // dropped answer, 2002 and 5555, differ from the person's.
    EXPECT_EQ(p->profile(), before);
    EXPECT_EQ(p->firm(), "Tower 7");
    EXPECT_EQ(p->photoID(), 987);

    // An ID of 0 with the person's user id is accepted.
    p->onFonResponse(fonProfile(0, 4242, "<Department>New</Department>"));
    EXPECT_EQ(p->valueForSection(6, 59), "New");

    // Without an id of any kind nothing is asked; the id changes ask once.
    const auto nobody = FonDataProvider::initWithMessagePerson(KXAMessagePerson::personWithEmail("a@x.test", "A"), {});
    // An email address alone is no key for a directory lookup, so the request is not even marked
    // as made.
    nobody->requestDetails();
    EXPECT_FALSE(nobody->hasRequested());
    nobody->fonidChanged(9);
    EXPECT_TRUE(nobody->hasRequested());
}

// A successful answer that carries no profile leaves none held: the office and photo of the
// earlier answer stop showing, and the rows and person stay as they were.
TEST(FonDataProviderTest, AnAnswerWithoutAProfileDropsTheHeldOne) {
    const auto person = KXAMessagePerson::personWithUUID(MSG::UUID(4242), "");
    // This firm is the fallback: the office of a held profile hides it, and it shows again once
    // the profile is gone.
    person->setFirm("Own Firm");
    const auto p = FonDataProvider::initWithMessagePerson(person, {});
    p->onFonResponse(fonProfile(1001, 4242, kFull));
    ASSERT_EQ(p->firm(), "Tower 7");
    ASSERT_EQ(p->photoID(), 987);

    const auto request = FonProfileRequest::create(4242, FonProfileRequest::LOOKUP_BY_UUID);
    // The error code is 0, so this counts as a success, but the response is not of the profile
    // type. A failed answer, by contrast, would leave the held profile alone.
    p->onFonResponse(CocoaTransactionResult::create(std::make_shared<TransactionResult>(
        request, GenericResponse::create(request), false, true, 0, "", false, TransactionServerRequest::TYPE_NAME)));
    EXPECT_EQ(p->profile(), nullptr);
    EXPECT_EQ(p->firm(), "Own Firm");
    EXPECT_EQ(p->photoID(), 0);
    // The rows were worked out from the earlier answer and are not rebuilt here, so they outlast
    // the profile they came from.
    EXPECT_EQ(p->rowsInSection(ContactSectionPhones), (Rows{65, 66, 67}));
    EXPECT_EQ(person->name(), "Ada Demo");
}

}  // namespace
