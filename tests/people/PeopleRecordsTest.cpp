// The people feature's records read from replies: phone-directory records, directory profiles and
// the RING options, with the members of the wrong type and the numbers out of range.
#include <gtest/gtest.h>

#include "platform/foundation/JsonSerialization.h"
#include "src/people/Model/F2FonInfo.h"
#include "src/people/Model/F2Person.h"
#include "src/datacore/TarvoQ/KXATarvoManager.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueDatabase.h"
#include "src/people/API/Core/F2PeopleFONDataServiceRequest.h"
#include "src/people/API/Core/F2PeopleImageServiceRequest.h"
#include "src/people/API/Core/F2PeoplePhotoIdServiceRequest.h"
#include "src/people/API/F2PeopleRequest.h"
#include "src/people/API/F2PeopleSearchRequest.h"
#include "src/mail/MSG/UIBackend/KXAMessagePerson.h"
#include "src/people/API/Ring/F2RingDataService.h"
#include "src/people/API/Ring/F2RingRequestBuilder.h"
#include "src/people/API/Ring/F2RingServiceError.h"
#include "src/people/API/Ring/F2RingTransportError.h"
#include "src/people/API/Ring/Requests/F2RingGetCallPrivilegeRequest.h"
#include "src/people/API/Ring/Requests/F2RingGetFwdPrivilegeRequest.h"
#include "src/people/API/Ring/Requests/F2RingQuery.h"
#include "src/people/Model/Ring/F2RingOptionList.h"
#include "tests/datacore/DataCoreTestSupport.h"

