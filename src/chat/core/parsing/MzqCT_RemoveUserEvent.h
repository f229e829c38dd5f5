#pragma once

#include <string>
#include <vector>

#include "src/foundation/WqsGen/Entity.h"
#include "src/chat/core/parsing/MzqCT_BasicEvent.h"

namespace MzqCT {

// A user removed from the room.
class RemoveUserEvent : public WqsGen::Entity {
public:
    Json::Value toJson() const override;
    void fromJson(const Json::Value& value) override;

    const long long& getRemoveeUuid() const { return mRemoveeUuid; }
    long long& getRemoveeUuid() { return mRemoveeUuid; }
    void setRemoveeUuid(const long long& value) { mRemoveeUuid = value; }
    const std::string& getRemoveeName() const { return mRemoveeName; }
    std::string& getRemoveeName() { return mRemoveeName; }
    void setRemoveeName(const std::string& value) { mRemoveeName = value; }
    const BasicEvent& getCommonData() const { return mCommonData; }
    BasicEvent& getCommonData() { return mCommonData; }
    void setCommonData(const BasicEvent& value) { mCommonData = value; }

private:
    long long mRemoveeUuid = 0;
    std::string mRemoveeName;
    BasicEvent mCommonData;
};

}  // namespace MzqCT
