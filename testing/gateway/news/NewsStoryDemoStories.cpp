/*
 * Builds made-up news stories as JSON, each one exercising a different case of showing a story.
 * newsStoryViewerDemoStory picks a story by its exact id, starts from the members
 * newsStoryDemoBase sets, adds a page from newsStoryDemoPage or plain text, and then overrides or
 * adds what sets that story apart. Tag ids tie the JSON to the page: a link or image can name the
 * id of an element in the HTML. Attachment bytes live elsewhere, so installNewsStoryDemoDocuments
 * must run on the document server before a download can succeed.
 */
#include "testing/gateway/news/NewsStoryDemoStories.h"

#include "testing/gateway/DocumentServer.h"

#include <json/json.h>

#include <utility>

namespace testgateway {

// The arguments are joined into the HTML as they are, without escaping. That lets sections carry
// markup, but a caller who wants a literal < or & in a headline has to write the entity.
std::string newsStoryDemoPage(const std::string& headline, const std::string& sections, const std::string& byline) {
    return "<html><head><link rel=\"stylesheet\" href=\"kx_news_story.css\" type=\"text/css\"/>"
           "<script type=\"text/javascript\" src=\"kx_news_story.js\"></script></head><body>"
           "<div class=\"storyHeadline\">" + headline + "</div>"
           "<div class=\"storyMetaline\">By " + byline + " <span id=\"kzeTag\" class=\"active\"></span></div>"
           "<div class=\"storyTimestamp\" id=\"storyTimestampId\"></div>" + sections + "</body></html>";
}

namespace {

// The type becomes the key under "content", so ("story", "NEWSDEMO0001", "l1") gives
// {"content":{"story":"NEWSDEMO0001"},"tagId":"l1"}. The tag id should equal the id of the element
// in the page that the link belongs to.
Json::Value newsStoryDemoLink(const char* type, Json::Value content, const char* tagId) {
    Json::Value link(Json::objectValue);
    link["content"][type] = std::move(content);
    link["tagId"] = tagId;
    return link;
}

// Sets the defaults the stories share: no links, no images, transferable, not QJ. Callers change
// single members afterwards, so a new default here reaches every story that does not override it.
Json::Value newsStoryDemoBase(const std::string& suid, const std::string& headline) {
    Json::Value story(Json::objectValue);
    story["url"] = "https://news.example.test/stories/" + suid;
    story["wireId"] = 25;
    story["wireMnemonic"] = "KZN";
    story["headline"] = headline;
    // Created as arrays at once, so a story without links or images is written with [] and not
    // with a missing member or null.
    story["links"] = Json::Value(Json::arrayValue);
    story["images"] = Json::Value(Json::arrayValue);
    Json::Value metadata(Json::objectValue);
    metadata["timestamp"] = "2026-12-18T10:15:00Z";
    metadata["isBookmarked"] = false;
    metadata["isQJ"] = false;
    story["metadata"] = metadata;
    Json::Value wire(Json::objectValue);
    wire["isContentTransferable"] = true;
    story["wireClassAttributes"] = wire;
    return story;
}

}  // namespace

// Builds a new value on each call, so a caller may change the result without affecting later
// calls. The id is compared exactly, including case.
std::optional<Json::Value> newsStoryViewerDemoStory(const std::string& suid) {
    if (suid == "NEWSDEMO0101") {
        auto story = newsStoryDemoBase(suid, "Copper Rallies as Mines Halt Output");
        story["htmlContent"] = newsStoryDemoPage(
            "Copper Rallies as Mines Halt Output",
            "<p class=\"storySectionContent\">Copper rose 3% after <span id=\"l1\">the earlier report</span> on "
            "<span id=\"l2\">mine closures</span>; the <span id=\"l3\">company site</span> has details.</p>"
            "<div class=\"storyImage\" id=\"img1\"></div>"
            "<p class=\"storySectionContent\">Analysts expect prices to stay high into the new year.</p>");
        story["plainContent"] = "Copper rose 3% after the earlier report on mine closures.";
        // The tag ids l1, l2 and l3 are those of the three spans in the page above, and each link
        // has another content type. Renaming a span means renaming its link too.
        story["links"].append(newsStoryDemoLink("story", "NEWSDEMO0001", "l1"));
        story["links"].append(newsStoryDemoLink("function", "NI MINING", "l2"));
        story["links"].append(newsStoryDemoLink("website", "https://www.example.test/copper", "l3"));
        Json::Value image(Json::objectValue);
        image["id"] = "IMG-DEMO-1";
        // Matches the empty storyImage div in the page, which marks the picture's place between
        // the two paragraphs.
        image["tagId"] = "img1";
        image["caption"] = "Trading floor";
        story["images"].append(image);
        story["metadata"]["isKestrolanNewsExclusive"] = true;
        return story;
    }
    if (suid == "NEWSDEMO0102") {
        auto story = newsStoryDemoBase(suid, "Plain Text Wire Story");
        story["htmlContent"] = "";
        // The line breaks and the runs of spaces are part of the case: the last two lines are a
        // table lined up by spaces alone.
        story["plainContent"] = "LONDON, Dec 18 - A plain wire story.\nSee https://www.example.test/wire for the table.\n"
                                "  Column A    Column B\n  1.00        2.00";
        return story;
    }
    if (suid == "NEWSDEMO0103") {
        auto story = newsStoryDemoBase(suid, "Licensed Story That Cannot Be Sent");
        story["htmlContent"] = newsStoryDemoPage("Licensed Story That Cannot Be Sent",
                                                 "<p class=\"storySectionContent\">This wire does not allow passing on.</p>");
        // Reaches into the object the base made and replaces its default of true; the other
        // members stay.
        story["wireClassAttributes"]["isContentTransferable"] = false;
        return story;
    }
    if (suid == "NEWSDEMO0104") {
        auto story = newsStoryDemoBase(suid, "Industry Research: Copper Outlook");
        story["htmlContent"] = newsStoryDemoPage("Industry Research: Copper Outlook",
                                                 "<p class=\"storySectionContent\">\nQJ METALS OUTLOOK Supply stays tight.</p>");
        story["metadata"]["isQJ"] = true;
        return story;
    }
    // Industry-research exhibits: the stories of the chapters' bits, and a story of that product
    // that belongs to no chapter (the pad shows it as an ordinary story).
    static const std::pair<const char*, const char*> kExhibits[] = {
        {"QJAUTO0001", "Autos: Returns by Region"},
        {"QJAUTO0002", "Autos: What Drives Valuations"},
        {"QJMETL0002", "Copper: Mine Supply Against Demand"},
        {"QJMETL0003", "Copper: Inventories at Exchanges"},
        {"NEWSDEMO0107", "Industry Research: Note Without Exhibits"}};
    // A linear search that falls through to the checks below when no exhibit has this id. The
    // comparison is by text, since suid is a std::string.
    for (const auto& [exhibit, headline] : kExhibits) {
        if (suid != exhibit) continue;
        auto story = newsStoryDemoBase(suid, headline);
        // The first literal is wrapped in std::string because headline is a plain pointer here,
        // and two char pointers cannot be joined with +.
        story["htmlContent"] = newsStoryDemoPage(
            headline, std::string("<p class=\"storySectionContent\">") + headline +
                          ". The exhibit compares the covered companies over the last five years; the analysts "
                          "expect the gap to narrow as supply catches up.</p>");
        story["metadata"]["isQJ"] = true;
        return story;
    }
    if (suid == "NEWSDEMO0105") {
        auto story = newsStoryDemoBase(suid, "Story With Attachments");
        story["htmlContent"] = newsStoryDemoPage("Story With Attachments", "<p class=\"storySectionContent\">Three files follow.</p>");
        // The base has no "attachments" member, so this is the one story that carries it. The
        // three entries differ in what the document server does with their ids.
        Json::Value attachments(Json::arrayValue);
        Json::Value report(Json::objectValue);
        report["type"] = 0;
        // Uses the same constant as installNewsStoryDemoDocuments, so the id in the story and the
        // id on the server cannot drift apart.
        report["id"] = kNewsStoryDemoReportId;
        report["extension"] = "pdf";
        report["description"] = "Quarterly results (PDF)";
        report["tagId"] = "a0";
        attachments.append(report);
        Json::Value failing(Json::objectValue);
        failing["type"] = 0;
        // installNewsStoryDemoDocuments sets no document for this id, and that is what makes the
        // download fail. Adding one there would lose the case.
        failing["id"] = "DOC-DEMO-FAIL";
        failing["extension"] = "pdf";
        failing["description"] = "Report that fails to download";
        failing["tagId"] = "a1";
        attachments.append(failing);
        Json::Value unsupported(Json::objectValue);
        unsupported["type"] = 0;
        unsupported["id"] = "DOC-DEMO-EXE";
        unsupported["extension"] = "exe";
        unsupported["description"] = "Unsupported file";
        unsupported["tagId"] = "a2";
        attachments.append(unsupported);
        story["attachments"] = attachments;
        return story;
    }
    if (suid == "NEWSDEMO0106") {
        // The JSON headline holds quotes and a backslash, while the headline inside the page is
        // plain, so the two texts differ on purpose of the data.
        auto story = newsStoryDemoBase(suid, "Hostile \"Story\" \\ Test");
        story["htmlContent"] = newsStoryDemoPage(
            "Hostile Story",
            "<script>document.location='https://evil.example/'</script>"
            "<p class=\"storySectionContent\" onclick=\"steal()\" onload=\"steal()\">Tap <a href=\"javascript:steal()\">here</a>, "
            "<a href=\"file:///etc/passwd\">the file</a>, <a href=\"data:text/html,&lt;script&gt;x&lt;/script&gt;\">data</a>, "
            "<a href=\"kestrolan:/RUN%20ANYTHING\">a command</a> or <span id=\"h1\">a vetted story</span>.</p>"
            "<img src=\"../../../etc/secret.png\"><img src=\"https://evil.example/pixel.png\">"
            "<div class=\"storyImage\" id=\"img1\"></div>");
        // h1 is the id of a span in the page, so among the hostile markup there is still one
        // ordinary link to a story of this corpus.
        story["links"].append(newsStoryDemoLink("story", "NEWSDEMO0101", "h1"));
        // The page has no element with the id h2; this target arrives through the JSON links and
        // not through the HTML.
        story["links"].append(newsStoryDemoLink("website", "javascript:steal()", "h2"));
        Json::Value image(Json::objectValue);
        image["id"] = "IMG-DEMO-1";
        image["tagId"] = "img1";
        // The bytes E2 80 A8 are U+2028 in UTF-8. JSON allows it unescaped in a string, but older
        // JavaScript takes it as a line end inside a string literal. The tail would close a quoted
        // call argument if the caption were pasted into script unescaped.
        image["caption"] = "Caption with \"quotes\", a backslash \\ and a separator \xE2\x80\xA8 then \"); steal(); (\"";
        story["images"].append(image);
        return story;
    }
    // An id outside the corpus is no error here; the caller decides how to answer it.
    return std::nullopt;
}

void installNewsStoryDemoDocuments(DocumentServer& server) {
    // A small, well-formed one-page PDF.
    static const char kReport[] =
        "%PDF-1.4\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n2 0 obj<</Type/Pages/Kids[3 0 R]/Count 1>>endobj\n"
        "3 0 obj<</Type/Page/Parent 2 0 R/MediaBox[0 0 612 792]>>endobj\ntrailer<</Root 1 0 R>>\n%%EOF\n";
    // The array converts to a string up to its closing NUL, which suits this text because it holds
    // no NUL of its own.
    server.setDocument(kNewsStoryDemoReportId, {.body = kReport, .contentType = "application/pdf"});
    // A program, a type the document viewer cannot show; its download breaks off after the
    // answer named the type, so the file stands in the list as unsupported, not as a failure.
    server.setDocument("DOC-DEMO-EXE",
                       {.body = std::string("MZ\x90\0\x03\0\0\0", 8), .contentType = "application/x-msdownload", .cutAfter = 2});
}

}  // namespace testgateway