namespace {

// Feeds short JSON literals to the people feature's record readers, RING option lists, request
// classes and error builders, and checks the values that come out. Almost every test takes the
// same path: the text is parsed into a platform value, one static reader or request handler turns
// it into a record, list, error or callback, and the expectations look at the result. The tests
// share no state, and one of them opens a key-value store, which it wipes at its end. Many
// literals are malformed on purpose, with wrong types, null members or numbers out of range,
// because the readers have to fall back to a neutral value and keep the rest of the reply.
platform::Value json(const char* text) { return platform::JsonSerialization::parse(text); }

// An empty object still counts as valid, so validity says nothing about content. Each member falls
// back by itself: the id to 0, texts and lists to empty, the manager to no manager at all, and the
// click-to-call right to false.
TEST(FonRecords, AnEmptyReplyIsAValidEmptyRecord) {
    const auto info = F2FonInfo::fromJson(json("{}"));
    EXPECT_TRUE(info.isValid());
    EXPECT_EQ(info.target.uuid, 0u);
    EXPECT_TRUE(info.target.name.empty());
    EXPECT_FALSE(info.manager);
    EXPECT_TRUE(info.colleagues.empty() && info.directs.empty() && info.tags.empty());
    EXPECT_TRUE(info.contactList.contacts.empty());
    EXPECT_FALSE(info.canClickToCall);
}

// One reply mixes good members with members of the wrong type, to show that a bad member costs
// only itself. The target still yields its name, location and phone numbers although its uuid is a
// text.
TEST(FonRecords, MembersAreReadByTheirTypes) {
    // The odd spelling "firsTname" is the key that is read; the value under "firstName" must not
    // win. In the arrays the bare 5 and the bare "text" stand where objects belong, and "directs"
    // is an object where an array belongs.
    const auto info = F2FonInfo::fromJson(json(R"({
        "target": {"uuid": "123", "pictureid": 7.9, "nameid": 4000, "firstName": "wrong", "firsTname": "Demo",
                   "locationDesc": "Demo Capital|New York|Floor 7", "hasPager": 1,
                   "phoneNumber": [{"type": "OFFC", "number": "+1", "tieExtension": "5550100", "displayOrder": 2}, 5]},
        "manager": {"uuid": 1007, "name": "Grace Hall"},
        "colleagues": [{"name": "A"}, "text", {"name": "B"}],
        "directs": {"name": "not an array"},
        "contactList": {"generalNote": "Desk", "contact": [{"info": {"name": "C", "uuid": 1005}, "note": "Client"}]},
        "tag": [{"type": 1, "tag": "rates", "count": 3}],
        "canClickToCall": true})"));
    EXPECT_EQ(info.target.uuid, 0u);  // a text is no id
    // A fraction is cut off, not rounded: 7.9 gives 7.
    EXPECT_EQ(info.target.pictureid, 7u);
    EXPECT_EQ(info.target.nameid, 4000);
    EXPECT_EQ(info.target.firstName, "Demo");
    // firm() and office() are cut out of the one locationDesc text at the bars: "Demo Capital|New
    // York|Floor 7" gives the first part as firm and the second as office.
    EXPECT_EQ(info.target.firm(), "Demo Capital");
    EXPECT_EQ(info.target.office(), "New York");
    // The reply says 1, not true, so a number other than 0 is accepted as a flag here.
    EXPECT_TRUE(info.target.hasPager);
    // The bare 5 after the phone object is skipped, so the list holds one record and no blank one.
    // The size is asserted, not just expected, because the next line indexes into the list.
    ASSERT_EQ(info.target.phoneNumbers.size(), 1u);
    EXPECT_EQ(info.target.phoneNumbers[0].tieExtension, "5550100");
    ASSERT_TRUE(info.manager);
    EXPECT_EQ(info.manager->uuid, 1007u);
    // Skipping closes the gap: "text" was the second element of three, so B moves up to index 1.
    ASSERT_EQ(info.colleagues.size(), 2u);
    EXPECT_EQ(info.colleagues[1].name, "B");
    // An object in place of the array gives an empty list; it is not taken as a list of one.
    EXPECT_TRUE(info.directs.empty());
    EXPECT_EQ(info.contactList.generalNote, "Desk");
    ASSERT_EQ(info.contactList.contacts.size(), 1u);
    EXPECT_EQ(info.contactList.contacts[0].note, "Client");
    EXPECT_EQ(info.contactList.contacts[0].info.uuid, 1005u);
    ASSERT_EQ(info.tags.size(), 1u);
    EXPECT_EQ(info.tags[0].count, 3);
    EXPECT_TRUE(info.canClickToCall);
}

// A JSON number is taken as an id only up to 2147483647, the largest signed 32-bit value, although
// the field is unsigned. One more, 2147483648, already gives 0, as do negative numbers.
TEST(FonRecords, IdsOutOfRangeAreAbsent) {
    struct Case {
        const char* member;
        std::uint32_t uuid;
    } cases[] = {{R"({"uuid": 4294967296})", 0}, {R"({"uuid": -5})", 0}, {R"({"uuid": 1e300})", 0},
                 {R"({"uuid": 2147483647})", 2147483647u}, {R"({"uuid": 2147483648})", 0}};
    // The range has to be tested before the number is narrowed: in C++ converting 1e300 to an
    // integer type is undefined, and 4294967296 cut to 32 bits would be 0 only by luck of its
    // value.
    for (const auto& c : cases) EXPECT_EQ(F2FonPerson::fromJson(json(c.member)).uuid, c.uuid) << c.member;
    // With no bar in the text the whole of it serves as the office, so a location of one part is
    // still shown.
    EXPECT_EQ(F2FonPerson::fromJson(json(R"({"locationDesc": "Solo"})")).office(), "Solo");
    EXPECT_EQ(F2FonInfo::outCodeText("H"), "Holiday");
    // "Y" reads as "In" while "H" names a kind of absence, so a code's text does not always mean
    // that the person is out.
    EXPECT_EQ(F2FonInfo::outCodeText("Y"), "In");
    // The addresses are compared, not the contents: the table is one lasting object, so callers
    // may keep a reference to it instead of getting a fresh table on each call.
    EXPECT_EQ(&F2FonInfo::outCodes(), &F2FonInfo::outCodes());
}

// A search entry's ids are decimal texts: the user id counts from 2, the people id is any signed
// 64-bit number (0 when the text is none or out of range).
TEST(PersonProfiles, SearchEntryIds) {
    // The two ids in a row are judged separately, so one may fail while the other stands: "1"
    // gives user id 0 beside a people id of -5. The rows sit on the edges: 4294967295 is the last
    // user id accepted and 4294967296 gives 0; INT64_MIN and INT64_MAX pass, and one above the
    // latter gives 0. "12a" gives 0 and not 12, so the whole text has to be a number.
    const struct {
        const char* uuid;
        const char* personId;
        std::uint32_t wantUuid;
        std::int64_t wantPeopleId;
    } cases[] = {
        {"1101", "2001", 1101, 2001},
        {"1", "-5", 0, -5},
        {"4294967295", "-9223372036854775808", 4294967295u, INT64_MIN},
        {"4294967296", "9223372036854775807", 0, INT64_MAX},
        {"x", "9223372036854775808", 0, 0},
        {"", "12a", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.uuid) + " / " + c.personId);
        // Both ids are passed as texts here, unlike the JSON numbers in the phone-directory
        // records, which is why the upper limit of the user id differs between the two readers.
        const auto person = F2PeopleSearchRequest::personFromJson(
            platform::Value::dictionary({{"Uuid", c.uuid}, {"PersonId", c.personId}, {"Name", "Anna Berg"}}));
        // An entry with unusable ids still yields a person with a personage; only the ids are 0.
        // The pointer is tested first because personage() is called through it.
        ASSERT_TRUE(person && person->personage());
        EXPECT_EQ(person->personage()->uuid.value, c.wantUuid);
        EXPECT_EQ(person->peopleId(), c.wantPeopleId);
    }
}

