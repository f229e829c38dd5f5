// The web view stand-in's page: the document the handler changes, the drawing, links as
// accessibility elements, pictures through registered protocols or the bundle, and the one
// call grammar page handlers read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "ScreenTestSupport.h"
#include "platform/foundation/Bundle.h"
#include "platform/network/UrlProtocol.h"
#include "platform/ui/Image.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/RecordingWebPageHandler.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewRenderer.h"
#include "platform/ui/WebPageDocument.h"
#include "platform/ui/WebPageLayout.h"
#include "platform/ui/WebScriptCall.h"
#include "platform/ui/WebView.h"
#include "platform/ui/WebViewDelegate.h"

using namespace platform::ui;
using platform::Url;

namespace {

// Stands between a link's text and its address, both in what visibleLinks() is expected to return
// and in the lines webPageTestDrawing builds.
const std::string kArrow = " \xE2\x86\x92 ";

// Records each question the view puts to its delegate, so a test can tell a link refused before
// the delegate was asked (nothing logged) from one the delegate itself turned down (logged, then
// not loaded).
class NavigationLog : public WebViewDelegate {
public:
    // One entry per question, the address, a blank and the navigation type as a number: a tap on
    // the link "#end" is logged as the base address followed by "#end 0".
    std::vector<std::string> asked;
    bool allow = true;
    bool shouldStartLoad(WebView&, const Url& url, WebViewNavigationType type) override {
        asked.push_back(url.string() + " " + std::to_string(static_cast<int>(type)));
        // Navigations of type Other pass whatever "allow" says; clearing "allow" turns down just
        // the remaining types, such as a tapped link.
        return type == WebViewNavigationType::Other || allow;
    }
};

// Makes a picture by drawing rather than from a file: a plain view of the wanted colour is
// snapshot at scale 1, so "size" points become as many pixels, and the surface is encoded as PNG.
platform::Data pngOf(Color color, int size = 8) {
    auto image = Image::create(size, size);
    // The lambda's returned pointer is a temporary that lives to the end of this whole expression,
    // so the view it is dereferenced to stays alive while the snapshot is taken.
    auto surface = ViewRenderer::snapshot(*[&] {
        auto v = View::create({0, 0, static_cast<double>(size), static_cast<double>(size)});
        v->setBackgroundColor(color);
        return v;
    }(), 1);
    return surface->pngData();
}

// Answers the addresses of "pictures.example" with a red PNG, on a thread of its own choosing
// (here: at once), and counts what it was asked; "silent.example" never answers.
class PictureProtocol : public platform::UrlProtocol {
public:
    // Shared by all instances because the loads are created through the factory in
    // protocolClass(), where the test holds no instance to ask. They outlive a test, so whoever
    // counts with them sets them back to zero first.
    static inline int started = 0;
    static inline int stopped = 0;
    using UrlProtocol::UrlProtocol;
    // Pairs the test by which an address is claimed with the factory for its loads. Both hosts are
    // claimed, the silent one too, since an address no protocol claims would be refused instead of
    // left loading.
    static Class protocolClass() {
        return {"PictureProtocol", [](const Url& url) { return url.host() == "pictures.example" || url.host() == "silent.example"; },
                [](const Url& url, std::shared_ptr<platform::UrlProtocolClient> client) {
                    return std::make_shared<PictureProtocol>(url, std::move(client));
                }};
    }
    void startLoading() override {
        // Counted before the silent host turns back, so a load that never answers still counts as
        // started.
        ++started;
        // Returns without a word to the client: neither data nor a failure arrives, and the
        // picture stays among the loading resources until the view's own time limit ends it.
        if (request().host() == "silent.example") return;
        // The client hears the response first, then the bytes, then the end, all before
        // startLoading() returns, so no waiting is needed for this picture.
        platform::UrlResponse response{request(), "image/png", -1, {}};
        client()->didReceiveResponse(*this, response, platform::UrlCacheStoragePolicy::NotAllowed);
        client()->didLoadData(*this, pngOf(Color::rgb(1, 0, 0)));
        client()->didFinishLoading(*this);
    }
    void stopLoading() override { ++stopped; }
};

// A window with one web view, a recording page handler and a delegate that logs. Tests give a page
// to show() and then read the view; those that need another handler set it before they call
// show().
class WebPageTest : public screen_test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        window = makeWindow();
        view = WebView::create({0, 0, 320, 480});
        window->addSubview(view);
        handler = RecordingWebPageHandler::create();
        view->setPageHandler(handler);
        log = std::make_shared<NavigationLog>();
        view->setDelegate(log);
        // Appending an empty name to the path leaves a separator at its end, which makes the
        // bundle folder itself the base: "story/2.html" then resolves to a file inside the folder,
        // not beside it.
        base = Url::fileUrl(platform::Bundle::main().path() / "");
    }
    void TearDown() override {
        view.reset();
        ScreenTest::TearDown();
    }
    // Loads the page against the bundle's address and runs the loop once, so work the load has
    // queued is done before the test looks at the view.
    void show(const std::string& html) {
        view->loadHTMLString(html, base);
        loop().pump();
    }

    std::shared_ptr<Window> window;
    std::shared_ptr<WebView> view;
    std::shared_ptr<RecordingWebPageHandler> handler;
    std::shared_ptr<NavigationLog> log;
    // Holds a stand-by address until SetUp() puts the bundle's folder here.
    Url base = *Url::parse("file:///");
};

