/*
 * Answers the demo news requests of the test gateway: two story services and the story images, all
 * drawn from one fixed corpus built in code. The story handlers parse the body, note the requested
 * suid and copy the scripted mode under the mutex, then release it and let newsScriptedReply
 * choose between silence, an error, non-JSON text and the real answer. The answer methods parse
 * the body again and look the story up; the older service reshapes the same story instead of
 * keeping its own. Read marks are kept per user under that same mutex. Image requests reach the
 * services by a separate registration, registerFunctions, which install does not do.
 */
#include "testing/gateway/news/NewsServices.h"

#include <json/json.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <utility>

#include "testing/gateway/DemoPictures.h"
#include "testing/gateway/GatewayJson.h"
#include "testing/gateway/SharedRequestServices.h"
#include "testing/gateway/TestGateway.h"
#include "testing/gateway/mail/MailPictureServer.h"
#include "testing/gateway/news/NewsListServices.h"
#include "testing/gateway/news/NewsStoryDemoStories.h"
#include "testing/gateway/research/ResearchServices.h"

namespace testgateway {

// Defined here and only declared in the header, so code that sees just the header cannot make one
// and has to go through create() or install(). That keeps every instance owned by a shared_ptr,
// which shared_from_this in registerFunctions depends on.
struct NewsServices::Passkey {};

namespace {

// Request type put on the reply in Error mode; the other modes leave the default of Reply.
constexpr std::int32_t kNewsServicesNotice = 158;

// The content type becomes the one key inside "content": ("function", "IBM US Equity DES", "l1")
// gives {"content":{"function":"IBM US Equity DES"},"tagId":"l1"}. newsDemoOlderStory relies on
// this shape when it reads the first member name as the link's type.
Json::Value newsDemoLink(const char* type, Json::Value content, const char* tagId) {
    Json::Value link(Json::objectValue);
    link["content"][type] = std::move(content);
    link["tagId"] = tagId;
    return link;
}

// Formats epoch seconds as UTC: 1797586200 gives "2026-12-18T09:30:00Z", 20 characters, so the
// 32-byte buffer has room to spare.
std::string newsDemoIsoTime(long seconds) {
    const std::time_t time = seconds;
    std::tm parts{};
    // gmtime_r fills the caller's struct; plain gmtime would use a static one that handlers on
    // different threads could overwrite.
    gmtime_r(&time, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

// A short story of the demo corpus on the service's page: the headline the lists give it (else
// one naming its suid) and a one-sentence body naming its suid.
void fillShortDemoStory(Json::Value& story, const std::string& suid, const std::string& headline,
                        const std::string& body) {
    // An empty result means the lists have no headline for this suid, and the fallback below is
    // used.
    const std::string listed = NewsListServices::corpusHeadline(suid);
    story["url"] = "https://news.example.test/stories/" + suid;
    story["wireId"] = 25;
    story["wireMnemonic"] = "KZN";
    // The suid is appended directly, so the headline and body arguments must end with a space:
    // "Demo alert story " and S-1001 give "Demo alert story S-1001".
    story["headline"] = listed.empty() ? headline + suid : listed;
    // Reads the headline back from the story, so it must be set first; page title and headline
    // then agree whichever source was used.
    story["htmlContent"] = newsStoryDemoPage(story["headline"].asString(),
                                             "<div class=\"storySection\">" + body + suid + ".</div>", "Demo Newsroom");
    story["plainContent"] = body + suid + ".";
    Json::Value metadata(Json::objectValue);
    metadata["timestamp"] = "2026-12-18T08:00:00Z";
    metadata["isBookmarked"] = false;
    story["metadata"] = metadata;
    // The corpus wires let their stories be passed on, so the story screen's send item works.
    Json::Value wire(Json::objectValue);
    wire["isContentTransferable"] = true;
    wire["isClickableHeadline"] = true;
    wire["isServeFromWeb"] = false;
    wire["isDisplayBrowser"] = false;
    story["wireClassAttributes"] = wire;
}

// A broker report's story: the report's headline, its broker and analyst, its rating.
Json::Value researchDemoStory(const ResearchServices::Report& report) {
    Json::Value story(Json::objectValue);
    story["url"] = std::string("https://news.example.test/stories/") + report.suid;
    story["wireId"] = report.wireNumber;
    story["wireMnemonic"] = "RSCH";
    story["headline"] = report.headline;
    std::string sections = std::string("<div class=\"storySection\">") + report.broker + " on " + report.company + ".";
    std::string plain = std::string(report.broker) + " on " + report.company + ".";
    // The rating is a C string that must not be null. An empty one starts with the terminator,
    // reads as false, and leaves the rating sentence out of both the page and the plain text.
    if (*report.rating) {
        sections += std::string(" Rating: <b>") + report.rating + "</b>.";
        plain += std::string(" Rating: ") + report.rating + ".";
    }
    sections += "</div>";
    story["htmlContent"] = newsStoryDemoPage(report.headline, sections, std::string("A. Demo, ") + report.broker);
    story["plainContent"] = plain;
    story["links"] = Json::Value(Json::arrayValue);
    story["images"] = Json::Value(Json::arrayValue);
    Json::Value metadata(Json::objectValue);
    metadata["authors"] = Json::Value(Json::arrayValue);
    metadata["authors"].append("A. Demo");
    // The publication time goes through newsDemoIsoTime so that it has the same text form as the
    // fixed timestamps of the corpus.
    metadata["timestamp"] = newsDemoIsoTime(ResearchServices::publishedAt(report));
    metadata["isBookmarked"] = false;
    metadata["isQJ"] = false;
    story["metadata"] = metadata;
    return story;
}

// The id is a Json::Value because the corpus holds both text ids such as "DOC-DEMO-1" and numeric
// ones such as 123; newsDemoOlderStory turns the numbers into text.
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
    // Tests run from exact suids to suid patterns to the research and viewer lookups, and the
    // first match returns. A suid that has a known prefix but a number out of range is not refused
    // at once; it falls through to the later lookups.
    Json::Value story(Json::objectValue);
    if (suid == NewsServices::kMarketStorySuid) {
        story["url"] = "https://news.example.test/stories/NEWSDEMO0001";
        story["wireId"] = 25;
        story["wireMnemonic"] = "KZN";
        story["headline"] = "Demo Markets Close Higher as Rates Hold";
        // The markup carries leading spaces, a bold run and a chart caption. The plainContent
        // below has neither the spaces nor the caption, so a client's own text extraction can be
        // compared with it.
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
        // One link for each content type, then one with no type. Only l1 and l2 have an anchor in
        // the markup above; the tag ids from l3 on match nothing in it.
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
        // newsDemoLink takes its content by value, so changing the id here leaves the video link
        // already appended at 555.
        media["id"] = 556;
        links.append(newsDemoLink("audio", media, "l9"));
        links.append(newsDemoLink("company", "IBM US", "l10"));
        Json::Value empty(Json::objectValue);
        empty["content"] = Json::Value(Json::objectValue);  // no content type: dropped by the client
        empty["tagId"] = "l11";
        links.append(empty);
        story["links"] = links;
        // This list and the videos list each hold an entry with the other's usual type: a 2 here,
        // a 0 there. They exercise a client that filters by type, so keep them when editing the
        // story.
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
        // Text that does not parse as a time, for the client's handling of a bad timestamp. This
        // story also has no wireClassAttributes, so the older form reports all four copied flags
        // as false.
        metadata["timestamp"] = "not a date";
        metadata["isBookmarked"] = true;
        story["metadata"] = metadata;
        return story;
    }
    // The other stories of the headline corpus (NEWSDEMO0003 to NEWSDEMO0012): a short body each,
    // so every headline a list shows can be opened and downloaded.
    if (suid.size() == 12 && suid.rfind("NEWSDEMO00", 0) == 0) {
        // Skips the ten characters of the prefix; the size check guarantees two more. NEWSDEMO0012
        // gives 12, and letters in that place give 0, which is out of range. Numbers 1 and 2 have
        // returned above.
        const int number = std::atoi(suid.c_str() + 10);
        if (number >= 3 && number <= 12) {
            fillShortDemoStory(story, suid, "Demo story ", "The demo corpus story ");
            // One corpus story carries the demo video, so a download run asks the media server too.
            if (number == 5) {
                Json::Value videos(Json::arrayValue);
                videos.append(newsDemoAttachment(2, "VID-DEMO-1", "mp4", "Interview", "v1"));
                story["videos"] = videos;
            }
            return story;
        }
    }
    // The stories of the demo news alerts (S-1001 to S-1003, testing/gateway/alerts), so that a news
    // alert's detail opens its story.
    if (suid.size() == 6 && suid.rfind("S-100", 0) == 0 && suid[5] >= '1' && suid[5] <= '3') {
        fillShortDemoStory(story, suid, "Demo alert story ", "The story of the demo news alert ");
        return story;
    }
    // The company news of the demo's alerted securities (NEWSSEC00001 to NEWSSEC00013).
    if (suid.size() == 12 && suid.rfind("NEWSSEC000", 0) == 0) {
        // Same scheme as above with another ten-character prefix: NEWSSEC00013 gives 13, the last
        // one accepted.
        const int number = std::atoi(suid.c_str() + 10);
        if (number >= 1 && number <= 13) {
            fillShortDemoStory(story, suid, "Demo company story ", "The demo company story ");
            return story;
        }
    }
    // Research reports come from their own service's table, so a report listed there can be opened
    // here without being repeated in this corpus.
    if (const auto* report = ResearchServices::reportWithSuid(suid)) return researchDemoStory(*report);
    if (auto viewer = newsStoryViewerDemoStory(suid)) return viewer;
    return std::nullopt;
}

// The older story service's form of a corpus story.
Json::Value newsDemoOlderStory(const Json::Value& story) {
    // The story is const, so a missing member reads as null and is not inserted. Null gives false
    // from asBool and no turns in a loop, which lets the short stories, having no links, images or
    // attachments, pass through unchanged code.
    Json::Value older(Json::objectValue);
    older["headline"] = story["headline"];
    older["completeStoryFormatted"] = story["htmlContent"];
    older["wireId"] = story["wireId"];
    older["wireMnemonic"] = story["wireMnemonic"];
    older["isQJ"] = story["metadata"]["isQJ"].asBool();
    Json::Value wire(Json::objectValue);
    for (const char* flag : {"isContentTransferable", "isClickableHeadline", "isServeFromWeb", "isDisplayBrowser"}) {
        wire[flag] = story["wireClassAttributes"][flag].asBool();
    }
    wire["isKXNews"] = true;
    older["wireClassAttributes"] = wire;
    Json::Value images(Json::arrayValue);
    for (const auto& image : story["images"]) {
        Json::Value element(Json::objectValue);
        element["id"] = image["id"];
        element["caption"] = image["caption"];
        element["tagId"] = image["tagId"];
        images.append(element);
    }
    older["images"] = images;
    Json::Value attachments(Json::arrayValue);
    for (const auto& attachment : story["attachments"]) {
        Json::Value element(Json::objectValue);
        element["type"] = attachment["type"];
        // The older form has text ids only: "DOC-DEMO-1" is copied as it is and the number 123
        // becomes "123".
        element["id"] = attachment["id"].isString() ? attachment["id"] : Json::Value(attachment["id"].asString());
        element["description"] = attachment["description"];
        element["tagId"] = attachment["tagId"];
        attachments.append(element);
    }
    older["attachments"] = attachments;
    Json::Value links(Json::arrayValue);
    int number = 0;
    for (const auto& link : story["links"]) {
        const auto names = link["content"].getMemberNames();
        // Keeps function links alone. The empty test must come first, because front() on an empty
        // list is undefined and the links story has a link whose content has no members.
        if (names.empty() || names.front() != "function") continue;
        Json::Value element(Json::objectValue);
        // The counter moves only for links that are kept, so the ids run LNK1, LNK2 without gaps.
        // Of the eleven links of the links story just l1 survives, as LNK1.
        element["id"] = "LNK" + std::to_string(++number);
        element["text"] = link["content"]["function"];
        element["tagId"] = link["tagId"];
        links.append(element);
    }
    older["links"] = links;
    // A number of epoch seconds, not ISO text, and the same for every story whatever its own
    // metadata says.
    older["metadata"]["timestamp"] = 1797586200;  // 2026-12-18T09:30:00Z
    older["metadata"]["isKestrolanNewsExclusive"] = story["metadata"]["isKestrolanNewsExclusive"].asBool();
    return older;
}

// A reply in the given scripting mode: nothing, the gateway's error notice, a text that is no JSON,
// or `answer()`.
template <typename Answer>
std::optional<Reply> newsScriptedReply(NewsServices::Mode mode, Answer answer) {
    // The answer is not run in the Silent, Error and NotJson modes, so a read mark sent then is
    // not recorded. The handlers note story and image requests before calling this, so those are
    // recorded in every mode.
    if (mode == NewsServices::Mode::Silent) return std::nullopt;
    Reply reply;
    std::string text;
    if (mode == NewsServices::Mode::Error) {
        text = "Story service unavailable";
        reply.requestType = kNewsServicesNotice;
    } else if (mode == NewsServices::Mode::NotJson) {
        text = "<html>not json";
    } else {
        text = answer();
    }
    reply.payload.assign(text.begin(), text.end());
    return reply;
}

// Counted field: "<byte length>|<bytes>".
std::string newsCounted(const std::string& text) { return std::to_string(text.size()) + "|" + text; }

}  // namespace

NewsServices::NewsServices(const Passkey&) {}

std::shared_ptr<NewsServices> NewsServices::create() { return std::make_shared<NewsServices>(Passkey{}); }

// Both handlers are given the same object, so they share one mode and one set of records. As the
// handlers hold it weakly, the caller has to keep the returned pointer for as long as answers are
// wanted.
std::shared_ptr<NewsServices> NewsServices::install(TestGateway& gateway) {
    auto services = create();
    gateway.setServiceHandler(kStoryApplicationId, services,
                              [](NewsServices& self, const GatewayFrame& request, const SessionInfo& session) {
                                  const std::string body = request.bodyText();
                                  const auto parsed = GatewayJson::parse(body);
                                  Mode mode;
                                  {
                                      // The lock must end with this block: answerStoryRequest
                                      // takes the same mutex for a read mark, and std::mutex
                                      // cannot be locked twice by one thread. Copying the mode out
                                      // also fixes it for the whole reply.
                                      std::lock_guard lock(self.newsServicesMutex_);
                                      mode = self.storyMode_;
                                      if (parsed && parsed->isObject() && (*parsed)["getStoryRequest"]["suid"].isString()) {
                                          self.storyRequests_.push_back((*parsed)["getStoryRequest"]["suid"].asString());
                                      }
                                  }
                                  return newsScriptedReply(mode, [&] { return self.answerStoryRequest(body, session.user); });
                              });
    gateway.setServiceHandler(kOlderStoryApplicationId, services,
                              [](NewsServices& self, const GatewayFrame& request, const SessionInfo& session) {
                                  const std::string body = request.bodyText();
                                  const auto parsed = GatewayJson::parse(body);
                                  Mode mode;
                                  {
                                      std::lock_guard lock(self.newsServicesMutex_);
                                      // The older service follows the same mode and adds to the
                                      // same request list, so storyRequests() mixes the suids of
                                      // both services in arrival order.
                                      mode = self.storyMode_;
                                      if (parsed && parsed->isObject() &&
                                          (*parsed)["getCompleteStoryRequest"]["suid"].isString()) {
                                          self.storyRequests_.push_back(
                                              (*parsed)["getCompleteStoryRequest"]["suid"].asString());
                                      }
                                  }
                                  return newsScriptedReply(mode,
                                                           [&] { return self.answerOlderStoryRequest(body, session.user); });
                              });
    return services;
}

void NewsServices::registerFunctions(SharedRequestServices& shared) {
    // Needs an object already owned by a shared_ptr, which create() ensures. The handler keeps a
    // weak pointer, so it does not prolong the services' life; once they are gone it gives no
    // reply.
    std::weak_ptr<NewsServices> weak = shared_from_this();
    shared.setFunctionHandler(kImageFunctionId, [weak](const GatewayFrame& request, const SessionInfo&) -> std::optional<Reply> {
        auto self = weak.lock();
        if (!self) return std::nullopt;
        const std::string body = request.bodyText();
        Mode mode;
        {
            std::lock_guard lock(self->newsServicesMutex_);
            mode = self->storyMode_;
            // "23|GETIMAGE|<L>|<id>|...": the id follows its length.
            const std::size_t lengthAt = body.find('|', body.find('|') + 1);
            // With "23|GETIMAGE|10|IMG-DEMO-1|CAPTION|4|TRUE" the second bar is at 11 and the
            // third at 14, so the count is "10" and the id is the ten bytes from 15. A body
            // without two bars gives npos and records nothing.
            if (lengthAt != std::string::npos) {
                const std::size_t idAt = body.find('|', lengthAt + 1);
                const std::string count = body.substr(lengthAt + 1, idAt == std::string::npos ? 0 : idAt - lengthAt - 1);
                // Digits only, and at most five of them, so stoul can neither throw nor overflow.
                // A missing third bar makes the count empty and stops here, before idAt is used as
                // a position. A count past the end of the body is cut short by substr.
                if (!count.empty() && count.size() < 6 && count.find_first_not_of("0123456789") == std::string::npos) {
                    self->imageRequests_.push_back(body.substr(idAt + 1, std::stoul(count)));
                }
            }
        }
        return newsScriptedReply(mode, [&] { return answerImageRequest(body); });
    });
}

// An empty string is the signal for an unknown image, which answerImageRequest turns into its
// not-found reply.
std::string NewsServices::demoImageBytes(const std::string& imageId) {
    if (imageId == kCaptionedImageId || imageId == kPlainImageId) {
        std::string bytes = DemoPictures::storyPicture(imageId == kPlainImageId ? 1 : 0);
        if (imageId == kPlainImageId) bytes += std::string("|tail|\0", 7);  // bytes that hold the separator
        return bytes;
    }
    // The industry-research exhibits' pictures (3303 is missing).
    if (imageId == "3101" || imageId == "3301" || imageId == "3302") return MailPictureServer::demoChartPng();
    return {};
}

std::string NewsServices::answerImageRequest(const std::string& requestBody) {
    static const std::string prefix = "23|GETIMAGE|";
    static const std::string suffix = "|CAPTION|4|TRUE";
    // The industry-research form asks for the same image.
    static const std::string research = "|QJIMAGE|4|TRUE";
    std::string body = requestBody;
    // Removes the research ending first, so that both request forms end in the caption suffix and
    // share the checks below.
    if (body.size() > research.size() && body.compare(body.size() - research.size(), research.size(), research) == 0)
        body.resize(body.size() - research.size());
    // The length test does two jobs: it keeps the position given to compare from wrapping below
    // zero, and it rules out a prefix and suffix that overlap, which would make the length in the
    // next substr wrap.
    if (body.rfind(prefix, 0) != 0 || body.size() < prefix.size() + suffix.size() ||
        body.compare(body.size() - suffix.size(), suffix.size(), suffix) != 0) {
        return "1|Bad image request|";
    }
    const std::string counted = body.substr(prefix.size(), body.size() - prefix.size() - suffix.size());
    const std::size_t bar = counted.find('|');
    // Only the first bar separates length from id, so an id may hold bars itself. The length must
    // match exactly: "10|IMG-DEMO-1" passes, "9|IMG-DEMO-1" is a bad request.
    if (bar == std::string::npos || counted.substr(bar + 1).size() != std::strtoul(counted.substr(0, bar).c_str(), nullptr, 10)) {
        return "1|Bad image request|";
    }
    const std::string imageId = counted.substr(bar + 1);
    const std::string bytes = demoImageBytes(imageId);
    if (bytes.empty()) return "7|Image not found|";
    // Each field carries its byte length, so picture bytes that include bars or zero bytes can
    // still be read back. For IMG-DEMO-1 the name field is "14|IMG-DEMO-1.png" and the caption
    // field "13|Trading floor".
    std::string reply = "0|DOCNAME|" + newsCounted(imageId + ".png") + "|DOCDATA|" + newsCounted(bytes) + "|";
    if (imageId == kCaptionedImageId) reply += "CAPTION|" + newsCounted("Trading floor") + "|";
    return reply;
}

std::string NewsServices::answerOlderStoryRequest(const std::string& body, const std::string& user) {
    const auto parsed = GatewayJson::parse(body);
    Json::Value error(Json::objectValue);
    if (!parsed || !parsed->isObject()) {
        error["error"] = "Bad request";
        return GatewayJson::write(error);
    }
    // A read mark is tested before a story request, so a body holding both counts as a mark. The
    // suid is not looked up, and one outside the corpus is recorded too.
    if ((*parsed)["markAsReadRequest"].isObject() && (*parsed)["markAsReadRequest"]["suid"].isString()) {
        const Json::Value& mark = (*parsed)["markAsReadRequest"];
        // Held until the return, so that the read and its type are stored as one step; recordRead
        // expects the lock and does not take it.
        std::lock_guard lock(newsServicesMutex_);
        recordRead(user, mark["suid"].asString());
        // Assigns rather than inserts, so a later mark replaces the type: "QJ" followed by a mark
        // without a type leaves an empty string.
        readTypes_[{user, mark["suid"].asString()}] = mark["type"].isString() ? mark["type"].asString() : std::string();
        return "{\"markAsReadResponse\":{}}";
    }
    const Json::Value& storyRequest = (*parsed)["getCompleteStoryRequest"];
    if (!storyRequest.isObject() || !storyRequest["suid"].isString()) {
        error["error"] = "Bad request";
        return GatewayJson::write(error);
    }
    const std::string suid = storyRequest["suid"].asString();
    // Comes before the lookup, so this suid is answered with the privilege refusal and not with
    // "Story not found".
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
    answer["getCompleteStoryResponse"] = newsDemoOlderStory(*story);
    return GatewayJson::write(answer);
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
        recordRead(user, (*parsed)["markAsReadRequest"]["suid"].asString());
        return "{\"markAsReadResponse\":{}}";
    }
    const Json::Value& storyRequest = (*parsed)["getStoryRequest"];
    // A missing getStoryRequest reads as null, fails isObject and ends as a bad request, as does a
    // suid that is not text.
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
    // The story was built for this call alone, so it can be moved into the answer without copying
    // the whole tree.
    answer["getStoryResponse"] = std::move(*story);
    return GatewayJson::write(answer);
}

// Applies to stories and images alike. A request whose handler has already copied the mode
// finishes in the old one.
void NewsServices::setStoryMode(Mode mode) {
    std::lock_guard lock(newsServicesMutex_);
    storyMode_ = mode;
}

// Returns a copy made while the lock is held, so the caller can walk it while handlers go on
// adding.
std::vector<std::string> NewsServices::storyRequests() const {
    std::lock_guard lock(newsServicesMutex_);
    return storyRequests_;
}

void NewsServices::recordRead(const std::string& user, const std::string& suid) {
    readStories_.emplace(user, suid);
    auto& order = readingOrder_[user];
    // Removing the earlier entry before appending keeps each suid once, at its latest read:
    // marking A, B, A leaves B, A. The set above needs no such step, as it ignores a repeated
    // pair.
    std::erase(order, suid);
    order.push_back(suid);
}

std::vector<std::string> NewsServices::readingOrder(const std::string& user) const {
    std::lock_guard lock(newsServicesMutex_);
    const auto found = readingOrder_.find(user);
    // Uses find because the method is const and operator[] would add an entry; a user with no
    // marks gets an empty list.
    return found == readingOrder_.end() ? std::vector<std::string>{} : found->second;
}

std::string NewsServices::readType(const std::string& user, const std::string& suid) const {
    std::lock_guard lock(newsServicesMutex_);
    const auto found = readTypes_.find({user, suid});
    return found == readTypes_.end() ? std::string() : found->second;
}

std::vector<std::string> NewsServices::imageRequests() const {
    std::lock_guard lock(newsServicesMutex_);
    return imageRequests_;
}

// Picks the user's pairs out of the set shared by all users. The result is sorted by suid;
// readingOrder gives the order of reading.
std::set<std::string> NewsServices::readStories(const std::string& user) const {
    std::lock_guard lock(newsServicesMutex_);
    std::set<std::string> result;
    for (const auto& [who, suid] : readStories_) {
        if (who == user) result.insert(suid);
    }
    return result;
}

}  // namespace testgateway