TEST(PersonProfiles, NamesAddressesAndIds) {
    // The reader builds the name from first and last name, and the address from three lines:
    // street, then city, state and zip with blanks between them, then country.
    const auto full = F2Person::fromJson(json(R"({"UUID": 1, "PersonID": 1101, "FirstName": "Anna", "LastName": "Berg",
        "Address1": "1 Loopback Plaza", "City": "New York", "State": "NY", "Zip": "10001", "CountryName": "United States",
        "PhotoID": 7001, "BirthDay": "1980-01-01"})"));
    EXPECT_EQ(full.uuid, 0u);  // 1 stands for none
    EXPECT_EQ(full.profileId, 1101u);
    EXPECT_EQ(full.name, "Anna Berg");
    EXPECT_EQ(full.organizationAddress, "1 Loopback Plaza\nNew York NY 10001\nUnited States");
    EXPECT_EQ(full.photoId, 7001u);
    const auto lone = F2Person::fromJson(json(R"({"City": "Lyon", "Zip": "69002", "CountryName": "France", "UUID": 99999999999})"));
    // Without street and state no empty first line and no double blank is left: "Lyon" and "69002"
    // are joined directly and the country follows on its own line.
    EXPECT_EQ(lone.organizationAddress, "Lyon 69002\nFrance");
    EXPECT_EQ(lone.uuid, 0u);  // beyond 32 bits: another user's id if it wrapped
    // Empty parts are dropped before joining, wherever they stand, so no separator is doubled,
    // leading or trailing: five parts with two filled give a single ", ".
    EXPECT_EQ(F2Person::joinStrings({"", "a", "", "b", ""}, ", "), "a, b");
}

// A number is reformatted only if the type is one of the two tie-extension spellings and it has
// exactly seven digits: 5550100 becomes (555) 0100. Six or eight digits, or the type Desk, leave
// the text as it came.
TEST(RingOptions, DisplayNumbers) {
    struct Case {
        const char* type;
        const char* number;
        const char* shown;
    } cases[] = {{"Tie-Extn", "5550100", "(555) 0100"}, {"Tie-Extension", "1234567", "(123) 4567"},
                 {"Tie-Extn", "555010", "555010"},      {"Tie-Extn", "55501000", "55501000"},
                 {"Desk", "5550100", "5550100"}};
    for (const auto& c : cases) EXPECT_EQ(F2RingOption(c.type, c.number, false).displayNumber(), c.shown) << c.type << c.number;
}