// Changes made by id must show in the written HTML and raise the generation, while a change that
// fails must leave the generation alone, so that whoever compares generations redoes no work for
// nothing.
TEST(WebPageDocumentTest, TheHandlerReadsAndChangesElementsById) {
    auto doc = WebPageDocument::parse(R"(<html><head><script src="a/kx_news_story.js"></script></head>
        <body><p id="p1" class="x">Hello <b>you</b></p><span id="s"></span><p id="p1">second</p></body></html>)");
    EXPECT_EQ(doc->scriptSources(), (std::vector<std::string>{"a/kx_news_story.js"}));
    EXPECT_EQ(doc->text("p1"), "Hello you");  // the first element of an id
    EXPECT_EQ(doc->attribute("p1", "class"), "x");
    EXPECT_EQ(doc->attribute("p1", "title"), std::nullopt);
    EXPECT_EQ(doc->tagName("s"), "span");

    // Taken before the four changes below; the check afterwards asks just that the number has
    // grown, not by how much.
    const auto before = doc->generation();
    // The wrapper goes around the element and the element keeps its id, so the next line can still
    // reach the span by "s" and its text ends up inside the link.
    EXPECT_TRUE(doc->wrap("s", "a", {{"href", "kestrolan:/NSN%201"}}));
    EXPECT_TRUE(doc->setText("s", "link text"));
    EXPECT_TRUE(doc->insert("p1", "img", {{"id", "pic"}, {"src", "x.png"}}));
    // The value holds both kinds of awkward characters: because it contains double quotes it is
    // written between single ones, and its angle brackets come out as entities.
    EXPECT_TRUE(doc->setAttribute("pic", "alt", "A \"quoted\" <caption>"));
    EXPECT_GT(doc->generation(), before);
    const std::string html = doc->html();
    EXPECT_NE(html.find(R"(<a href="kestrolan:/NSN%201"><span id="s">link text</span></a>)"), std::string::npos) << html;
    EXPECT_NE(html.find(R"(alt='A "quoted" &lt;caption&gt;')"), std::string::npos) << html;

    const auto unchanged = doc->generation();
    EXPECT_FALSE(doc->setText("missing", "x"));
    EXPECT_FALSE(doc->wrap("missing", "a", {}));
    // The element exists, but it is a paragraph: bytes are accepted for picture elements only, and
    // the refusal counts as no change.
    EXPECT_FALSE(doc->setImageBytes("p1", {1, 2}));  // not a picture
    EXPECT_EQ(doc->generation(), unchanged);

    // Nothing, or bytes no parser makes a document of, give an empty page rather than none.
    EXPECT_FALSE(WebPageDocument::parse("")->hasElement("p1"));
    // The empty page has no root element, so code that walks a document from root() has to allow
    // for null.
    EXPECT_EQ(WebPageDocument::parse("")->root(), nullptr);
}

// Look-ups go through an index of the page's ids: every change keeps it true to document order.
TEST(WebPageDocumentTest, ElementsAreFoundByIdThroughEveryChange) {
    // "late" stands after "list" in the page, which matters below: whatever is inserted into
    // "list" comes before it in document order.
    auto doc = WebPageDocument::parse(R"(<html><body><div id="list"></div><div id="late">z</div></body></html>)");
    // Looks an id up before the first change, so the checks that follow are made on a page that
    // has already been searched.
    ASSERT_TRUE(doc->hasElement("list"));
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(doc->insert("list", "p", {{"id", "m" + std::to_string(i)}}, "t" + std::to_string(i)));
    EXPECT_EQ(doc->text("m2"), "t2");
    // A repeated id inserted before the held one: the first in document order is still found.
    EXPECT_TRUE(doc->insert("list", "p", {{"id", "late"}}, "early"));
    EXPECT_EQ(doc->text("late"), "early");
    // Removed, replaced by text, renamed: gone from the index.
    EXPECT_TRUE(doc->remove("m0"));
    EXPECT_FALSE(doc->hasElement("m0"));
    // Setting an element's text drops its children, here m1, m2 and the inserted "late". The id
    // "late" must then fall back to the element after the list, whose text is "z".
    EXPECT_TRUE(doc->setText("list", "cleared"));
    EXPECT_FALSE(doc->hasElement("m1"));
    EXPECT_EQ(doc->text("late"), "z");
    // Renaming has two halves: the new id is found at once, and the old one no longer leads to the
    // element.
    EXPECT_TRUE(doc->setAttribute("late", "id", "renamed"));
    EXPECT_EQ(doc->text("renamed"), "z");
    EXPECT_FALSE(doc->hasElement("late"));
    // The wrapper brings an id of its own, which must be found just like that of an inserted
    // element.
    EXPECT_TRUE(doc->wrap("renamed", "section", {{"id", "outer"}}));
    EXPECT_EQ(doc->tagName("outer"), "section");
}

// A layout made after a change from the one before keeps its measured paragraphs and draws the
// page exactly as a layout made afresh.
TEST(WebPageLayoutTest, AChangedPageKeepsWhatItMeasuredAndDrawsTheSame) {
    std::string html = "<html><body><div id=\"list\">";
    for (int i = 0; i < 40; ++i) html += "<p id=\"p" + std::to_string(i) + "\">Paragraph " + std::to_string(i) + " <b>bold</b> text</p>";
    auto doc = WebPageDocument::parse(html + "</div></body></html>");
    // Measured in full before the page changes, so that it has all forty paragraphs to hand on to
    // the layout made from it.
    WebPageLayout first(*doc, 320, 1, {});
    first.layOutAll();
    // Three kinds of change at once: a paragraph added at the end, one near the top grown longer,
    // and one removed. The last two move everything below them, so reused measurements must land
    // at new places.
    ASSERT_TRUE(doc->insert("list", "p", {{"id", "new"}}, "An appended paragraph long enough to wrap over more than one line here"));
    ASSERT_TRUE(doc->setText("p3", "Paragraph three is now a different and much longer text than it was before"));
    ASSERT_TRUE(doc->remove("p7"));
    // The extra argument is the earlier layout whose measurements are taken over; "fresh" below
    // gets the same document and width without it and serves as the yardstick.
    WebPageLayout kept(*doc, 320, 1, {}, first);
    WebPageLayout fresh(*doc, 320, 1, {});
    kept.layOutAll();
    fresh.layOutAll();
    EXPECT_EQ(kept.height(), fresh.height());
    const auto texts = [](WebPageLayout& layout) {
        std::vector<std::string> out;
        for (const auto& line : layout.linesBetween(0, layout.height())) out.push_back(line.text + "@" + std::to_string(line.frame.minY()));
        return out;
    };
    EXPECT_EQ(texts(kept), texts(fresh));
}

