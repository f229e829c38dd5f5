// The chat room's transcript page against bare baselines, in the same run.
//
// BM_ChatRoomOpen: a persistent room of kChatRoomBenchMessages messages opened to its first
// screen: the transcript page loaded, the room's rebuild (every page call made and parsed), the
// bottom reached and its screen laid out ("open_ms"), against libxml2 reading the same transcript
// as one HTML document ("parse_ms"). Goal: "ratio" at most 3.
// BM_ChatRoomAppend: one message appended (and followed to the bottom) to a page holding
// kChatRoomBenchMessages messages ("large_us") and to one holding 100 ("small_us"). Goal: "ratio"
// at most 2.
// BM_ChatRoomScroll: one screen of scrolling up through the same two pages ("large_us",
// "small_us"). Goal: "ratio" at most 1.5.
// Both make the two pages first and time their steps in turns (chatRoomBenchInTurns).
#include <benchmark/benchmark.h>

#include <libxml/HTMLparser.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/WebPageLayout.h"
#include "platform/ui/WebView.h"
#include "src/chat/core/rooms/messages/ChatMessage.h"
#include "src/chat/core/rooms/messages/ChatTranscript.h"
#include "src/chat/core/rooms/messages/IChatMessageFactory.h"
#include "src/chat/core/users/ChatUser.h"
#include "src/chat/ui/chatroom/ChatTranscriptController.h"
#include "src/chat/ui/chatroom/ChatTranscriptView.h"

namespace {

const int kChatRoomBenchMessages = bench_support::scaled(10000, 1000);
constexpr int kChatRoomBenchSmall = 100;
constexpr int kChatRoomBenchAppends = 10;

class TakesThePage : public ChatTranscriptViewDelegate {
public:
    bool chatTranscriptViewDidFinishLoad(ChatTranscriptView&) override { return true; }
};

void pumpAll() {
    for (int round = 0; round < 1000 && platform::RunLoop::main().pump() != 0; ++round) {
    }
}

// A persistent room's transcript of `count` messages of three people over sixty days.
std::shared_ptr<ChatTranscript> chatRoomBenchTranscript(int count, const std::vector<std::shared_ptr<const ChatUser>>& people,
                                                        long start) {
    auto transcript = std::make_shared<ChatTranscript>();
    transcript->setOwnerKind(1);
    std::vector<std::shared_ptr<ChatMessage>> messages;
    messages.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const auto& from = people[static_cast<std::size_t>(i % 3)];
        messages.push_back(std::make_shared<ChatMessage>(i + 1, IChatMessageFactory::MessageType::Text, from, from->name(),
                                                         "Archive note " + std::to_string(i + 1) + " on the desk's positions",
                                                         start + static_cast<long>(i) * (60L * 86400 / count), 0,
                                                         ChatMessageState::Sent));
    }
    transcript->updateHistory(messages, start, false, "");
    return transcript;
}

// The same transcript as one HTML document, as a page would hold it.
std::string chatRoomBenchDocument(const ChatTranscript& transcript) {
    std::string html = "<html><body><div id=\"transcript\">";
    for (const auto& message : transcript.messages()) {
        html += "<div class=\"sender\">" + message->senderName() + "  09:30</div><div class=\"message\" id=\"m" +
                std::to_string(message->id()) + "\"><span>" + ChatTranscriptController::conditionMessageText(message->text()) +
                "</span><span class=\"state\"></span></div>";
    }
    return html + "</div></body></html>";
}

struct ChatRoomBenchPage {
    std::shared_ptr<TakesThePage> delegate = std::make_shared<TakesThePage>();
    std::shared_ptr<ChatTranscriptView> view;
    std::shared_ptr<ChatTranscriptController> controller;

    ChatRoomBenchPage(const std::shared_ptr<ChatTranscript>& transcript, const std::shared_ptr<const ChatUser>& me) {
        view = ChatTranscriptView::create({0, 0, 320, 480});
        view->setDelegate(delegate);
        pumpAll();
        controller = std::make_shared<ChatTranscriptController>(view, transcript, me, nullptr);
        view->startHuggingTheBottom();
        controller->populate();
        view->scrollToBottom();
        view->messageView()->pageLayout();
        pumpAll();
    }
    bool loaded() const { return view->isReadyToPopulate(); }
};

struct ChatRoomBenchPeople {
    std::shared_ptr<ChatUser> me = std::make_shared<ChatUser>(1, "Me", "", ChatUserStatus::Online);
    std::vector<std::shared_ptr<const ChatUser>> people{std::make_shared<ChatUser>(1001, "Ann Lee", "", ChatUserStatus::Online),
                                                        me,
                                                        std::make_shared<ChatUser>(1004, "Dana Park", "", ChatUserStatus::Online)};
};

