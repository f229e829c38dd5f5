// Editable page content that the web view edits: caret moves and selections by keys, taps, a
// double tap and a held press with its drag; typing over a selection; the edit menu with the
// pasteboard; styles; and the page the text is written into.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ScreenTestSupport.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/MenuController.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/RecordingWebPageHandler.h"
#include "platform/ui/RichText.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/WebPageDocument.h"
#include "platform/ui/WebPageEditor.h"
#include "platform/ui/WebPageLayout.h"
#include "platform/ui/WebView.h"

using namespace platform::ui;

namespace {

// A page whose one editable element the view edits.
class EditorPage : public RecordingWebPageHandler {
public:
    WebPageEditor content{"body_edit"};
    int textChanges = 0, moves = 0;
    EditorPage() {
        content.setChangeHandler([this](WebView&, bool textChanged) { ++(textChanged ? textChanges : moves); });
    }
    bool hasEditableContent(WebView&) override { return true; }
    WebPageEditor* editor(WebView&) override { return &content; }
};

// Two short paragraphs that start alike, then one that wraps.
const char* const kText = "<div>aaaa bbbb</div><div>aaaa bbbb cc</div><div>word word word word word word word word word word word word "
                          "word word word word word word word word</div>";

class WebPageEditorTest : public screen_test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        Pasteboard::resetForTesting();
        MenuController::shared().resetForTesting();
        window = makeWindow();
        view = WebView::create({0, 0, 320, 480});
        window->addSubview(view);
        page = std::make_shared<EditorPage>();
        view->setPageHandler(page);
        view->loadHTMLString(R"(<html><head><style>body { font-size: 16px; }</style></head><body>)"
                             R"(<div id="body_edit"></div><p>Not edited</p></body></html>)",
                             platform::Url::fileUrl(platform::Bundle::main().path() / ""));
        loop().pump();
        page->content.setText(*view, RichText::fromHtml(kText));
        ASSERT_TRUE(view->becomeFirstResponder());
    }
    void TearDown() override {
        MenuController::shared().resetForTesting();
        view.reset();
        ScreenTest::TearDown();
    }
    WebPageEditor& editor() { return page->content; }
    // Where the caret of a position stands, on the window (the page is not scrolled).
    Point pointOf(RichTextPosition at) {
        const auto anchor = editor().anchor(), focus = editor().focus();
        editor().select(*view, at, at);
        const auto caret = editor().caretRect(*view);
        editor().select(*view, anchor, focus);
        return caret ? Point{caret->x() + 1, caret->midY()} : Point{};
    }
    // The first line's end in the wrapped paragraph: the caret's place before the blank it broke at.
    std::size_t wrapOffset() {
        editor().select(*view, {2, 0}, {2, 0});
        view->moveCaret(CaretMove::LineEnd, false);
        return editor().focus().offset;
    }

    std::shared_ptr<Window> window;
    std::shared_ptr<WebView> view;
    std::shared_ptr<EditorPage> page;
};

}  // namespace