namespace {

// A page of `count` paragraphs in "list" (one with a link), with blanks and a comment after it.
std::unique_ptr<WebPageDocument> webPageTestList(int count) {
    // The sheet's "big" class is used by no element of this page; it is there for elements the
    // tests append or change, to show that later content gets its style as well.
    std::string html = "<html><head><style>.big { font-size: 20px; }</style></head><body><div id=\"top\">Top</div><div id=\"list\">";
    for (int i = 0; i < count; ++i) {
        // Every seventh paragraph, starting with p0, ends in a link: thirty paragraphs hold five,
        // at 0, 7, 14, 21 and 28. The links sit among plain paragraphs, so their places depend on
        // the text above them.
        html += "<div id=\"p" + std::to_string(i) + "\">Paragraph " + std::to_string(i) + " of the list, long enough to wrap " +
                (i % 7 == 0 ? "<a href=\"http://x/" + std::to_string(i) + "\">a link</a>" : std::string("now and then")) + "</div>";
    }
    // The blanks and the comment after the list draw nothing. They must not count as content
    // behind it, or a layout would refuse to follow appends to the list, as it does where real
    // text follows.
    return WebPageDocument::parse(html + "</div>\n<!-- end -->\n</body></html>");
}

// Every line with its place, every link, the height and the caret after `ids`.
std::vector<std::string> webPageTestDrawing(WebPageLayout& layout, const WebPageDocument& doc, const std::vector<std::string>& ids) {
    // Measures everything first, so that no estimated height gets into the result and two layouts
    // can be compared however much of each had been measured before.
    layout.layOutAll();
    std::vector<std::string> out{"height " + std::to_string(layout.height())};
    for (const auto& line : layout.linesBetween(0, layout.height())) out.push_back(line.text + "@" + std::to_string(line.frame.minY()));
    for (const auto& link : layout.linksBetween(0, layout.height())) {
        out.push_back(link.text + kArrow + link.href + "@" + std::to_string(link.frame.minY()));
    }
    for (const auto& id : ids) {
        // A place without a caret is written as "none" rather than skipped, which keeps the two
        // lists the same length and shows a caret that only one layout has.
        const auto caret = layout.caretAfter(doc.anchor(id));
        out.push_back(id + " caret " + (caret ? std::to_string(caret->x()) + "," + std::to_string(caret->y()) : "none"));
    }
    return out;
}

}  // namespace

// Appends to one element, and changes inside what was appended, are a page's growth; any other
// change ends it.
TEST(WebPageDocumentTest, OnlyAppendsToOneElementAreGrowth) {
    // One change to a five-paragraph page and whether growth() should still have a value after it.
    struct Case {
        const char* name;
        std::function<void(WebPageDocument&)> change;
        bool growth;
    };
    const std::vector<Case> cases = {
        {"nothing", [](WebPageDocument&) {}, true},
        {"two appends and changes inside them",
         [](WebPageDocument& d) {
             d.insert("list", "div", {{"id", "n1"}}, "one");
             d.insert("n1", "span", {{"id", "n1s"}}, "inside");
             d.setText("n1s", "changed");
             d.setAttribute("n1", "class", "big");
             d.insert("list", "div", {{"id", "n2"}}, "two");
         },
         true},
        {"an old element's text", [](WebPageDocument& d) { d.setText("p1", "changed"); }, false},
        {"an old element's attribute", [](WebPageDocument& d) { d.setAttribute("p1", "class", "big"); }, false},
        {"appends to two elements",
         [](WebPageDocument& d) {
             d.insert("list", "div", {}, "one");
             d.insert("top", "span", {}, "two");
         },
         false},
        {"a removal", [](WebPageDocument& d) { d.remove("p2"); }, false},
        {"a wrap", [](WebPageDocument& d) { d.wrap("p2", "section", {}); }, false},
    };
    for (const auto& c : cases) {
        auto doc = webPageTestList(5);
        // Sets the starting point: what is in the page now is old, and growth() speaks of what has
        // happened since. Without any change it still has a value, as the first case expects.
        doc->restartGrowth();
        c.change(*doc);
        const auto growth = doc->growth();
        EXPECT_EQ(growth.has_value(), c.growth) << c.name;
        // The id "n1" exists in just one case, the one with two appends. There the parent must be
        // the list and the first new child n1, not the later n2 nor the span inside n1.
        if (growth && doc->hasElement("n1")) {
            EXPECT_EQ(growth->parent, doc->anchor("list")) << c.name;
            EXPECT_EQ(growth->first, doc->anchor("n1")) << c.name;
        }
    }
}