TEST(RingOptions, ForwardingListsHoldBackAnEmptyTieExtension) {
    // The four entries take three different paths: Desk and Fax are listed, the tie-extension
    // without a number is kept aside as the prototype for a typed one, and Voicemail is dropped
    // because "yes" is no boolean.
    auto list = F2RingOptionList::initWithNumbers(json(R"([
        {"Type": "Desk", "DisplayNumber": "2125550100", "IsSelected": false},
        {"Type": "Tie-Extension", "DisplayNumber": "", "IsSelected": true},
        {"Type": "Voicemail", "IsSelected": "yes"},
        {"Type": "Fax", "IsSelected": false}])"));
    ASSERT_EQ(list->count(), 2u);  // Desk and Fax (empty number); the text mark is unusable
    EXPECT_EQ(list->objectAtIndex(1)->number(), "");
    // The selection may be an option that is not in the list: the tie-extension held back was
    // marked, so it is both selection and prototype. Code that looks for the selection by index
    // must allow for that.
    ASSERT_TRUE(list->selection());
    EXPECT_TRUE(list->selection()->isTieExtension());
    EXPECT_EQ(list->customExtensionPrototype(), list->selection());
    // The prototype does not count as a custom extension; there is no index for one until a number
    // has been added.
    EXPECT_EQ(list->getCustomExtensionIndex(), F2RingOptionList::kNotFound);
    auto typed = std::make_shared<F2RingOption>("Tie-Extension", "5550199", true);
    list->addCustomExtension(typed);
    EXPECT_EQ(list->count(), 3u);
    list->addCustomExtension(std::make_shared<F2RingOption>("Tie-Extension", "5550198", true));
    ASSERT_EQ(list->count(), 3u);  // replaces the listed one, in its place
    EXPECT_EQ(list->objectAtIndex(2)->number(), "5550198");
    // Choosing through the list moves the mark: the typed extension was created as selected and
    // loses its mark when Desk gains one. Setting the mark on an option alone would not do both.
    list->setSelection(list->objectAtIndex(0));
    EXPECT_TRUE(list->objectAtIndex(0)->selected());
    EXPECT_FALSE(list->objectAtIndex(2)->selected());
    // Reading a reply does not tidy the marks. With two marked entries the later one becomes the
    // selection, yet the first keeps its own mark, so selected() on an option does not prove that
    // it is the list's selection.
    const auto twoMarked = F2RingOptionList::initWithNumbers(json(R"([{"Type":"A","IsSelected":true},{"Type":"B","IsSelected":true}])"));
    EXPECT_EQ(twoMarked->selection()->type(), "B");
    EXPECT_TRUE(twoMarked->objectAtIndex(0)->selected());
    // A null value in place of the array still gives a list object with nothing in it, so callers
    // need no null check before count().
    EXPECT_EQ(F2RingOptionList::initWithNumbers(platform::Value())->count(), 0u);
}

// A suite of its own, because googletest wants all tests of a suite to use the same fixture class,
// and the RingOptions tests above use none. This one needs the data-core fixture for the key-value
// store it opens.
class RingCallableOptionsTest : public datacore_test::DataCoreTest {};

