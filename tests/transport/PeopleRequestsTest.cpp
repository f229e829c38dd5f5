#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "src/foundation/kxcpplib/BackendErrorException.h"
#include "src/transport/Communication/Requests/FON/FonPrivilegeRequest.h"
#include "src/transport/Communication/Requests/FON/FonProfileRequest.h"
#include "src/transport/Communication/Requests/PEOPLE/PeoplePhotoRequest.h"
#include "src/transport/Communication/Responses/FON/FonPrivilegeResponse.h"
#include "src/transport/Communication/Responses/FON/FonProfileResponse.h"
#include "src/transport/Communication/Responses/PEOPLE/PeoplePhotoResponse.h"
#include "tests/transport/SharedRequestTestSupport.h"

// The people directory's requests: photo, profile and privilege.

namespace {

using shared_request_test::sentBody;
using testgateway::SharedRequestServices;

constexpr const char* kPeopleGw = TransactionServerRequest::TYPE_NAME;

// Binary reply writer for the photo service's answers.
struct PeopleReply {
    std::string bytes;
    PeopleReply& integer(std::int32_t value) {
        for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<char>(static_cast<std::uint32_t>(value) >> shift));
        return *this;
    }
    PeopleReply& utf(const std::string& text) {
        bytes.push_back(static_cast<char>(text.size() >> 8));
        bytes.push_back(static_cast<char>(text.size()));
        bytes += text;
        return *this;
    }
    PeopleReply& raw(const std::string& text) {
        bytes += text;
        return *this;
    }
};

// Runs initWithPayload and gives the failure's code and text ({0, ""} when it succeeded).
template <typename ResponseType>
std::pair<int, std::string> peopleParse(ResponseType& response, const std::string& payload) {
    try {
        response.initWithPayload(payload.data(), payload.size(), kPeopleGw);
    } catch (const BackendErrorException& e) {
        return {e.errorCode(), e.reason()};
    }
    return {0, ""};
}

std::string peopleProfileXml(const std::string& operation, const std::string& detail) {
    const std::string inner = (operation == "GetFONDetailByID") ? "getFONDetailByIDResponse" : "getFONDetailByUUIDResponse";
    return "<?xml version=\"1.0\"?><FONServicePortTypeResponse><" + operation + "><Response><" + inner + ">" + detail +
           "</" + inner + "></Response></" + operation + "></FONServicePortTypeResponse>";
}

TEST(PeopleRequestBodies, PhotoRequestIsTheFixedBinaryBodyAndItsIdentityIgnoresTheUuid) {
    auto request = PeoplePhotoRequest::create(987, 11);
    const auto sent = sentBody(*request);
    EXPECT_EQ(sent.appId, 110);
    const std::vector<std::uint8_t> expected = {0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0x03, 0xDB, 0, 0, 0, 0x64, 0, 0, 0, 0x64, 0};
    EXPECT_EQ(std::vector<std::uint8_t>(sent.body.begin(), sent.body.end()), expected);
    EXPECT_EQ(request->getCachedRequestString(kPeopleGw), "3|987|100|100|false");

    auto other = PeoplePhotoRequest::create(987, 22);
    EXPECT_EQ(sentBody(*other).body, sent.body);
    EXPECT_EQ(other->getCachedRequestString(kPeopleGw), "3|987|100|100|false");
    EXPECT_EQ(other->uuid(), 22);

    // A large (64-bit) photo id goes whole into both.
    auto large = PeoplePhotoRequest::create(0x0102030405060708LL, 0);
    EXPECT_EQ(sentBody(*large).body.substr(4, 8), std::string("\x01\x02\x03\x04\x05\x06\x07\x08", 8));
    EXPECT_EQ(large->getCachedRequestString(kPeopleGw), "3|72623859790382856|100|100|false");

    // An identity remembered by the transport is kept.
    auto remembered = PeoplePhotoRequest::create(5, 0);
    remembered->setCachedRequestString("kept", kPeopleGw);
    EXPECT_EQ(remembered->getCachedRequestString(kPeopleGw), "kept");

    EXPECT_EQ(request->cacheRefreshTime(), 2592000);
    EXPECT_TRUE(request->isCachable());
    EXPECT_FALSE(request->isPersistent());
}

