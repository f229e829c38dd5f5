/*
 * Drives a text view in a window through taps, typing and links, and checks what its delegate is
 * asked and told. The delegate records its callbacks as strings in one list, so a test can compare
 * their order along with their content. The keyboard and the application's opened addresses are
 * shared by the whole process, so the fixture resets them before each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenTestSupport.h"
#include "platform/app/Application.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/TextView.h"
#include "platform/ui/TextViewDelegate.h"

using namespace platform::ui;

namespace {

class NoteDelegate : public TextViewDelegate {
public:
    std::vector<std::string> calls;
    bool allowLinks = true;
    bool shouldChangeText(TextView&, platform::text::Range range, const std::string& replacement) override {
        // The location shows where the text was about to go, recorded before the answer is given,
        // so refused changes are listed too.
        calls.push_back("change " + std::to_string(range.location) + " '" + replacement + "'");
        return replacement != "\n";  // return ends the note instead of breaking the line
    }
    void didChange(TextView&) override { calls.push_back("didChange"); }
    bool shouldInteractWithUrl(TextView&, const platform::Url& url, platform::text::Range) override {
        calls.push_back("link " + url.string());
        return allowLinks;
    }
};

class TextViewTest : public screen_test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        Keyboard::resetForTesting();
        platform::Application::resetForTesting();
        window = makeWindow();
        view = TextView::create({0, 0, 200, 100});
        delegate = std::make_shared<NoteDelegate>();
        view->setDelegate(delegate);
        window->addSubview(view);
    }
    void TearDown() override {
        Keyboard::resetForTesting();
        ScreenTest::TearDown();
    }

    std::shared_ptr<Window> window;
    std::shared_ptr<TextView> view;
    std::shared_ptr<NoteDelegate> delegate;
};

TEST_F(TextViewTest, TapBeginsEditingAndTypingAsksTheDelegate) {
    screen_test::tapAt(window, {100, 50});
    ASSERT_TRUE(view->isEditing());
    EXPECT_TRUE(Keyboard::isVisible());
    EXPECT_TRUE(view->insertText("Note"));
    EXPECT_FALSE(view->pressReturn());
    EXPECT_EQ(view->text(), "Note");
    // The refused return is asked about at offset 4, behind "Note", and no didChange follows it.
    EXPECT_EQ(delegate->calls, (std::vector<std::string>{"change 0 'Note'", "didChange", "change 4 '\n'"}));
}

TEST_F(TextViewTest, ContentGrowsWithTheTextAndScrolls) {
    // 40 + 1 + 600 = 641 units, so the empty range at 640 below lies just before the last
    // character.
    view->setText(std::string(40, 'x') + " " + std::string(600, 'w'));
    view->layoutIfNeeded();
    EXPECT_GT(view->contentSize().height, 100);
    view->scrollRangeToVisible({640, 0});
    EXPECT_GT(view->contentOffset().y, 0);
}

TEST_F(TextViewTest, TapOnADetectedLinkAsksTheDelegateBeforeOpeningIt) {
    view->setEditable(false);
    view->setDataDetectorTypes(DataDetectorTypes::Link);
    view->setText("Go to http://news.example/");
    view->layoutIfNeeded();
    auto links = view->detectedLinks();
    ASSERT_EQ(links.size(), 1u);
    auto layout = view->makeTextLayout();
    // A point inside the link: "Go to " has 6 units, so the link starts at 6 and this is character
    // 9. The rectangle is in the layout's coordinates, and the text origin moves it into the
    // view's.
    Rect r = layout.characterRect(links[0].range.location + 3);
    Point o = view->textOrigin();
    delegate->allowLinks = false;
    // The tap counts as handled because it hit a link, although the delegate's refusal keeps the
    // address from being opened.
    EXPECT_TRUE(view->tapLinkAt({r.midX() + o.x, r.midY() + o.y}));
    EXPECT_TRUE(platform::Application::shared().openedUrls().empty());
    delegate->allowLinks = true;
    screen_test::tapAt(window, view->convertPoint({r.midX() + o.x, r.midY() + o.y}, nullptr));
    ASSERT_EQ(platform::Application::shared().openedUrls().size(), 1u);
    EXPECT_EQ(platform::Application::shared().openedUrls()[0].string(), "http://news.example/");
    EXPECT_FALSE(view->tapLinkAt({o.x + 1, o.y + 1}));  // "G" is no link
}

}  // namespace