// A layout that follows a page's growth draws it exactly as one laid out afresh; growth it cannot
// follow so is refused.
TEST(WebPageLayoutTest, APageThatGrewAtItsEndIsFollowedAndDrawsAsOneLaidOutAfresh) {
    auto doc = webPageTestList(30);
    WebPageLayout kept(*doc, 320, 1, {});
    // The layout must have reached the page's end before growth restarts, so that it covers
    // exactly the old content and the growth names exactly what it lacks.
    kept.layOutAll();
    doc->restartGrowth();
    // The appended part has text, a link, a line break and a span in the larger class, followed by
    // a second block, so following it takes inline content, styles and more than one new child.
    ASSERT_TRUE(doc->insert("list", "div", {{"id", "n1"}}, "An appended paragraph "));
    ASSERT_TRUE(doc->insert("n1", "a", {{"href", "http://x/new"}, {"id", "n1a"}}, "with a link"));
    ASSERT_TRUE(doc->insert("n1", "br", {}));
    ASSERT_TRUE(doc->insert("n1", "span", {{"id", "n1s"}, {"class", "big"}}, "and a big line"));
    ASSERT_TRUE(doc->insert("list", "div", {{"id", "n2"}}, "Another"));
    const auto growth = doc->growth();
    ASSERT_TRUE(growth);
    ASSERT_TRUE(kept.grow(growth->parent, growth->first));
    WebPageLayout fresh(*doc, 320, 1, {});
    // Carets are compared inside the new part, after the list that grew, and after "top", an old
    // element that must not have moved.
    const std::vector<std::string> ids{"list", "n1", "n1s", "n2", "top"};
    EXPECT_EQ(webPageTestDrawing(kept, *doc, ids), webPageTestDrawing(fresh, *doc, ids));

    // A page, the id of the element appended to and the tag appended. In each the document does
    // report growth, and it is the layout that has to say no.
    struct Refused {
        const char* name;
        const char* html;
        const char* parent;
        const char* tag;
    };
    const std::vector<Refused> refused = {
        {"inline after the element's own text", "<html><body><div id=\"d\">text</div></body></html>", "d", "span"},
        {"something drawn after the element", "<html><body><div id=\"d\"><p>a</p></div>after</body></html>", "d", "p"},
        {"inside a table cell", "<html><body><table><tr><td id=\"d\"><p>a</p></td></tr></table></body></html>", "d", "p"},
        {"inside an inline element", "<html><body><p><span id=\"d\"><b>a</b></span></p></body></html>", "d", "div"},
    };
    // Each page is laid out in full before its append, so the refusal comes from where the new
    // element stands and not from unmeasured content.
    for (const auto& r : refused) {
        auto page = WebPageDocument::parse(r.html);
        WebPageLayout layout(*page, 320, 1, {});
        layout.layOutAll();
        page->restartGrowth();
        ASSERT_TRUE(page->insert(r.parent, r.tag, {}, "appended")) << r.name;
        const auto g = page->growth();
        ASSERT_TRUE(g) << r.name;
        EXPECT_FALSE(layout.grow(g->parent, g->first)) << r.name;
    }
    // A page not walked to its end yet is laid out afresh.
    auto partial = webPageTestList(400);
    // Four hundred paragraphs reach far below 480, so this layout stops near the top and does not
    // yet know the place where the new child would go.
    WebPageLayout top(*partial, 320, 1, {});
    top.layOutTo(480);
    partial->restartGrowth();
    ASSERT_TRUE(partial->insert("list", "div", {}, "late"));
    EXPECT_FALSE(top.grow(partial->growth()->parent, partial->growth()->first));
}

// Only the stretch asked for is measured, the blocks above keeping their estimates: what shows
// there is what a layout measured whole shows, and measuring the rest in any order ends the same.
TEST(WebPageLayoutTest, OnlyTheStretchAskedForIsMeasured) {
    // Long enough that one screen's height is a small part of it, which leaves most blocks on
    // estimates in the layouts that measure a stretch only.
    auto doc = webPageTestList(400);
    WebPageLayout whole(*doc, 320, 1, {});
    whole.layOutAll();
    // Collects the texts without their places: above an end measured alone lie estimated heights,
    // so the same line may stand at a different height than in the whole layout.
    const auto lastScreen = [](WebPageLayout& layout) {
        std::vector<std::string> texts;
        for (const auto& line : layout.linesBetween(layout.height() - 480, layout.height())) texts.push_back(line.text);
        return texts;
    };
    WebPageLayout end(*doc, 320, 1, {});
    end.layOutEnd(480);
    const double endHeight = end.height();
    const auto shown = lastScreen(end);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), lastScreen(whole).back());
    EXPECT_EQ(end.height(), endHeight);  // what shows at the end was measured before it was read
    const auto tail = lastScreen(whole);
    // Compares from the last line upwards. The stretch's upper edge may cut the two layouts at
    // different lines, so "tail" is read no further than the number of lines shown, while the
    // bottom lines have to agree.
    EXPECT_TRUE(std::equal(shown.rbegin(), shown.rend(), tail.rbegin(), tail.rbegin() + static_cast<long>(std::min(shown.size(), tail.size()))));
    // A stretch in the middle, then the rest: the same page as measured whole.
    WebPageLayout middle(*doc, 320, 1, {});
    // Starts far down the page, with estimates above and below. The drawing helper then measures
    // the rest, after which heights, links and carets must equal those of the layout measured
    // whole.
    middle.layOut(6000, 6480);
    const std::vector<std::string> ids{"list", "p399"};
    EXPECT_EQ(webPageTestDrawing(middle, *doc, ids), webPageTestDrawing(whole, *doc, ids));
}

// Tells the two ways apart by the layout's address: after an append the view hands out the same
// object, now grown, and after a change to old text another one.
TEST_F(WebPageTest, AnAppendKeepsThePagesLayoutAndOtherChangesMakeItAfresh) {
    show("<html><body><div id=\"list\"><p id=\"a\">First</p></div></body></html>");
    auto& doc = view->document();
    const WebPageLayout* layout = &view->pageLayout();
    ASSERT_TRUE(doc.insert("list", "p", {{"id", "b"}}, "Second"));
    EXPECT_EQ(&view->pageLayout(), layout);
    ASSERT_TRUE(doc.setText("a", "First again"));
    EXPECT_NE(&view->pageLayout(), layout);
    // The new layout must hold the changed text and also the paragraph appended before it.
    std::vector<std::string> lines;
    for (const auto& line : view->pageLayout().linesBetween(0, 480)) lines.push_back(line.text);
    EXPECT_EQ(lines, (std::vector<std::string>{"First again", "Second"}));
}

