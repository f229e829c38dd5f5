#include "src/industryresearch/API/Requests/F2QJContentReads.h"

#include <json/value.h>

#include "src/industryresearch/API/F2QJJsonReads.h"
#include "src/industryresearch/API/F2QJRequest.h"
#include "src/industryresearch/Model/F2QJBit.h"
#include "src/industryresearch/Model/F2QJChapter.h"

namespace R = F2QJJsonReads;

namespace F2QJContentReads {

namespace {

platform::Value optionalValue(const Json::Value& object, const char* name) {
    const auto text = F2QJRequest::stringWithJSON(R::member(object, name));
    return text ? platform::Value(*text) : platform::Value();
}

}  // namespace

std::shared_ptr<F2QJBit> bitFromJson(const Json::Value& object) {
    F2Pair::Array links;
    for (const Json::Value& link : R::array(object, "links"))
        links.push_back(F2Pair::pairWithKey(optionalValue(link, "title"), optionalValue(link, "link")));
    return F2QJBit::initWithSuid(F2QJRequest::stringWithJSON(R::member(object, "suid")), R::integer(object, "pic"),
                                 F2QJRequest::stringWithJSON(R::member(object, "picLink")),
                                 F2QJRequest::stringWithJSON(R::member(object, "dataFunc")), std::move(links));
}

std::shared_ptr<F2QJChapter> chapterFromJson(const Json::Value& object) {
    auto chapter = F2QJChapter::initWithChapterId(R::text(object, "id"), R::text(object, "title"));
    for (const Json::Value& bit : R::array(object, "bits")) chapter->addBit(bitFromJson(bit));
    return chapter;
}

}  // namespace F2QJContentReads