TEST(PeopleRequestBodies, DirectoryRequestsAndServerTypes) {
    struct Case {
        std::shared_ptr<Request> request;
        std::string body;
        int refresh;
    };
    const std::vector<Case> cases = {
        {FonProfileRequest::create(123456, 3), "3|123456", 86400},
        {FonProfileRequest::create(-7, 2), "2|-7", 86400},
        {FonPrivilegeRequest::create(), "4|0", 86400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(sentBody(*c.request).appId, 121);
        EXPECT_EQ(sentBody(*c.request).body, c.body);
        EXPECT_EQ(c.request->cacheRefreshTime(), c.refresh);
        EXPECT_FALSE(c.request->isPersistent());
        // Built alike whichever transport asks: these requests are not tied to the gateway's.
        const auto other = std::dynamic_pointer_cast<const TransactionServerRequest>(c.request->getServerRequest("Other"));
        ASSERT_NE(other, nullptr);
        EXPECT_EQ(other->getAppId(), 121);
        EXPECT_EQ(other->serialise()->toString(), c.body);
    }
    const auto photo = PeoplePhotoRequest::create(1, 1);
    const auto other = std::dynamic_pointer_cast<const TransactionServerRequest>(photo->getServerRequest("Other"));
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->getAppId(), 110);
    EXPECT_EQ(other->serialise()->toString(), sentBody(*photo).body);
}

