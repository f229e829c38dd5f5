#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "platform/ui/TextLayout.h"
#include "src/theme/F2AttributedLabel/F2AttributedLabelContext.h"
#include "src/theme/F2AttributedLabel/F2AttributedLabelFrame.h"
#include "tests/theme/AttributedLabelRig.h"

using platform::ui::AttributedString;
using platform::ui::Point;
using platform::ui::Rect;

namespace {

std::shared_ptr<F2AttributedLabelContext> contextFor(std::string text, double width = 320,
                                                     std::vector<platform::ui::TextRun> runs = {}) {
    return F2AttributedLabelContext::create(AttributedString(std::move(text), std::move(runs)), width);
}

// The frames cover the text in order and stack from the top without gaps.
void expectColumn(const F2AttributedLabelContext& context) {
    double storedY = 0;
    int32_t location = 0;
    for (const auto& frame : context.frames()) {
        EXPECT_LE(frame->storedBounds().height(), 200);
        EXPECT_EQ(frame->storedBounds().y(), storedY);
        EXPECT_EQ(frame->range().location, location);
        EXPECT_GE(frame->range().length, 1);
        EXPECT_EQ(frame->bounds().y(), context.size().height - storedY - frame->storedBounds().height());
        storedY += frame->storedBounds().height();
        location = frame->range().end();
    }
    EXPECT_EQ(storedY, context.size().height);
    EXPECT_EQ(location, context.length());
}

}  // namespace

TEST(AttributedLabelContextTest, TallTextIsCutIntoStackedFramesOfAtMost200Points) {
    const std::string text = numberedLines(22);
    // The empty line after the final line break holds no character and gets no frame.
    platform::ui::TextLayout whole(text.substr(0, text.size() - 1));
    whole.setMaxWidth(320);
    auto context = contextFor(text);
    EXPECT_GT(context->size().height, 400);
    EXPECT_NEAR(context->size().height, whole.size().height, context->frames().size() + 1.0);
    ASSERT_GE(context->frames().size(), 3u);
    expectColumn(*context);
    const auto& top = context->frames().front();
    EXPECT_EQ(top->bounds().y(), context->size().height - top->bounds().height());
    // Frames are made lazily: cutting the text built no frame's own layout.
    EXPECT_FALSE(top->hasLayout());
    // A character of every frame is found where the frame says it is.
    for (const auto& frame : context->frames()) {
        const Rect r = context->frameForIndex(frame->range().location);
        EXPECT_TRUE(frame->bounds().contains({r.midX(), r.midY()}));
        EXPECT_EQ(context->indexAtOrAfterPoint({r.midX(), r.midY()}), frame->range().location);
        EXPECT_EQ(context->indexForPoint({r.minX() + 1, r.midY()}), frame->range().location);
    }
}

TEST(AttributedLabelContextTest, WidthWhereNothingFitsStillEnds) {
    for (double width : {0.0, 1.0}) {
        auto context = contextFor("abc def", width);
        ASSERT_FALSE(context->frames().empty()) << width;
        expectColumn(*context);
    }
}

TEST(AttributedLabelContextTest, EmptyTextAnswersNothing) {
    auto context = contextFor("");
    EXPECT_TRUE(context->frames().empty());
    EXPECT_EQ(context->size().height, 0);
    EXPECT_EQ(context->indexForPoint({1, 0}), -1);
    EXPECT_EQ(context->indexAtOrAfterPoint({1, 0}), -1);
    EXPECT_EQ(context->closestIndexToPoint({1, 0}), -1);
    EXPECT_EQ(context->wordRangeContainsIndex(0), F2TextRange{});
    EXPECT_EQ(context->frameForIndex(0), Rect{});
    EXPECT_FALSE(context->valueForAttribute(kF2AttributedLabelLinkAttributeName, {1, 0}).has_value());
}

TEST(AttributedLabelContextTest, PointsAtTheEdges) {
    const std::string text = "Short text";
    auto context = contextFor(text);
    const double height = context->size().height;
    EXPECT_EQ(context->indexForPoint({5, height}), -1);
    EXPECT_EQ(context->indexForPoint({300, height / 2}), static_cast<int32_t>(text.size()) - 1);
    EXPECT_EQ(context->indexForPoint({1, height / 2}), 0);
}

