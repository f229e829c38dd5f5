#include "testing/gateway/news/NewsServices.h"

#include <json/json.h>

#include <optional>
#include <utility>

#include "testing/gateway/GatewayJson.h"
#include "testing/gateway/TestGateway.h"

namespace testgateway {

struct NewsServices::Passkey {};

namespace {

constexpr std::int32_t kNewsServicesNotice = 158;

Json::Value newsDemoLink(const char* type, Json::Value content, const char* tagId) {
    Json::Value link(Json::objectValue);
    link["content"][type] = std::move(content);
    link["tagId"] = tagId;
    return link;
}

Json::Value newsDemoAttachment(int type, Json::Value id, const char* extension, const char* description,
                               const char* tagId) {
    Json::Value attachment(Json::objectValue);
    attachment["type"] = type;
    attachment["id"] = std::move(id);
    attachment["extension"] = extension;
    attachment["description"] = description;
    attachment["tagId"] = tagId;
    return attachment;
}

// The stories of the demo corpus (docs/news.md), as the story service answers them.
std::optional<Json::Value> newsDemoStory(const std::string& suid) {
    Json::Value story(Json::objectValue);
    if (suid == NewsServices::kMarketStorySuid) {
        story["url"] = "https://news.example.test/stories/NEWSDEMO0001";
        story["wireId"] = 25;
        story["wireMnemonic"] = "KZN";
        story["headline"] = "Demo Markets Close Higher as Rates Hold";
        story["htmlContent"] =
            "<html><body><div class=\"storySection\">  Markets closed higher on Friday. <b>Rates held.</b>"
            "<div class=\"chart\">chart caption</div> Traders cheered.</div></body></html>";
        story["plainContent"] = "Markets closed higher on Friday. Rates held. Traders cheered.";
        story["links"] = Json::Value(Json::arrayValue);
        story["images"] = Json::Value(Json::arrayValue);
        Json::Value image(Json::objectValue);
        image["id"] = "IMG-DEMO-1";
        image["tagId"] = "img1";
        image["caption"] = "Trading floor";
        image["description"] = "Traders at work";
        story["images"].append(image);
        Json::Value metadata(Json::objectValue);
        metadata["isQJ"] = false;
        metadata["authors"] = Json::Value(Json::arrayValue);
        metadata["authors"].append("Ann Writer");
        metadata["timestamp"] = "2026-12-18T09:30:00Z";
        metadata["isBookmarked"] = false;
        metadata["isKestrolanNewsExclusive"] = true;
        metadata["isMarketMover"] = true;
        story["metadata"] = metadata;
        Json::Value wire(Json::objectValue);
        wire["isContentTransferable"] = true;
        wire["isClickableHeadline"] = true;
        wire["isServeFromWeb"] = false;
        wire["isDisplayBrowser"] = false;
        story["wireClassAttributes"] = wire;
        return story;
    }
    if (suid == NewsServices::kLinksStorySuid) {
        story["url"] = "https://news.example.test/stories/NEWSDEMO0002";
        story["wireId"] = 7;
        story["wireMnemonic"] = "DJN";
        story["headline"] = "Demo Story With Every Kind of Link";
        story["htmlContent"] =
            "<div class=\"storySection\">See <a id=\"l1\">the company</a> and <a id=\"l2\">its filing</a>.</div>";
        Json::Value links(Json::arrayValue);
        links.append(newsDemoLink("function", "IBM US Equity DES", "l1"));
        links.append(newsDemoLink("story", "NEWSDEMO0001", "l2"));
        links.append(newsDemoLink("people", 4242, "l3"));
        links.append(newsDemoLink("graphic", 17, "l4"));
        links.append(newsDemoLink("document", "DOC-DEMO-1", "l5"));
        links.append(newsDemoLink("website", "https://www.example.test/", "l6"));
        links.append(newsDemoLink("photo", 99, "l7"));
        Json::Value media(Json::objectValue);
        media["id"] = 555;
        links.append(newsDemoLink("video", media, "l8"));
        media["id"] = 556;
        links.append(newsDemoLink("audio", media, "l9"));
        links.append(newsDemoLink("company", "IBM US", "l10"));
        Json::Value empty(Json::objectValue);
        empty["content"] = Json::Value(Json::objectValue);  // no content type: dropped by the client
        empty["tagId"] = "l11";
        links.append(empty);
        story["links"] = links;
        Json::Value attachments(Json::arrayValue);
        attachments.append(newsDemoAttachment(0, "DOC-DEMO-1", "pdf", "Annual report", "a1"));
        attachments.append(newsDemoAttachment(4, 123, "pdf", "ignored by the client", "a2"));
        attachments.append(newsDemoAttachment(2, "VID-IN-ATTACHMENTS", "mp4", "skipped", "a3"));
        story["attachments"] = attachments;
        Json::Value videos(Json::arrayValue);
        videos.append(newsDemoAttachment(2, "VID-DEMO-1", "mp4", "Interview", "v1"));
        videos.append(newsDemoAttachment(0, "DOC-IN-VIDEOS", "pdf", "skipped", "v2"));
        story["videos"] = videos;
        Json::Value metadata(Json::objectValue);
        metadata["timestamp"] = "not a date";
        metadata["isBookmarked"] = true;
        story["metadata"] = metadata;
        return story;
    }
    return std::nullopt;
}

}  // namespace

NewsServices::NewsServices(const Passkey&) {}

std::shared_ptr<NewsServices> NewsServices::create() { return std::make_shared<NewsServices>(Passkey{}); }

std::shared_ptr<NewsServices> NewsServices::install(TestGateway& gateway) {
    auto services = create();
    gateway.setServiceHandler(kStoryApplicationId, services,
                              [](NewsServices& self, const GatewayFrame& request, const SessionInfo& session) {
                                  Mode mode;
                                  const auto parsed = GatewayJson::parse(request.bodyText());
                                  {
                                      std::lock_guard lock(self.newsServicesMutex_);
                                      mode = self.storyMode_;
                                      if (parsed && parsed->isObject() && (*parsed)["getStoryRequest"]["suid"].isString()) {
                                          self.storyRequests_.push_back((*parsed)["getStoryRequest"]["suid"].asString());
                                      }
                                  }
                                  if (mode == Mode::Silent) return std::optional<Reply>();
                                  Reply reply;
                                  std::string text;
                                  if (mode == Mode::Error) {
                                      text = "Story service unavailable";
                                      reply.requestType = kNewsServicesNotice;
                                  } else if (mode == Mode::NotJson) {
                                      text = "<html>not json";
                                  } else {
                                      text = self.answerStoryRequest(request.bodyText(), session.user);
                                  }
                                  reply.payload.assign(text.begin(), text.end());
                                  return std::optional<Reply>(std::move(reply));
                              });
    return services;
}

std::string NewsServices::answerStoryRequest(const std::string& body, const std::string& user) {
    const auto parsed = GatewayJson::parse(body);
    Json::Value error(Json::objectValue);
    if (!parsed || !parsed->isObject()) {
        error["error"] = "Bad request";
        return GatewayJson::write(error);
    }
    if ((*parsed)["markAsReadRequest"].isObject() && (*parsed)["markAsReadRequest"]["suid"].isString()) {
        std::lock_guard lock(newsServicesMutex_);
        readStories_.emplace(user, (*parsed)["markAsReadRequest"]["suid"].asString());
        return "{\"markAsReadResponse\":{}}";
    }
    const Json::Value& storyRequest = (*parsed)["getStoryRequest"];
    if (!storyRequest.isObject() || !storyRequest["suid"].isString()) {
        error["error"] = "Bad request";
        return GatewayJson::write(error);
    }
    const std::string suid = storyRequest["suid"].asString();
    if (suid == kRestrictedStorySuid) {
        error["error"] = "Not privileged for this story";
        return GatewayJson::write(error);
    }
    auto story = newsDemoStory(suid);
    if (!story) {
        error["error"] = "Story not found";
        return GatewayJson::write(error);
    }
    Json::Value answer(Json::objectValue);
    answer["getStoryResponse"] = std::move(*story);
    return GatewayJson::write(answer);
}

void NewsServices::setStoryMode(Mode mode) {
    std::lock_guard lock(newsServicesMutex_);
    storyMode_ = mode;
}

std::vector<std::string> NewsServices::storyRequests() const {
    std::lock_guard lock(newsServicesMutex_);
    return storyRequests_;
}

std::set<std::string> NewsServices::readStories(const std::string& user) const {
    std::lock_guard lock(newsServicesMutex_);
    std::set<std::string> result;
    for (const auto& [who, suid] : readStories_) {
        if (who == user) result.insert(suid);
    }
    return result;
}

}  // namespace testgateway