void BM_ChatRoomOpen(benchmark::State& state) {
    bench_support::useBundle();
    platform::Clock::useVirtual(platform::Date{1'700'000'000});
    ChatRoomBenchPeople who;
    const auto transcript = chatRoomBenchTranscript(kChatRoomBenchMessages, who.people, 1'700'000'000 - 61L * 86400);
    const std::string html = chatRoomBenchDocument(*transcript);
    std::chrono::nanoseconds openTime{0}, parseTime{0};
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        ChatRoomBenchPage page(transcript, who.me);
        const auto t1 = std::chrono::steady_clock::now();
        if (!page.loaded()) state.SkipWithError("the page did not load");
        htmlDocPtr doc = htmlReadMemory(html.data(), static_cast<int>(html.size()), "", nullptr,
                                        HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET);
        benchmark::DoNotOptimize(doc);
        xmlFreeDoc(doc);
        const auto t2 = std::chrono::steady_clock::now();
        openTime += t1 - t0;
        parseTime += t2 - t1;
        platform::RunLoop::main().resetForTesting();
    }
    state.counters["open_ms"] = std::chrono::duration<double, std::milli>(openTime).count() / state.iterations();
    state.counters["parse_ms"] = std::chrono::duration<double, std::milli>(parseTime).count() / state.iterations();
    state.counters["ratio"] = static_cast<double>(openTime.count()) / static_cast<double>(parseTime.count());
    platform::Clock::useReal();
}
BENCHMARK(BM_ChatRoomOpen)->Unit(benchmark::kMillisecond)->Iterations(bench_support::iterations(3));

// A page of `count` messages, appended to or scrolled up from its bottom one screen at a time.
class ChatRoomBenchSide {
public:
    ChatRoomBenchSide(int count, const ChatRoomBenchPeople& who)
        : who_(who), page_(chatRoomBenchTranscript(count, who.people, 1'700'000'000 - 61L * 86400), who.me) {}

    // The time of one message appended and followed to the bottom.
    std::chrono::nanoseconds append(int id, int i) {
        auto message = std::make_shared<ChatMessage>(id, IChatMessageFactory::MessageType::Text, who_.people[0], "Ann Lee",
                                                     "A new line " + std::to_string(i), 1'700'000'000 + i, 0, ChatMessageState::Sent);
        const auto t0 = std::chrono::steady_clock::now();
        page_.controller->appendMessage(message, true);
        pumpAll();
        page_.view->messageView()->pageLayout();
        return std::chrono::steady_clock::now() - t0;
    }

    // The time of one screen up, laid out as drawn.
    std::chrono::nanoseconds screenUp() {
        const auto& web = page_.view->messageView();
        const auto scroll = web->scrollView();
        const double y = scroll->contentOffset().y - web->frame().height();
        const auto t0 = std::chrono::steady_clock::now();
        scroll->setContentOffset({0, y < 0 ? 0 : y});
        auto& layout = web->pageLayout();
        benchmark::DoNotOptimize(layout.linesBetween(scroll->contentOffset().y, scroll->contentOffset().y + web->frame().height()));
        return std::chrono::steady_clock::now() - t0;
    }

private:
    const ChatRoomBenchPeople& who_;
    ChatRoomBenchPage page_;
};

// The large page against the small one: both made first, then `steps` steps (`step(side, i)`, its
// time) on each in turn, the one going first alternating, so that a slow moment of the machine
// falls on both sides alike (a step takes well under a millisecond; made one after the other, the
// two sides' steps were a page's making apart). Counters: each side's mean step and their ratio.
template <typename Step>
void chatRoomBenchInTurns(benchmark::State& state, int steps, Step step) {
    bench_support::useBundle();
    platform::Clock::useVirtual(platform::Date{1'700'000'000});
    ChatRoomBenchPeople who;
    std::chrono::nanoseconds large{0}, small{0};
    bool largeFirst = true;
    for (auto _ : state) {
        {
            ChatRoomBenchSide largePage(kChatRoomBenchMessages, who);
            ChatRoomBenchSide smallPage(kChatRoomBenchSmall, who);
            for (int i = 0; i < steps; ++i) {
                if (largeFirst) large += step(largePage, i);
                small += step(smallPage, i);
                if (!largeFirst) large += step(largePage, i);
                largeFirst = !largeFirst;
            }
        }
        platform::RunLoop::main().resetForTesting();
    }
    const double n = static_cast<double>(state.iterations()) * steps;
    state.counters["large_us"] = std::chrono::duration<double, std::micro>(large).count() / n;
    state.counters["small_us"] = std::chrono::duration<double, std::micro>(small).count() / n;
    state.counters["ratio"] = static_cast<double>(large.count()) / static_cast<double>(small.count());
    platform::Clock::useReal();
}

void BM_ChatRoomAppend(benchmark::State& state) {
    int nextId = 1'000'000;
    chatRoomBenchInTurns(state, kChatRoomBenchAppends, [&](ChatRoomBenchSide& side, int i) { return side.append(++nextId, i); });
}
BENCHMARK(BM_ChatRoomAppend)->Unit(benchmark::kMillisecond)->Iterations(bench_support::iterations(3));

// One screen of scrolling up, five screens from the bottom of each page.
void BM_ChatRoomScroll(benchmark::State& state) {
    chatRoomBenchInTurns(state, 5, [](ChatRoomBenchSide& side, int) { return side.screenUp(); });
}
BENCHMARK(BM_ChatRoomScroll)->Unit(benchmark::kMillisecond)->Iterations(bench_support::iterations(3));

}  // namespace