TEST_F(WebPageTest, ThePageIsDrawnWithItsSizesAndNothingOfHeadScriptOrStyle) {
    // Each element has its rule to show: blanks and the line break in the paragraph shrink to one
    // blank, those in "pre" split it into two lines, and a link stays within the line of its
    // paragraph.
    show(R"x(<html><head><title>T</title><style>body{font-size: 10px;} .big{font-size: 30px;}</style>
        <script>document.write("never shown")</script></head>
        <body><h1 class="storyHeadline big">Headline</h1><p>Small   text
        here</p><pre>line one
line two</pre><p onclick="alert(1)">Go <a href="next.html">next page</a>.</p></body></html>)x");
    auto lines = view->visibleLines();
    EXPECT_EQ(lines, (std::vector<std::string>{"Headline", "Small text here", "line one", "line two", "Go next page."}));
    EXPECT_EQ(view->visibleLinks(), (std::vector<std::string>{"next page" + kArrow + "next.html"}));

    auto& layout = view->pageLayout();
    auto frames = layout.linesBetween(0, 480);
    ASSERT_EQ(frames.size(), 5u);
    const double headline = frames[0].frame.height();
    const double small = frames[1].frame.height();
    // The sizes are 30 and 10 pixels, a ratio of 3; asking for more than 2.5 leaves room for
    // rounding and line spacing. It also shows that the class wins over the size given to the
    // body.
    EXPECT_GT(headline, 2.5 * small);

    // The zoom scales every size; the dump follows.
    view->setPageZoom(2);
    loop().pump();
    auto zoomed = view->pageLayout().linesBetween(0, 480);
    ASSERT_FALSE(zoomed.empty());
    // Doubling the zoom should about double the line's height; 1.8 allows for rounding. The layout
    // is fetched again because the earlier frames belong to the old zoom.
    EXPECT_GT(zoomed[0].frame.height(), 1.8 * headline);

    std::string description = view->description();
    EXPECT_NE(description.find("line \"Headline\""), std::string::npos) << description;
    EXPECT_EQ(description.find("never shown"), std::string::npos);
}

// The page's text colour tells which sheet was applied last: black means none was, and the green
// of the sheet outside the bundle must never appear.
TEST_F(WebPageTest, LinkedStyleSheetsAreReadFromTheBundleOnlyInTheirPlaceAmongTheStyles) {
    // A sheet outside the bundle, named by its file address and by a path climbing out to it.
    const auto outside = std::filesystem::temp_directory_path() / ("webpage-outside-" + std::to_string(::getpid()) + ".css");
    std::ofstream(outside) << "body { color: #00FF00; }";
    std::string climb;
    // Adds one step up for each folder of the bundle's path: from /a/b/ that gives "../../", which
    // reaches the root, and the outside file's path follows. A separator at the end yields an
    // empty part, which must not add a step.
    for (const auto& part : platform::Bundle::main().path().lexically_normal().relative_path())
        if (!part.empty()) climb += "../";
    climb += outside.relative_path().string();
    // The second and third cases hold the same sheet and the same style in opposite order, and the
    // later one wins each time. The "icon" link names the same file as the first case but is not a
    // style sheet.
    const struct {
        std::string head;
        std::uint32_t colour;
    } cases[] = {
        {"<link rel='stylesheet' href='kx_qj_news_story_iPad.css'>", 0xE6E6E6},
        {"<link rel='StyleSheet' href='kx_qj_news_story_iPad.css'><style>body { color: #123456; }</style>", 0x123456},
        {"<style>body { color: #123456; }</style><link rel='stylesheet' href='kx_qj_news_story_iPad.css'>", 0xE6E6E6},
        {"<link rel='icon' href='kx_qj_news_story_iPad.css'>", 0x000000},
        {"<link rel='stylesheet' href='" + Url::fileUrl(outside).string() + "'>", 0x000000},
        {"<link rel='stylesheet' href='" + climb + "'>", 0x000000},
        {"<link rel='stylesheet' href='no-such-sheet.css'>", 0x000000},
    };
    for (const auto& c : cases) {
        show("<html><head>" + c.head + "</head><body><p>Text</p></body></html>");
        EXPECT_EQ(view->pageLayout().textColour(), Color::hex(c.colour)) << c.head;
    }
    std::filesystem::remove(outside);
}

// The page paints what its style gives "body" (through a sheet's imports too); without one it is
// see-through and the view's own colour shows.
TEST_F(WebPageTest, ThePagePaintsTheBackgroundItsStyleGivesTheBody) {
    // An empty colour stands for a see-through page. A background given to "p" must not count as
    // the page's own, and neither does an explicit "transparent".
    const struct {
        std::string head;
        std::optional<std::uint32_t> colour;
    } cases[] = {
        {"<style>body { background-color: #102030; }</style>", 0x102030},
        {"<style>p { color: #FFFFFF; } body { background: #1C1C1C; }</style>", 0x1C1C1C},
        {"<style>body { background: transparent; }</style>", std::nullopt},
        {"<style>p { background-color: #102030; }</style>", std::nullopt},
        {"<link rel='stylesheet' href='kx_news_story_iPad_new.css'>", 0xFFFFFF},  // by its @import
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        show("<html><head>" + c.head + "</head><body><p>Text</p></body></html>");
        const auto& background = view->pageLayout().backgroundColour();
        // Presence is compared first, so a colour that is missing or unexpected fails here; the
        // values are then compared only when both sides have one.
        EXPECT_EQ(background.has_value(), c.colour.has_value()) << c.head;
        if (background && c.colour) {
            EXPECT_EQ(*background, Color::hex(*c.colour)) << c.head;
        }
    }
}