TEST_F(RingCallableOptionsTest, CallableListsPreferTheStoredChoice) {
    // The same entries are read twice below, always with A marked, so any change of selection
    // between the two lists can come only from the store.
    const auto entries = json(R"([
        {"Type": "A", "DisplayNumber": "1", "CallMode": "DESK", "IsSelected": true},
        {"Type": "B", "DisplayNumber": "2", "CallMode": "DESK", "IsSelected": false},
        {"Type": "C", "DisplayNumber": "3", "CallMode": "CALLBACK", "IsSelected": false},
        {"Type": "Tie-Extn", "DisplayNumber": "5550100", "CallMode": "DESK", "IsSelected": false},
        {"Type": "D", "CallMode": "DESK", "IsSelected": false}])");
    const auto manager = KXATarvoManager::create(5151, "CALLER", nullptr);
    // This one store is handed to the three lists that follow and is all that connects them. The
    // order of the steps matters: the first list relies on it being empty, the other two on the
    // choice made in between.
    const auto cache = F2KeyValueDatabase::create(5151, manager, F2KeyValueDatabaseContextRing);

    // Nothing stored yet: the service's choice.
    const auto list = F2RingOptionList::initWithCallableNumbers(entries, cache);
    ASSERT_EQ(list->count(), 3u);  // the tie-extension is only the prototype; D has no number
    EXPECT_EQ(list->selection()->type(), "A");
    EXPECT_TRUE(list->customExtensionPrototype()->isTieExtension());

    // The user's choice is stored and wins over the service's next time, which is no longer marked.
    list->setSelection(list->objectAtIndex(2));
    const auto again = F2RingOptionList::initWithCallableNumbers(entries, cache);
    ASSERT_TRUE(again->selection());
    EXPECT_EQ(again->selection()->type(), "C");
    EXPECT_TRUE(again->objectAtIndex(2)->selected());
    // The mark that came with A is taken away when the stored choice wins, so here the marks and
    // the selection agree, unlike in a forwarding list with two marks.
    EXPECT_FALSE(again->objectAtIndex(0)->selected());

    // A stored choice the service no longer lists leaves the service's choice standing.
    const auto without = F2RingOptionList::initWithCallableNumbers(json(R"([
        {"Type": "A", "DisplayNumber": "1", "CallMode": "DESK", "IsSelected": false},
        {"Type": "B", "DisplayNumber": "2", "CallMode": "DESK", "IsSelected": true}])"), cache);
    // C is still the stored choice but is not among these two entries, so the mark on B decides. A
    // stored choice is used only if it matches an entry of the present reply.
    EXPECT_EQ(without->selection()->type(), "B");
    EXPECT_FALSE(without->objectAtIndex(0)->selected());
    EXPECT_TRUE(without->objectAtIndex(1)->selected());

    // The store may be null; then the reply alone decides. With no entry marked the selection
    // stays null and the first entry is not chosen in its place.
    const auto none = F2RingOptionList::initWithCallableNumbers(
        json(R"([{"Type": "A", "DisplayNumber": "1", "CallMode": "DESK", "IsSelected": false}])"), nullptr);
    EXPECT_FALSE(none->selection());
    // Removes the stored choice of owner 5151, since the first list above expects A and would get
    // C from a store left behind.
    F2KeyValueDatabase::wipeAllDatabasesForOwnerUuid(5151);
}

// The two RING errors: a refusal carries the service's code and text, a failure on the way its kind
// and the one sentence a person can act on; both in the RING domain.
TEST(RingErrors, RefusalsAndFailuresOnTheWay) {
    const auto refused = F2RingServiceError::create(-7, "Extension not found");
    EXPECT_EQ(refused.domain, "F2RingErrorDomain");
    EXPECT_EQ(refused.code, -7);
    EXPECT_EQ(refused.localizedDescription(), "Extension not found");
    const auto fromReply = F2RingDataService::responseError(json(R"({"ErrorResponse": {"Rcode": 12, "Emsg": "No access"}})"));
    ASSERT_TRUE(fromReply);
    EXPECT_EQ(fromReply->code, 12);
    EXPECT_EQ(fromReply->localizedDescription(), "No access");
    // A null ErrorResponse counts as no refusal, so the mere presence of the key decides nothing.
    EXPECT_FALSE(F2RingDataService::responseError(json(R"({"ErrorResponse": null, "X": 1})")));
    // The kind is kept only in the code; the sentence is the same for all three. Code that has to
    // tell the failures apart must compare codes, not texts.
    for (const int kind : {0, 1, 2}) {
        const auto failed = F2RingTransportError::create(kind);
        EXPECT_EQ(failed.domain, "F2RingErrorDomain");
        EXPECT_EQ(failed.code, kind);
        EXPECT_EQ(failed.localizedDescription(), "Please check your connection.");
    }
    // The two rights are read from different reply members. If the names were swapped, each
    // request would find its member missing and answer no right without any error.
    EXPECT_STREQ(F2RingGetCallPrivilegeRequest::kReplyMember, "GetPVFRingCallControlResponse");
    EXPECT_STREQ(F2RingGetFwdPrivilegeRequest::kReplyMember, "GetPVFRingCallFwdResponse");
}

