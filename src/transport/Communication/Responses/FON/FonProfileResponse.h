#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "src/transport/appframe/Response.h"

// One person's directory profile, read from the directory's XML reply. A reply that is not XML,
// or that holds no record where the request's lookup kind says it lies, leaves every field empty
// (0 for numbers) and is no error.
class FonProfileResponse : public Response {
public:
    // (type, number) in reply order.
    using PhoneNumbers = std::vector<std::pair<std::string, std::string>>;

    // Where the record lies in the reply, by lookup kind of the request.
    static constexpr const char* BY_ID_PATH =
        "FONServicePortTypeResponse.GetFONDetailByID.Response.getFONDetailByIDResponse.detail";
    static constexpr const char* BY_UUID_PATH =
        "FONServicePortTypeResponse.GetFONDetailByUUID.Response.getFONDetailByUUIDResponse.detail";

    static std::shared_ptr<FonProfileResponse> create(std::shared_ptr<const Request> request);
    explicit FonProfileResponse(std::shared_ptr<const Request> request);
    ~FonProfileResponse() override;

    // Raises BackendErrorException -1 "No response from server" for an empty payload; nothing else.
    void initWithPayload(const char* data, std::size_t length, const std::string& serverType) override;

    long long id() const { return mId; }
    long long uuid() const { return mUuid; }
    // What the contact screens pass as the photo id of a PeoplePhotoRequest.
    long long pictureId() const { return mPictureId; }
    const std::string& firstName() const { return mFirstName; }
    const std::string& lastName() const { return mLastName; }
    const std::string& altFirstName() const { return mAltFirstName; }
    const std::string& altLastName() const { return mAltLastName; }
    const std::string& officeDescription() const { return mOfficeDescription; }
    const std::string& managerName() const { return mManagerName; }
    long long managerNameId() const { return mManagerNameId; }
    const std::string& deptCode() const { return mDeptCode; }
    const std::string& deptCodeDescription() const { return mDeptCodeDescription; }
    const std::string& department() const { return mDepartment; }
    long long departmentId() const { return mDepartmentId; }
    const std::string& badge() const { return mBadge; }
    const std::string& outCode() const { return mOutCode; }
    const std::string& emailAddress() const { return mEmailAddress; }
    const PhoneNumbers& phoneNumbers() const { return mPhoneNumbers; }

private:
    long long mId = 0;
    long long mUuid = 0;
    long long mPictureId = 0;
    std::string mFirstName;
    std::string mLastName;
    std::string mAltFirstName;
    std::string mAltLastName;
    std::string mOfficeDescription;
    std::string mManagerName;
    long long mManagerNameId = 0;
    std::string mDeptCode;
    std::string mDeptCodeDescription;
    std::string mDepartment;
    long long mDepartmentId = 0;
    std::string mBadge;
    std::string mOutCode;
    std::string mEmailAddress;
    PhoneNumbers mPhoneNumbers;
};