// Links take the colour a style gives "a" (light on a dark page), else the usual blue.
TEST_F(WebPageTest, LinksTakeTheColourTheirStyleGives) {
    // The body's text colour does not pass to links, and a rule for one class of links does not
    // set the page's link colour, while "a:link" within a list of selectors does.
    const struct {
        const char* style;
        std::uint32_t colour;
    } cases[] = {
        {"body { color: #e6e6e6; }", 0x0000EE},
        {"body { color: #e6e6e6; } a { color: #52a8ff; }", 0x52A8FF},
        {"a:link, p { color: #123456; }", 0x123456},
        {"a.more { color: #123456; }", 0x0000EE},
    };
    for (const auto& c : cases) {
        show(std::string("<html><head><style>") + c.style + "</style></head><body><p><a href='#x'>Link</a></p></body></html>");
        EXPECT_EQ(view->pageLayout().linkColour(), Color::hex(c.colour)) << c.style;
    }
    // The bundle's pages on black draw their links light.
    for (const char* page : {"DuvoView.html", "packages/appt/index.html", "packages/eco/index.html"}) {
        std::ifstream file(platform::Bundle::main().path() / page);
        ASSERT_TRUE(file) << page;
        show(std::string(std::istreambuf_iterator<char>(file), {}));
        EXPECT_EQ(view->pageLayout().linkColour(), Color::hex(0x52A8FF)) << page;
    }
}

TEST_F(WebPageTest, LinksAreAccessibilityElementsAndATapFollowsTheResolvedAddress) {
    // The tall block and the filler paragraphs push "end" far below the 480-point view, so
    // following the fragment has to scroll by a clear distance.
    show(R"x(<body><p>See <a href="story/2.html">the second story</a> or <a href="javascript:steal()">this</a>
        or <a href="#end">the end</a>.</p><div style="height:2000px"></div>)x" + std::string(60, ' ') +
         R"x(<p>filler</p><p>filler</p><p>filler</p><p>filler</p><p>filler</p><p>filler</p><p>filler</p><p>filler</p><p>filler</p><p>filler</p><p>filler</p><p>filler</p><p>filler</p><p>filler</p><p>filler</p><p>filler</p><p>filler</p><p>filler</p><p>filler</p><p>filler</p><p>filler</p><p>filler</p><p>filler</p><p>filler</p><p>filler</p><p>filler</p><p>filler</p><p>filler</p><p id="end">The end</p></body>)x");
    // All three links are listed in document order, the script one included: being listed does not
    // mean that a tap on it will be followed.
    auto elements = view->accessibilityElements();
    ASSERT_EQ(elements.size(), 3u);
    EXPECT_EQ(elements[0].label, "the second story");
    EXPECT_EQ(elements[0].traits, accessibility_trait::kLink);
    // Drops whatever the load itself may have logged, so that the counts below are about taps
    // alone.
    log->asked.clear();

    // A script address is refused before the delegate hears of it.
    screen_test::tapAt(window, elements[1].frame.center());
    EXPECT_TRUE(log->asked.empty());

    // The same page's fragment scrolls to its element, once the delegate allows it.
    screen_test::tapAt(window, elements[2].frame.center());
    ASSERT_EQ(log->asked.size(), 1u);
    EXPECT_EQ(log->asked[0], base.string() + "#end 0");
    EXPECT_GT(view->scrollView()->contentOffset().y, 300);
    EXPECT_FALSE(view->isLoading());
    // Back to the top, since the next tap needs the first link on the screen again.
    view->scrollView()->setContentOffset({0, 0});

    log->asked.clear();
    // From here the delegate says no: the tap is still logged with its resolved address, but no
    // load begins.
    log->allow = false;
    screen_test::tapAt(window, view->accessibilityElements()[0].frame.center());
    ASSERT_EQ(log->asked.size(), 1u);
    EXPECT_EQ(log->asked[0], base.string() + "story/2.html 0");
    EXPECT_FALSE(view->isLoading());
    // The scheme is recognised whatever its capitals, and the log stays at one entry because the
    // delegate is not asked.
    EXPECT_FALSE(view->followLink("JavaScript:alert(1)"));
    EXPECT_EQ(log->asked.size(), 1u);
}