TEST_F(WebPageEditorTest, ArrowKeysMoveTheCaretAndShiftExtendsTheSelection) {
    const std::size_t wrap = wrapOffset();
    ASSERT_GT(wrap, 10u);
    ASSERT_LT(wrap, 100u);
    EXPECT_EQ(editor().text().paragraphText(2)[wrap], ' ');
    const std::size_t end2 = editor().text().paragraphLength(2);
    using P = RichTextPosition;
    const struct {
        const char* what;
        P anchor, focus;
        CaretMove move;
        bool extend;
        P expectedAnchor, expectedFocus;
    } cases[] = {
        {"right", {0, 3}, {0, 3}, CaretMove::Right, false, {0, 4}, {0, 4}},
        {"left at the start stays", {0, 0}, {0, 0}, CaretMove::Left, false, {0, 0}, {0, 0}},
        {"right over a paragraph's end", {0, 9}, {0, 9}, CaretMove::Right, false, {1, 0}, {1, 0}},
        {"left over a paragraph's start", {1, 0}, {1, 0}, CaretMove::Left, false, {0, 9}, {0, 9}},
        {"left collapses to the start", {0, 2}, {0, 5}, CaretMove::Left, false, {0, 2}, {0, 2}},
        {"right collapses to the end", {0, 5}, {0, 2}, CaretMove::Right, false, {0, 5}, {0, 5}},
        {"shift right extends", {0, 3}, {0, 3}, CaretMove::Right, true, {0, 3}, {0, 4}},
        {"shift left shrinks", {0, 3}, {0, 5}, CaretMove::Left, true, {0, 3}, {0, 4}},
        {"down keeps the x", {0, 3}, {0, 3}, CaretMove::Down, false, {1, 3}, {1, 3}},
        {"up keeps the x", {1, 7}, {1, 7}, CaretMove::Up, false, {0, 7}, {0, 7}},
        {"shift up selects back", {1, 3}, {1, 3}, CaretMove::Up, true, {1, 3}, {0, 3}},
        {"up from the first line goes to the start", {0, 6}, {0, 6}, CaretMove::Up, false, {0, 0}, {0, 0}},
        {"down from the last line goes to the end", {2, end2 - 2}, {2, end2 - 2}, CaretMove::Down, false, {2, end2}, {2, end2}},
        {"down inside a wrapped paragraph", {2, 2}, {2, 2}, CaretMove::Down, false, {2, wrap + 3}, {2, wrap + 3}},
        {"line end", {0, 3}, {0, 3}, CaretMove::LineEnd, false, {0, 9}, {0, 9}},
        {"line start", {1, 8}, {1, 8}, CaretMove::LineStart, false, {1, 0}, {1, 0}},
        {"line end of a wrapped line", {2, 4}, {2, 4}, CaretMove::LineEnd, false, {2, wrap}, {2, wrap}},
        {"line start of the second line", {2, wrap + 6}, {2, wrap + 6}, CaretMove::LineStart, false, {2, wrap + 1}, {2, wrap + 1}},
        {"shift line end", {1, 5}, {1, 5}, CaretMove::LineEnd, true, {1, 5}, {1, 12}},
    };
    for (const auto& c : cases) {
        editor().select(*view, c.anchor, c.focus);
        EXPECT_TRUE(view->moveCaret(c.move, c.extend)) << c.what;
        EXPECT_EQ(editor().anchor(), c.expectedAnchor) << c.what;
        EXPECT_EQ(editor().focus(), c.expectedFocus) << c.what;
    }
    // Up then down comes back to the same place (the x is kept through both).
    editor().select(*view, {1, 11}, {1, 11});
    view->moveCaret(CaretMove::Up, false);
    view->moveCaret(CaretMove::Down, false);
    EXPECT_EQ(editor().focus(), (P{1, 11}));
    // Moves change no text; a view that is not first responder moves nothing.
    EXPECT_EQ(page->textChanges, 0);
    view->resignFirstResponder();
    EXPECT_FALSE(view->moveCaret(CaretMove::Right, false));
}

TEST_F(WebPageEditorTest, TypingReplacesTheSelectionAndBackspaceRemovesIt) {
    using P = RichTextPosition;
    const struct {
        const char* what;
        P anchor, focus;
        const char* typed;  // "\b" is a backspace
        const char* first;  // the first paragraphs after it, "|" between them
    } cases[] = {
        {"typing at a caret", {0, 4}, {0, 4}, "X", "aaaaX bbbb|aaaa bbbb cc"},
        {"typing over a selection", {0, 5}, {0, 9}, "Y", "aaaa Y|aaaa bbbb cc"},
        {"a selection across paragraphs", {0, 2}, {1, 7}, "-", "aa-bb cc|word"},
        {"a line feed over a selection", {0, 4}, {0, 5}, "\n", "aaaa|bbbb|aaaa bbbb cc"},
        {"backspace over a selection", {1, 12}, {0, 9}, "\b", "aaaa bbbb|word"},
        {"backspace at a paragraph's start joins it", {1, 0}, {1, 0}, "\b", "aaaa bbbbaaaa bbbb cc|word"},
        {"backspace at a caret", {0, 2}, {0, 2}, "\b", "aaa bbbb|aaaa bbbb cc"},
    };
    for (const auto& c : cases) {
        page->content.setText(*view, RichText::fromHtml(kText));
        editor().select(*view, c.anchor, c.focus);
        if (std::string(c.typed) == "\b") {
            EXPECT_TRUE(view->deleteBackward()) << c.what;
        } else {
            EXPECT_TRUE(view->insertText(c.typed)) << c.what;
        }
        std::string first;
        for (std::size_t p = 0; p < editor().text().paragraphCount() && p < 3; ++p) {
            const auto text = editor().text().paragraphText(p);
            first += (p ? "|" : "") + text.substr(0, text.rfind("word", 0) == 0 ? 4 : std::string::npos);
        }
        EXPECT_EQ(first.substr(0, std::string(c.first).size()), c.first) << c.what;
        EXPECT_FALSE(editor().hasSelection()) << c.what;
        EXPECT_TRUE(editor().isEdited()) << c.what;
    }
    // Backspace at the very start changes nothing.
    page->content.setText(*view, RichText::fromHtml("<div>ab</div>"));
    EXPECT_FALSE(view->deleteBackward());
    EXPECT_FALSE(editor().isEdited());
}