TEST(PeoplePhotoReply, ParsesAndFailsAsTheServiceAndTheDataSay) {
    const std::string coverage = "Unexpected end of response data - possibly due to bad coverage";
    struct Case {
        const char* name;
        std::string payload;
        int code;
        std::string message;
        std::string text;
        std::string image;
    };
    const std::vector<Case> cases = {
        {"image", PeopleReply().integer(0).utf("hi").integer(3).raw("\x89PN").bytes, 0, "", "hi", "\x89PN"},
        {"empty image", PeopleReply().integer(0).utf("").integer(0).bytes, 0, "", "", ""},
        {"server error", PeopleReply().integer(5).utf("denied").bytes, 5, "denied", "", ""},
        {"ends inside the image", PeopleReply().integer(0).utf("t").integer(4).raw("ab").bytes, -1, coverage, "t", ""},
        {"ends inside the text", PeopleReply().integer(0).raw(std::string("\0\x09" "abc", 5)).bytes, -1, coverage, "", ""},
        {"ends before the count", PeopleReply().integer(0).utf("t").bytes, -1, coverage, "t", ""},
        {"claims 2 GB", PeopleReply().integer(0).utf("t").integer(INT_MAX).raw("ab").bytes, -1, coverage, "t", ""},
        {"negative count", PeopleReply().integer(0).utf("t").integer(-1).raw("ab").bytes, -1,
         "Invalid image length in response", "t", ""},
        {"empty", "", -1, "No response from server", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PeoplePhotoResponse response(PeoplePhotoRequest::create(987, 1));
        const auto [code, message] = peopleParse(response, c.payload);
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(response.text(), c.text);
        ASSERT_TRUE(response.image());
        EXPECT_EQ(std::string(response.image()->begin(), response.image()->end()), c.image);
    }
}

TEST(PeoplePhotoReply, ImageLargerThanOneReadPieceArrivesWhole) {
    std::string image(200000, '\0');
    for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<char>(i * 31);
    PeoplePhotoResponse response(PeoplePhotoRequest::create(1, 1));
    const auto payload = PeopleReply().integer(0).utf("x").integer(static_cast<std::int32_t>(image.size())).raw(image).bytes;
    EXPECT_EQ(peopleParse(response, payload).first, 0);
    EXPECT_EQ(std::string(response.image()->begin(), response.image()->end()), image);
}

TEST(FonPrivilegeReply, OnlyAFirstByteOfOneIsPrivileged) {
    for (const auto& [payload, privileged] : std::vector<std::pair<std::string, bool>>{
             {"1", true}, {"10", true}, {"0", false}, {"01", false}, {"x", false}}) {
        FonPrivilegeResponse response(FonPrivilegeRequest::create());
        EXPECT_EQ(peopleParse(response, payload).first, 0);
        EXPECT_EQ(response.privileged(), privileged) << payload;
    }
    FonPrivilegeResponse empty(FonPrivilegeRequest::create());
    EXPECT_EQ(peopleParse(empty, ""), std::make_pair(-1, std::string("No response from server")));
    EXPECT_FALSE(empty.privileged());
}

// Parsing profiles, with every log line collected (the base turns DEBUG on).
class FonProfileReply : public transport_test::TransportTestBase {};

TEST_F(FonProfileReply, FillsEveryFieldFromTheRecordAtThePathOfTheLookupKind) {
    const std::string detail =
        "<detail><ID>1001</ID><UUID>4242</UUID><PictureID>987</PictureID><FirstName>Ada</FirstName>"
        "<LastName>Lovelace</LastName><AltFirstName>A.</AltFirstName><AltLastName>L.</AltLastName>"
        "<OfficeDescription>Tower 7</OfficeDescription><ManagerName>Grace</ManagerName>"
        "<ManagerNameID>42</ManagerNameID><DeptCode>ENG</DeptCode><DeptCodeDescription>Engineering</DeptCodeDescription>"
        "<Department>Client</Department><DepartmentID>314</DepartmentID><Badge>B-1</Badge><OUTCode>IN</OUTCode>"
        "<EmailAddress>ada.secret@example.invalid</EmailAddress>"
        "<PhoneNumbers><Type>Office</Type><Number>555 0100</Number></PhoneNumbers>"
        "<PhoneNumbers><Type>Fax</Type></PhoneNumbers>"
        "<PhoneNumbers><Type>Mobile</Type><Number>555 0199</Number></PhoneNumbers></detail>";
    for (const auto& [kind, operation] : std::vector<std::pair<int, std::string>>{{2, "GetFONDetailByID"},
                                                                                 {3, "GetFONDetailByUUID"},
                                                                                 {7, "GetFONDetailByUUID"}}) {
        SCOPED_TRACE(kind);
        FonProfileResponse response(FonProfileRequest::create(1001, kind));
        ASSERT_EQ(peopleParse(response, peopleProfileXml(operation, detail)).first, 0);
        EXPECT_EQ(response.id(), 1001);
        EXPECT_EQ(response.uuid(), 4242);
        EXPECT_EQ(response.pictureId(), 987);
        EXPECT_EQ(response.firstName(), "Ada");
        EXPECT_EQ(response.lastName(), "Lovelace");
        EXPECT_EQ(response.altFirstName(), "A.");
        EXPECT_EQ(response.altLastName(), "L.");
        EXPECT_EQ(response.officeDescription(), "Tower 7");
        EXPECT_EQ(response.managerName(), "Grace");
        EXPECT_EQ(response.managerNameId(), 42);
        EXPECT_EQ(response.deptCode(), "ENG");
        EXPECT_EQ(response.deptCodeDescription(), "Engineering");
        EXPECT_EQ(response.department(), "Client");
        EXPECT_EQ(response.departmentId(), 314);
        EXPECT_EQ(response.badge(), "B-1");
        EXPECT_EQ(response.outCode(), "IN");
        EXPECT_EQ(response.emailAddress(), "ada.secret@example.invalid");
        const FonProfileResponse::PhoneNumbers phones = {{"Office", "555 0100"}, {"Mobile", "555 0199"}};
        EXPECT_EQ(response.phoneNumbers(), phones);
    }
    // Sizes only: no part of a person's profile reaches the log.
    EXPECT_GE(countLines("FonProfileResponse::initWithPayload(): length: "), 1u);
    expectNeverLogged("ada.secret");
    expectNeverLogged("Lovelace");
}

TEST_F(FonProfileReply, OddValuesAndMisplacedRecordsLeaveFieldsEmpty) {
    // The record under the by-id path, asked for by UUID: nothing is read.
    FonProfileResponse misplaced(FonProfileRequest::create(1, 3));
    EXPECT_EQ(peopleParse(misplaced, peopleProfileXml("GetFONDetailByID", "<detail><ID>5</ID></detail>")).first, 0);
    EXPECT_EQ(misplaced.id(), 0);

    const std::string detail =
        "<detail><ID>abc</ID><UUID> -12x</UUID><PictureID>99999999999</PictureID><ManagerNameID>-99999999999</ManagerNameID>"
        "<FirstName>Ada</FirstName><EmailAddress><Part>x</Part></EmailAddress>"
        "<PhoneNumbers><Type>Office</Type><Number>1</Number></PhoneNumbers></detail>";
    FonProfileResponse odd(FonProfileRequest::create(1, 2));
    EXPECT_EQ(peopleParse(odd, peopleProfileXml("GetFONDetailByID", detail)).first, 0);
    EXPECT_EQ(odd.id(), 0);
    EXPECT_EQ(odd.uuid(), -12);
    EXPECT_EQ(odd.pictureId(), INT_MAX);
    EXPECT_EQ(odd.managerNameId(), INT_MIN);
    EXPECT_EQ(odd.firstName(), "Ada");
    EXPECT_EQ(odd.emailAddress(), "");
    EXPECT_EQ(odd.phoneNumbers(), (FonProfileResponse::PhoneNumbers{{"Office", "1"}}));

    for (const std::string payload : {"not xml at all", "<a><b></a>", "<?xml version=\"1.0\"?><x/>"}) {
        FonProfileResponse response(FonProfileRequest::create(1, 2));
        EXPECT_EQ(peopleParse(response, payload).first, 0) << payload;
        EXPECT_EQ(response.firstName(), "");
    }
    FonProfileResponse empty(FonProfileRequest::create(1, 2));
    EXPECT_EQ(peopleParse(empty, ""), std::make_pair(-1, std::string("No response from server")));
}

// ---- Over the gateway ---------------------------------------------------------------------------

class PeopleRequestsGatewayTest : public shared_request_test::SharedRequestGatewayTest {};

TEST_F(PeopleRequestsGatewayTest, PhotoComesBackAsTheServiceSentIt) {
    auto result = run(PeoplePhotoRequest::create(987, 4242));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->getErrorCode(), 0) << result->getErrorMessage();
    auto response = std::dynamic_pointer_cast<PeoplePhotoResponse>(result->getResponse());
    ASSERT_TRUE(response);
    EXPECT_EQ(response->text(), "photo 987");
    EXPECT_EQ(*response->image(), SharedRequestServices::demoPhoto());

    auto missing = run(PeoplePhotoRequest::create(0, 4242));
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->getErrorCode(), 7);
    EXPECT_EQ(missing->getErrorMessage(), "Photo not found");
}