TEST_F(WebPageTest, PicturesComeFromRegisteredProtocolsOrTheBundleAndNothingElseIsRead) {
    // Registered before the page is shown, because the view looks for a protocol when it loads the
    // page's pictures.
    platform::UrlProtocol::registerClass(PictureProtocol::protocolClass());
    PictureProtocol::started = PictureProtocol::stopped = 0;
    // Two PNGs outside the bundle, one named by a file address and one by a relative path that
    // climbs out of the bundle to it: either would show if it were read. Two files, so that the
    // two addresses differ wherever the checkout lies.
    const auto pid = std::to_string(::getpid());
    const auto outside = std::filesystem::temp_directory_path() / ("webpage-outside-" + pid + ".png");
    const auto climbedTo = std::filesystem::temp_directory_path() / ("webpage-outside-climbed-" + pid + ".png");
    for (const auto& file : {outside, climbedTo}) {
        // Green, so that a file read from outside the bundle could not be taken for the red
        // picture the protocol serves.
        auto bytes = pngOf(Color::rgb(0, 1, 0));
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::string climb;
    for (const auto& part : platform::Bundle::main().path().lexically_normal().relative_path())
        if (!part.empty()) climb += "../";
    climb += climbedTo.relative_path().string();
    // Seven pictures: two go to the protocol, one comes from the bundle, and four are refused,
    // namely the climbing path, the file address, the unregistered host and the data address.
    show("<body><img id='a' src='https://pictures.example/images/1' width='40' height='40'>"
         "<img src='images/CMI_icon_1.png'>"
         "<img src='" + climb + "'><img src='" + Url::fileUrl(outside).string() + "'>"
         "<img src='http://elsewhere.example/x.png'><img src='data:image/png;base64,AAAA'>"
         "<img src='https://silent.example/images/2'></body>");
    // Both claimed hosts were started, the silent one included; the other five pictures never
    // reached the protocol.
    EXPECT_EQ(PictureProtocol::started, 2);
    loop().pump();
    auto refused = view->refusedResources();
    EXPECT_EQ(refused.size(), 4u);
    for (const auto& address : refused) EXPECT_EQ(address.find("CMI_icon"), std::string::npos) << address;
    EXPECT_EQ(view->loadingResources(), (std::vector<std::string>{"https://silent.example/images/2"}));

    auto picture = ViewRenderer::snapshot(*view, 1);
    // Half of the picture's 40 added to the page's edge gives a point well inside the first
    // picture, away from its borders.
    auto red = picture->pixel(8 + 20, 8 + 20);
    EXPECT_GT(red.red, 0.9);
    EXPECT_LT(red.green, 0.1);

    // The silent one gives up after its time and draws grey.
    platform::Clock::advance(WebView::kPictureTimeout + 1);
    loop().pump();
    EXPECT_TRUE(view->loadingResources().empty());
    // Only the load that ran out of time is stopped; the one that finished by itself is not.
    EXPECT_EQ(PictureProtocol::stopped, 1);

    // Registration is counted: a second owner's unregistering leaves the first one's in force.
    platform::UrlProtocol::registerClass(PictureProtocol::protocolClass());
    platform::UrlProtocol::unregisterClass("PictureProtocol");
    EXPECT_EQ(platform::UrlProtocol::registrationCount("PictureProtocol"), 1);
    platform::UrlProtocol::unregisterClass("PictureProtocol");
    EXPECT_EQ(platform::UrlProtocol::registrationCount("PictureProtocol"), 0);
    std::filesystem::remove(outside);
    std::filesystem::remove(climbedTo);
    // The picture for a human eye is written only when this variable names a folder; the checks
    // above do not depend on it.
    const char* folder = std::getenv("KXA_TEST_OUTPUT");
    if (folder) ViewRenderer::renderToPng(*view, std::filesystem::path(folder) / "webview-pictures.png");
}

TEST(WebScriptCallTest, OneCallWithStringAndNumberArgumentsAndNothingElse) {
    // A refused statement keeps an empty name and no arguments, which are not looked at.
    struct Case {
        std::string statement;
        bool accepted;
        const char* name;
        std::vector<WebScriptCall::Argument> arguments;
    };
    // The grammar is narrow on purpose of being exact: one call, blanks around it and at most one
    // semicolon. Numbers need a digit before the point, escapes must be known ones, half a
    // surrogate pair is refused while a full pair becomes one character, and lists nested seventy
    // deep are turned down.
    const std::vector<Case> cases = {
        {R"(makeLink("tag1", "NSN 1");)", true, "makeLink", {std::string("tag1"), std::string("NSN 1")}},
        {"  setFontSize(1.2, 0)  ", true, "setFontSize", {1.2, 0.0}},
        {"f()", true, "f", {}},
        {"f(-3e2)", true, "f", {-300.0}},
        {R"(f("a\\b\"c\'d\n\r\t\b\f\v\a\?"))", true, "f", {std::string("a\\b\"c'd\n\r\t\b\f\v\a?")}},
        {R"(f("\u2028\u00e9\ud83d\ude00"))", true, "f", {std::string("\xE2\x80\xA8\xC3\xA9\xF0\x9F\x98\x80")}},
        {R"(f("a"); g("b"))", false, "", {}},
        {R"(f("a");;)", false, "", {}},
        {R"(f("a") + 1)", false, "", {}},
        {R"(f("open)", false, "", {}},
        {R"(f("bad \x41"))", false, "", {}},
        {R"(f("\ud83d"))", false, "", {}},
        {"f(\"raw\nline\")", false, "", {}},
        {R"(f('single', 'it\'s "so"'))", true, "f", {std::string("single"), std::string("it's \"so\"")}},
        {"f('open)", false, "", {}},
        {"f(a)", false, "", {}},
        {"f(1,)", false, "", {}},
        {"f(.5)", false, "", {}},
        {"window.scrollTo(0,12.5);", true, "window.scrollTo", {0.0, 12.5}},
        {"window.(1)", false, "", {}},
        {"window..f(1)", false, "", {}},
        {"", false, "", {}},
        // JSON values, dotted names with them, and single-quoted JSON text.
        {R"(msg_rte.RTE_FUNC_SAFE_CALL("SET", {"a": [1, true, null], "b": {"c": "d"}}, false))", true, "msg_rte.RTE_FUNC_SAFE_CALL",
         {std::string("SET"),
          platform::Value::dictionary({{"a", platform::Value::array({platform::Value(1.0), platform::Value(true), platform::Value()})},
                                       {"b", platform::Value::dictionary({{"c", platform::Value(std::string("d"))}})}}),
          platform::Value(false)}},
        {R"(asyncLinkify('{"0":"kxa://NSN%201"}');)", true, "asyncLinkify", {std::string(R"({"0":"kxa://NSN%201"})")}},
        {"f([1,])", false, "", {}},
        {"f({a: 1})", false, "", {}},
        {"f(nul)", false, "", {}},
        {"f(truex)", false, "", {}},
        {"f(" + std::string(70, '[') + std::string(70, ']') + ")", false, "", {}},
    };
    for (const auto& c : cases) {
        auto call = WebScriptCall::parse(c.statement);
        // Ends the test at the first wrong verdict, so the lines below may rely on "call" being
        // there exactly when it was expected.
        ASSERT_EQ(call.has_value(), c.accepted) << c.statement;
        if (!call) continue;
        EXPECT_EQ(call->name, c.name) << c.statement;
        EXPECT_EQ(call->arguments, c.arguments) << c.statement;
        // A call and an assignment come back in the same type, and this flag is what tells them
        // apart.
        EXPECT_FALSE(call->assignment) << c.statement;
    }
}