TEST_F(WebPageEditorTest, StylesApplyToTheSelectionOrToWhatIsTypedNext) {
    editor().select(*view, {0, 5}, {0, 9});
    EXPECT_TRUE(editor().toggle(*view, RichText::Attribute::Bold));
    EXPECT_TRUE(editor().text().hasAttribute({0, 5}, {0, 9}, RichText::Attribute::Bold));
    // The page shows the text as written: one div per paragraph, the styles as tags.
    const std::string written = view->document().html();
    EXPECT_NE(written.find(R"(<div id="body_edit_p0">aaaa <b>bbbb</b></div>)"), std::string::npos) << written;
    EXPECT_EQ(view->visibleLines().front(), "aaaa bbbb");
    // Again over the same selection: off.
    editor().toggle(*view, RichText::Attribute::Bold);
    EXPECT_FALSE(editor().text().hasAttribute({0, 5}, {0, 9}, RichText::Attribute::Bold));

    // At a caret the choice holds for what is typed next, and typing after styled text goes on
    // in its style (without its link).
    editor().select(*view, {0, 4}, {0, 4});
    editor().toggle(*view, RichText::Attribute::Italic);
    editor().toggle(*view, RichText::Attribute::Underline);
    view->insertText("Z");
    EXPECT_TRUE(editor().text().hasAttribute({0, 4}, {0, 5}, RichText::Attribute::Italic));
    EXPECT_TRUE(editor().text().hasAttribute({0, 4}, {0, 5}, RichText::Attribute::Underline));
    view->insertText("W");
    EXPECT_TRUE(editor().text().hasAttribute({0, 5}, {0, 6}, RichText::Attribute::Italic));
    page->content.setText(*view, RichText::fromHtml(R"(<a href="https://x.example">link</a>)"), {0, 4});
    view->insertText("s");
    EXPECT_EQ(editor().text().paragraph(0).back().text, "s");
    EXPECT_TRUE(editor().text().paragraph(0).back().style.link.empty());
}

TEST_F(WebPageEditorTest, TapsADoubleTapAndAHeldPressWithItsDrag) {
    // A tap puts the caret where it lands; one beside the content leaves it.
    const Point end1 = pointOf({1, 12});
    screen_test::tapAt(window, {end1.x + 40, end1.y});
    EXPECT_EQ(editor().focus(), (RichTextPosition{1, 12}));
    screen_test::tapAt(window, pointOf({0, 2}));
    EXPECT_EQ(editor().focus(), (RichTextPosition{0, 2}));
    const auto below = view->pageLayout().linesBetween(0, 1000).back();
    ASSERT_EQ(below.text, "Not edited");
    screen_test::tapAt(window, below.frame.center());
    EXPECT_EQ(editor().focus(), (RichTextPosition{0, 2}));

    // A double tap selects the word and offers the menu.
    {
        const Point p = pointOf({0, 7});
        screen_test::Finger first(window, p);
        first.lift();
        auto touch = Touch::create(p, -1, 2);
        window->sendEvent(Event::touches({touch}));
        touch->update(TouchPhase::Ended, p);
        window->sendEvent(Event::touches({touch}));
        loop().pump();
    }
    EXPECT_EQ(editor().selectedText(), "bbbb");
    EXPECT_TRUE(MenuController::shared().isMenuVisible());
    EXPECT_EQ(MenuController::shared().visibleItemTitles(),
              (std::vector<std::string>{"Cut", "Copy", "Select All", "Delete", "Bold", "Italic", "Underline"}));

    // A held press anchors a selection; the finger's drag moves its other end.
    loop().advance(1);
    {
        const Point from = pointOf({0, 1}), through = pointOf({1, 3}), to = pointOf({1, 7});
        screen_test::Finger finger(window, from);
        loop().advance(0.6);
        finger.moveTo(through);
        finger.moveTo(to);
        finger.lift();
        loop().pump();
    }
    EXPECT_EQ(editor().anchor(), (RichTextPosition{0, 1}));
    EXPECT_EQ(editor().focus(), (RichTextPosition{1, 7}));
    EXPECT_EQ(editor().selectedText(), "aaa bbbb\naaaa bb");
    EXPECT_NE(view->description().find("selection \"aaa bbbb\naaaa bb\""), std::string::npos);  // the screen dump
    EXPECT_TRUE(MenuController::shared().isMenuVisible());
    // Nothing scrolled while the finger selected.
    EXPECT_DOUBLE_EQ(view->scrollView()->contentOffset().y, 0);
    // The selection is drawn line by line: one rectangle on each of the two lines.
    const auto rects = editor().selectionRects(*view);
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_LT(rects[0].maxY(), rects[1].y() + 1);
    EXPECT_GT(rects[0].width(), 20);
}

TEST_F(WebPageEditorTest, TheEditMenuCutsCopiesAndPastesThroughThePasteboard) {
    auto& menu = MenuController::shared();
    editor().select(*view, {0, 0}, {0, 0});
    // At a caret on an empty pasteboard: Select and Select All.
    view->showEditMenu();
    EXPECT_EQ(menu.visibleItemTitles(), (std::vector<std::string>{"Select", "Select All"}));
    EXPECT_TRUE(menu.performItem("Select"));
    EXPECT_EQ(editor().selectedText(), "aaaa");
    EXPECT_TRUE(menu.isMenuVisible());  // shown again over the selection
    EXPECT_TRUE(menu.performItem("Bold"));
    EXPECT_TRUE(editor().text().hasAttribute({0, 0}, {0, 4}, RichText::Attribute::Bold));

    // Copy puts plain text and HTML on the pasteboard; paste keeps the styles.
    editor().select(*view, {0, 2}, {1, 4});
    view->performEditAction(EditAction::Copy);
    const auto pasteboard = Pasteboard::general();
    EXPECT_EQ(pasteboard->string(), "aa bbbb\naaaa");
    ASSERT_TRUE(pasteboard->valueForPasteboardType(WebPageEditor::kPasteboardTypeHtml));
    EXPECT_EQ(pasteboard->valueForPasteboardType(WebPageEditor::kPasteboardTypeHtml)->stringValue(),
              "<div><b>aa</b> bbbb</div><div>aaaa</div>");
    editor().select(*view, {1, 12}, {1, 12});
    ASSERT_TRUE(view->canPerformEditAction(EditAction::Paste));
    view->performEditAction(EditAction::Paste);
    EXPECT_EQ(editor().text().paragraphText(1), "aaaa bbbb ccaa bbbb");
    EXPECT_TRUE(editor().text().hasAttribute({1, 12}, {1, 14}, RichText::Attribute::Bold));
    EXPECT_EQ(editor().text().paragraphText(2), "aaaa");
    EXPECT_EQ(editor().focus(), (RichTextPosition{2, 4}));

    // Cut takes the selection away; plain text from elsewhere is pasted in the typing style.
    editor().select(*view, {0, 4}, {0, 9});
    view->performEditAction(EditAction::Cut);
    EXPECT_EQ(editor().text().paragraphText(0), "aaaa");
    EXPECT_EQ(pasteboard->string(), " bbbb");
    pasteboard->setString("<b>not a tag</b>\nnext");
    view->performEditAction(EditAction::Paste);
    EXPECT_EQ(editor().text().paragraphText(0), "aaaa<b>not a tag</b>");
    EXPECT_EQ(editor().text().paragraphText(1), "next");
    EXPECT_TRUE(editor().text().hasAttribute({0, 4}, {0, 8}, RichText::Attribute::Bold));  // after bold text

    // HTML on the pasteboard from elsewhere brings nothing that runs.
    pasteboard->setItems({Pasteboard::Item{{WebPageEditor::kPasteboardTypeHtml,
                                            platform::Value(R"x(<script>alert(1)</script><a href="javascript:x()">go</a><img src=x onerror=y>)x")}}});
    editor().select(*view, {0, 0}, {0, 0});
    view->performEditAction(EditAction::Paste);
    EXPECT_EQ(editor().text().paragraphText(0).rfind("goaaaa", 0), 0u);
    EXPECT_EQ(view->document().html().find("alert"), std::string::npos);
    EXPECT_EQ(view->document().html().find("javascript"), std::string::npos);

    // Select All, then typing replaces everything; the menu hides when typing starts.
    view->performEditAction(EditAction::SelectAll);
    EXPECT_EQ(editor().selectionStart(), (RichTextPosition{}));
    EXPECT_EQ(editor().selectionEnd(), editor().text().end());
    EXPECT_TRUE(menu.isMenuVisible());
    view->insertText("new");
    EXPECT_FALSE(menu.isMenuVisible());
    EXPECT_EQ(editor().text().plainText(), "new");
    EXPECT_FALSE(view->canPerformEditAction(EditAction::Copy));
}