// A right's reply: "HasAccess" of its own member, a missing member or field is no right, and a
// refusal goes to the failure with the service's code and text instead of an answer.
TEST(RingRights, RepliesBecomeAnswersOrRefusals) {
    struct Case {
        const char* reply;
        int answer;  // -1: no answer, the failure
    } cases[] = {{R"({"GetPVFRingCallFwdResponse": {"HasAccess": true}})", 1},
                 {R"({"GetPVFRingCallFwdResponse": {}})", 0},
                 {R"({"GetPVFRingCallFwdResponse": {"HasAccess": null}})", 0},
                 {R"({"GetPVFRingCallControlResponse": {"HasAccess": true}})", 0},
                 {R"({})", 0},
                 {R"({"ErrorResponse": {"Rcode": 3, "Emsg": "No RING"}, "GetPVFRingCallFwdResponse": {"HasAccess": true}})", -1}};
    // The answer starts at -2, a value neither callback writes, so a request that calls neither of
    // them fails the comparison. A granted right arrives as true and is stored as 1, a denied one
    // as 0.
    for (const auto& c : cases) {
        int answer = -2;
        platform::Error error;
        F2RingGetFwdPrivilegeRequest request(
            std::make_shared<F2RingGetFwdPrivilegeQuery>(), [&](bool p) { answer = p; }, [&](const platform::Error& e) { answer = -1, error = e; });
        // The callbacks write to locals by reference and the results are read on the next line, so
        // the request has to call back before this call returns.
        request.handleResponse(json(c.reply));
        EXPECT_EQ(answer, c.answer) << c.reply;
        // The refusal row also carries HasAccess true. The error must be looked at first, or the
        // refused user would be given the right.
        if (c.answer == -1) {
            EXPECT_EQ(error.domain, "F2RingErrorDomain");
            EXPECT_EQ(error.code, 3);
            EXPECT_EQ(error.localizedDescription(), "No RING");
        }
    }
    int call = -2;
    F2RingGetCallPrivilegeRequest request(std::make_shared<F2RingGetCallPrivilegeQuery>(), [&](bool p) { call = p; },
                                          [&](const platform::Error&) { call = -1; });
    // The same reply gave 0 to the forwarding request above; the call request finds its own member
    // in it and answers 1.
    request.handleResponse(json(R"({"GetPVFRingCallControlResponse": {"HasAccess": true}})"));
    EXPECT_EQ(call, 1);
}