// For an assignment the whole dotted path on the left becomes the name, and the value is kept as
// argument 0, read with string() or number() according to its kind.
TEST(WebScriptCallTest, OneAssignmentOfAStringOrANumber) {
    auto call = WebScriptCall::parse(R"(document.body.style.fontSize = "9.750000pt";)");
    ASSERT_TRUE(call);
    EXPECT_TRUE(call->assignment);
    EXPECT_EQ(call->name, "document.body.style.fontSize");
    ASSERT_TRUE(call->string(0));
    EXPECT_EQ(*call->string(0), "9.750000pt");
    call = WebScriptCall::parse("a.b = -2.5");
    ASSERT_TRUE(call && call->number(0));
    EXPECT_EQ(*call->number(0), -2.5);
    // The right side takes less than a call's arguments do: a name, another call or a JSON object
    // is refused, as are a comparison, a missing side and a second statement.
    for (const char* refused : {"a = b", "a = 1; b = 2", "a = {\"x\":1}", "a == 1", "a = ", "= 1", "a = f(1)"}) {
        EXPECT_FALSE(WebScriptCall::parse(refused)) << refused;
    }
}

}  // namespace

namespace {

// Plays a page with one editable paragraph: typing goes to the end of "typed".
class EditablePage : public RecordingWebPageHandler {
public:
    // Asked anew through hasEditableContent(), so a test can turn editing off without loading
    // another page.
    bool editable = true;
    // The order of "in" and "out" shows that the page hears of each change of focus once.
    std::vector<std::string> focus;
    std::string typed;
    bool hasEditableContent(WebView&) override { return editable; }
    void focusChanged(WebView&, bool focused) override { focus.push_back(focused ? "in" : "out"); }
    bool insertText(WebView& view, const std::string& text) override {
        // The kept string is the truth and the document is rewritten from it whole. The result is
        // that of setText(), so a page without an element "typed" reports the key as not taken.
        typed += text;
        return view.document().setText("typed", typed);
    }
    bool deleteBackward(WebView& view) override {
        // With nothing typed the key is reported as unused; the check must also come first because
        // removing a character from an empty string is undefined.
        if (typed.empty()) return false;
        typed.pop_back();
        return view.document().setText("typed", typed);
    }
    bool hasText(WebView&) override { return !typed.empty(); }
};

}  // namespace

// Runs one session from start to end: caret in an empty element, focus by a tap, typing, deleting,
// resigning, and at last a page that cannot be edited. Later steps build on the text typed before.
TEST_F(WebPageTest, EditableContentTakesTheKeyboardAndTheCaretFollowsTheText) {
    auto page = std::make_shared<EditablePage>();
    view->setPageHandler(page);
    show(R"(<html><body><div id="top" style="height: 120px"></div><p><span id="typed"></span></p><p id="rest">Kept text</p></body></html>)");
    auto& document = view->document();

    // The blank keeps its room; an empty element's caret stands where its line begins.
    const auto start = view->pageLayout().caretAfter(document.anchor("typed"));
    ASSERT_TRUE(start);
    EXPECT_DOUBLE_EQ(start->x(), WebPageLayout::kMargin);
    EXPECT_GE(start->y(), 120 + WebPageLayout::kMargin);
    // The empty block and the empty span give no lines of text, though the first takes up room and
    // the second has a caret, so only the last paragraph is listed.
    const auto lines = view->pageLayout().linesBetween(0, 1000);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "Kept text");
    EXPECT_GE(lines[0].frame.y(), start->y());

    // A tap beside any link focuses the content: keyboard up, the page told.
    screen_test::tapAt(window, lines[0].frame.center());
    EXPECT_TRUE(view->isFirstResponder());
    EXPECT_TRUE(Keyboard::isVisible());
    EXPECT_EQ(page->focus, (std::vector<std::string>{"in"}));

    EXPECT_TRUE(view->insertText("Hello"));
    EXPECT_TRUE(view->hasText());
    // Read again after typing, since the caret's place comes from the layout of the changed page.
    // It must have moved right by the width of the word and stayed on the same line.
    const auto after = view->pageLayout().caretAfter(document.anchor("typed"));
    ASSERT_TRUE(after);
    EXPECT_GT(after->x(), start->x() + 10);
    EXPECT_DOUBLE_EQ(after->y(), start->y());
    EXPECT_GT(after->height(), 5);
    EXPECT_TRUE(view->deleteBackward());
    EXPECT_EQ(page->typed, "Hell");
    EXPECT_LT(view->pageLayout().caretAfter(document.anchor("typed"))->x(), after->x());

    // Resigning hides the keyboard and ends the focus; keys then reach nothing.
    EXPECT_TRUE(view->resignFirstResponder());
    EXPECT_FALSE(Keyboard::isVisible());
    EXPECT_EQ(page->focus, (std::vector<std::string>{"in", "out"}));
    // The keyboard's text is refused by the view itself, so the handler's string remains as the
    // backspace left it.
    EXPECT_FALSE(view->insertText("x"));
    EXPECT_EQ(page->typed, "Hell");

    // A page without editable content never takes the keyboard.
    page->editable = false;
    EXPECT_FALSE(view->becomeFirstResponder());
    // An id the page does not hold leads to no caret at all rather than to one at some default
    // place.
    EXPECT_EQ(view->pageLayout().caretAfter(document.anchor("missing")), std::nullopt);
}

TEST(WebPageDocumentTest, InnerHtmlReplacesAnElementsContent) {
    auto doc = WebPageDocument::parse(R"(<html><body><div id="slot"><p>old</p></div></body></html>)");
    // The markup is parsed, not shown as text: the old paragraph is gone, the bold element can be
    // found by its new id, and the line break adds nothing to the text read back.
    EXPECT_TRUE(doc->setInnerHtml("slot", R"(<b id="n">new</b> text<br>)"));
    EXPECT_EQ(doc->text("slot"), "new text");
    EXPECT_EQ(doc->tagName("n"), "b");
    EXPECT_FALSE(doc->setInnerHtml("missing", "x"));
}