TEST(AttributedLabelContextTest, WordRanges) {
    //                   0123456789012345678
    auto context = contextFor("Hello, world ... ok");
    const struct {
        int32_t index;
        F2TextRange word;
    } cases[] = {
        {0, {0, 5}}, {3, {0, 5}}, {5, {0, 5}},  // just after a word still belongs to it
        {8, {7, 5}}, {14, {}},                  // inside punctuation: none
        {17, {17, 2}}, {40, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(context->wordRangeContainsIndex(c.index), c.word) << c.index;
}

TEST(AttributedLabelContextTest, RangeRectanglesAndFirstLineOutline) {
    auto context = contextFor("first line\nsecond line\nthird line");
    EXPECT_EQ(context->frameForRange({-1, 5}), Rect{});
    EXPECT_EQ(context->frameForRange({3, 0}), Rect{});
    ASSERT_EQ(context->frames().size(), 1u);
    const auto& frame = context->frames().front();
    const Rect line0 = frame->rectForLineNo(0);
    EXPECT_EQ(frame->rectForLineNo(3), Rect{});
    const Rect first = context->frameForRange({0, 5});    // "first"
    const Rect second = context->frameForRange({11, 6});  // "second"
    // The first line's outline reaches one point beyond it above and below (past the rounding up
    // of its ascent and descent, which adds less than a point); the others do not.
    const Rect line1 = frame->rectForLineNo(1);
    EXPECT_GE(first.maxY() - line0.maxY(), 1);
    EXPECT_LT(first.maxY() - line0.maxY(), 2);
    EXPECT_GE(line0.minY() - first.minY(), 1);
    EXPECT_LT(line0.minY() - first.minY(), 2);
    EXPECT_GE(second.maxY() - line1.maxY(), 0);
    EXPECT_LT(second.maxY() - line1.maxY(), 1);
    EXPECT_LT(first.maxY() - first.minY(), line0.height() + 4);
    EXPECT_GE(first.height(), second.height() + 2);
    EXPECT_LE(second.maxY(), line0.minY() + 1);
    // Both lines of a two-line range.
    const Rect both = context->frameForRange({3, 12});
    EXPECT_EQ(both.maxY(), first.maxY());
    EXPECT_EQ(both.minY(), second.minY());
}

TEST(AttributedLabelContextTest, NearestLinkWithinTheSearchSquare) {
    //                          0         1         2
    //                          0123456789012345678901234
    const std::string text = "Read more at the link now";
    platform::ui::TextAttributes link;
    link.link = "kxa://story/42";
    auto context = contextFor(text, 320, {{{17, 4}, link}});
    const Rect linkRect = context->frameForRange({17, 4});
    const Rect wordRect = context->frameForIndex(2);
    // Near the link: the closest linked character and the link's run.
    F2TextRange run;
    auto value = context->valueForAttribute(kF2AttributedLabelLinkAttributeName,
                                            {linkRect.minX() - 10, linkRect.midY()}, &run);
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(*value, "kxa://story/42");
    EXPECT_EQ(run, (F2TextRange{17, 4}));
    EXPECT_EQ(context->closestIndexToPoint({linkRect.minX() - 10, linkRect.midY()}, kF2AttributedLabelLinkAttributeName),
              17);
    // The attribute is known by its name as text; a near miss of the name marks nothing.
    EXPECT_EQ(context->closestIndexToPoint({linkRect.minX() - 10, linkRect.midY()}, "kF2AttributedLabelLinkAttributeName"), 17);
    EXPECT_EQ(context->closestIndexToPoint({linkRect.minX() - 10, linkRect.midY()}, "F2AttributedLabelLinkAttributeName"), -1);
    // Far from the link: nothing, even though characters without the link are close.
    const Point farAway{wordRect.midX(), wordRect.midY()};
    EXPECT_EQ(context->closestIndexToPoint(farAway, kF2AttributedLabelLinkAttributeName), -1);
    EXPECT_FALSE(context->valueForAttribute(kF2AttributedLabelLinkAttributeName, farAway, &run).has_value());
    EXPECT_EQ(run, (F2TextRange{17, 4}));  // untouched
    EXPECT_EQ(context->closestIndexToPoint(farAway), 2);
    // Outside every character's square: -1.
    EXPECT_EQ(context->closestIndexToPoint({linkRect.maxX() + 200, linkRect.midY()}), -1);
}

// Several threads ask a fresh context about characters of every frame at once, each thread its
// own characters, so that they race to make the frames' layouts; every answer must be the one a
// single thread gets from a context of the same text.
TEST(AttributedLabelContextTest, FramesAnswerFromSeveralThreadsAtOnce) {
    const std::string text = numberedLines(40);
    const auto reference = contextFor(text);
    const int32_t length = reference->length();
    ASSERT_GE(reference->frames().size(), 4u);
    constexpr int kThreads = 6;
    // Thread t asks for the characters t, t + kThreads, ... in the order of its own start frame.
    std::vector<std::vector<int32_t>> asked(kThreads);
    std::vector<Rect> expected(static_cast<std::size_t>(length));
    for (int32_t i = 0; i < length; ++i) {
        expected[static_cast<std::size_t>(i)] = reference->frameForIndex(i);
        asked[static_cast<std::size_t>(i % kThreads)].push_back(i);
    }
    for (int t = 0; t < kThreads; ++t) {
        auto& mine = asked[static_cast<std::size_t>(t)];
        std::rotate(mine.begin(), mine.begin() + static_cast<long>(mine.size() * t / kThreads), mine.end());
    }

    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        auto context = contextFor(text);
        std::vector<std::vector<Rect>> answers(kThreads);
        std::atomic<int> ready{0};
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&, t] {
                ready.fetch_add(1);
                while (ready.load() < kThreads) std::this_thread::yield();
                for (int32_t i : asked[static_cast<std::size_t>(t)]) answers[static_cast<std::size_t>(t)].push_back(context->frameForIndex(i));
            });
        }
        for (auto& thread : threads) thread.join();
        int wrong = 0;
        for (int t = 0; t < kThreads; ++t) {
            const auto& mine = asked[static_cast<std::size_t>(t)];
            for (std::size_t k = 0; k < mine.size(); ++k) {
                if (answers[static_cast<std::size_t>(t)][k] != expected[static_cast<std::size_t>(mine[k])]) ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
    EXPECT_FALSE(expected[static_cast<std::size_t>(length - 3)].isEmpty());
}