TEST_F(PeopleRequestsGatewayTest, ProfileAndPrivilegeComeBackParsed) {
    for (const int kind : {FonProfileRequest::LOOKUP_BY_ID, FonProfileRequest::LOOKUP_BY_UUID}) {
        auto result = run(FonProfileRequest::create(5150, kind));
        ASSERT_TRUE(result);
        EXPECT_EQ(result->getErrorCode(), 0) << result->getErrorMessage();
        auto profile = std::dynamic_pointer_cast<FonProfileResponse>(result->getResponse());
        ASSERT_TRUE(profile);
        EXPECT_EQ(profile->id(), 5150);
        EXPECT_EQ(profile->pictureId(), 987);
        EXPECT_EQ(profile->lastName(), "Demo");
        EXPECT_EQ(profile->phoneNumbers().size(), 2u);
    }

    auto privileged = run(FonPrivilegeRequest::create());
    ASSERT_TRUE(privileged);
    auto answer = std::dynamic_pointer_cast<FonPrivilegeResponse>(privileged->getResponse());
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->privileged());

    services_->setPrivileged(false);
    auto refused = run(FonPrivilegeRequest::create());
    ASSERT_TRUE(refused);
    answer = std::dynamic_pointer_cast<FonPrivilegeResponse>(refused->getResponse());
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->privileged());
    // The directory's answer is no one's secret: its debug line shows it.
    EXPECT_EQ(countLines("FonPrivilegeResponse::initWithPayload(): length: 1, payload: 1"), 1u);
    EXPECT_EQ(countLines("FonPrivilegeResponse::initWithPayload(): length: 1, payload: 0"), 1u);
    EXPECT_EQ(services_->directoryRequests(), (std::vector<std::string>{"2|5150", "3|5150", "4|0", "4|0"}));
}

}  // namespace
