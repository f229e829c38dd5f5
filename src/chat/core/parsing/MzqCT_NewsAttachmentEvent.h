#pragma once

#include <string>
#include <vector>

#include "src/foundation/WqsGen/Entity.h"
#include "src/chat/core/parsing/MzqCT_BasicEvent.h"

namespace MzqCT {

// A news story attached to the room.
class NewsAttachmentEvent : public WqsGen::Entity {
public:
    Json::Value toJson() const override;
    void fromJson(const Json::Value& value) override;

    const std::string& getUploader() const { return mUploader; }
    std::string& getUploader() { return mUploader; }
    void setUploader(const std::string& value) { mUploader = value; }
    const BasicEvent& getCommonData() const { return mCommonData; }
    BasicEvent& getCommonData() { return mCommonData; }
    void setCommonData(const BasicEvent& value) { mCommonData = value; }
    const std::string& getSuid() const { return mSuid; }
    std::string& getSuid() { return mSuid; }
    void setSuid(const std::string& value) { mSuid = value; }
    const std::string& getHeadline() const { return mHeadline; }
    std::string& getHeadline() { return mHeadline; }
    void setHeadline(const std::string& value) { mHeadline = value; }

private:
    std::string mUploader;
    BasicEvent mCommonData;
    std::string mSuid;
    std::string mHeadline;
};

}  // namespace MzqCT