// The People core's three requests: their bodies, their reply members and their names.
TEST(PeopleCoreRequests, BodiesRepliesAndNames) {
    // One request object is prepared twice, by name id and then by uuid; the dictionary read after
    // each call shows that call's id.
    auto fon = F2PeopleFONDataServiceRequest::create();
    fon->prepareServiceRequestForNameId(77, "DEV");
    EXPECT_EQ(fon->requestDictionary()["GetFonInfo"]["nameid"].intValue(), 77);
    EXPECT_EQ(fon->requestDictionary()["GetFonInfo"]["DeviceInfo"]["deviceID"].stringValue(), "DEV");
    fon->prepareServiceRequestForUuid(9, "DEV");
    EXPECT_EQ(fon->requestDictionary()["GetFonInfo"]["uuid"].intValue(), 9);
    auto photo = F2PeoplePhotoIdServiceRequest::create();
    // Unlike the other two, this request takes no device id, only the user's.
    photo->prepareServiceRequestForUuid(9);
    EXPECT_EQ(photo->requestDictionary()["GetPhotoId"]["uuid"].intValue(), 9);
    auto image = F2PeopleImageServiceRequest::create();
    image->prepareServiceRequestForPhotoId(31, "DEV");
    // The body's key is not the reply's: the photo is asked for under "ImageId" and comes back
    // under "Image". The photo-id request differs likewise, with "GetPhotoId" out and "PhotoId"
    // back, while the phone-directory request uses "GetFonInfo" both ways.
    EXPECT_EQ(image->requestDictionary()["ImageId"]["PhotoId"].intValue(), 31);
    EXPECT_EQ(image->requestDictionary()["ImageId"]["Version"].intValue(), 1);
    // The rows hold references to the three requests, not copies, so the requests must live as
    // long as the table.
    const struct {
        const F2ServiceRequest& request;
        const char* name;
        const char* member;
    } kinds[] = {{*fon, "F2PeopleFONDataServiceRequest", "GetFonInfo"},
                 {*photo, "F2PeoplePhotoIdServiceRequest", "PhotoId"},
                 {*image, "F2PeopleImageServiceRequest", "Image"}};
    for (const auto& kind : kinds) {
        EXPECT_EQ(kind.request.className(), kind.name);
        // Builds replies such as {"PhotoId": {}}. The member's presence is enough for success,
        // even when the object is empty, and such a reply may also be stored for offline use.
        EXPECT_TRUE(kind.request.isSuccessResponse(json((std::string("{\"") + kind.member + "\": {}}").c_str()))) << kind.name;
        EXPECT_TRUE(kind.request.canStoreOfflineResponse(json((std::string("{\"") + kind.member + "\": {}}").c_str()))) << kind.name;
        EXPECT_FALSE(kind.request.isSuccessResponse(json(R"({"error": 1})"))) << kind.name;
        EXPECT_TRUE(kind.request.canGetOfflineResponse()) << kind.name;
    }
    // The directory's refusals and failures on the way.
    const auto refused = F2PeopleRequest::responseErrorFromJson(json(R"({"ErrorInfo": {"ErrorCode": 4, "ErrorMessage": "Busy"}})"));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->domain, "F2 People Error");
    EXPECT_EQ(refused->code, 4);
    EXPECT_FALSE(F2PeopleRequest::responseErrorFromJson(json(R"({"ErrorInfo": null})")));
    // A transport failure carries a code but no user info, so readers of userInfo must expect a
    // null value there.
    EXPECT_EQ(F2PeopleRequest::transportError(Tarvo::Sender::TransactionError).code, 1);
    EXPECT_TRUE(F2PeopleRequest::transportError(Tarvo::Sender::TransactionError).userInfo.isNull());
}

// The envelope is built from the builder's properties as they stand when it is asked for, and
// one without its service name, version or id is refused.
TEST(RingEnvelope, BuiltFromThePropertiesAsTheyStand) {
    auto builder = F2RingRequestBuilder::builderForRingRequest("GetCallInfo", "GetCallInfoType");
    EXPECT_EQ(builder.svcId(), F2RingRequestBuilder::kServiceId);
    EXPECT_EQ(builder.appName(), "mobring");
    EXPECT_EQ(builder.appVersion(), "1.1");
    // The name and type given at creation are replaced afterwards; the envelope must show MakeCall
    // and 42, not the values the builder started with.
    builder.setRequestName("MakeCall");
    builder.setRequestType("MakeCallType");
    builder.setSvcId(42);
    const auto envelope = builder.request();
    const auto& service = envelope["WQS-Service"];
    EXPECT_EQ(service["id"].intValue(), 42);
    EXPECT_EQ(service["MobRingSvcRequest"]["name"].stringValue(), "MakeCall");
    EXPECT_EQ(service["MobRingSvcRequest"]["parameter"]["__type__"].stringValue(), "MakeCallType");
    // Each round starts from a fresh, complete builder and clears exactly one property, so the
    // exception can be laid to that property alone. For the service id 0 means missing.
    for (int cleared = 0; cleared < 3; ++cleared) {
        auto incomplete = F2RingRequestBuilder::builderForRingRequest("GetCallInfo", "GetCallInfoType");
        if (cleared == 0) incomplete.setAppName("");
        if (cleared == 1) incomplete.setAppVersion("");
        if (cleared == 2) incomplete.setSvcId(0);
        EXPECT_THROW(incomplete.request(), std::logic_error) << cleared;
    }
}

}  // namespace
