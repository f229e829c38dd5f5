// A screen of message rows: eight 70-point rows set up from their headers, laid out and drawn
// (the rows' labels, marks and star, through the view tree), against drawing the same texts in
// the same fonts and colours and the same mark pictures straight on the context, in the same run
// (goal: at most 3x). BM_MailListDrawPaired draws both on one screen in every iteration, which goes
// first alternating (the goal's figure: counters "rows_us", "direct_us" and "ratio"), so that a
// busy moment of the machine falls on both sides of a ratio; BM_MailListDrawRows and
// BM_MailListDrawDirect time each side alone, seconds apart.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <json/json.h>

#include "BenchSupport.h"
#include "bench/PairedTimes.h"
#include "platform/ui/Button.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewRenderer.h"
#include "src/mail/Message/Model/F2ContactsTarvoQ.h"
#include "src/mail/ui/lists/F2MessageHeaderListCell.h"

namespace {

constexpr int kRows = 8;
constexpr int kHeaders = 64;  // a new set of rows each screen

std::vector<F2MessageHeader::Ptr> drawBenchHeaders() {
    static const char* const subjects[] = {"Rates outlook for the second quarter, with the desk's view on the curve",
                                           "Bond auction results", "Earnings preview", "Client call notes"};
    static const char* const names[][2] = {{"Anna", "Berg"}, {"Ben", "Carter"}, {"Chloe", "Dubois"}, {"Farid", "Ghani"}};
    std::vector<F2MessageHeader::Ptr> out;
    for (int i = 0; i < kHeaders; ++i) {
        Json::Value json(Json::objectValue);
        json["subject"] = std::string(subjects[i % 4]) + " " + std::to_string(i);
        json["timestamp"] = 1700000000 - i * 600;
        json["personageFirstName"] = names[i % 4][0];
        json["personageLastName"] = names[i % 4][1];
        json["flags"] = Json::Value(Json::arrayValue);
        if (i % 3) json["flags"].append("READ");
        if (i % 4 == 1) json["flags"].append("REPLIED");
        if (i % 5 == 2) json["flags"].append("ATTACHMENT");
        if (i % 7 == 0) json["flags"].append("STARRED");
        char id[16];
        std::snprintf(id, sizeof id, "m%06d", 900000 - i);
        out.push_back(F2MessageHeader::fromJSONObject(json, F2MessageIndexPath(id, "INBOX", 1000)));
    }
    return out;
}

struct DrawBenchScreen {
    std::shared_ptr<platform::ui::View> screen = platform::ui::View::create({0, 0, 320, kRows * F2MessageHeaderListCell::kHeight});
    std::vector<std::shared_ptr<F2MessageHeaderListCell>> cells;
    std::vector<F2MessageHeader::Ptr> headers = drawBenchHeaders();
    std::shared_ptr<platform::ui::GraphicsContext> context =
        platform::ui::GraphicsContext::createBitmap({320, kRows * F2MessageHeaderListCell::kHeight}, 2);
    DrawBenchScreen() {
        for (int r = 0; r < kRows; ++r) {
            auto cell = F2MessageHeaderListCell::create();
            cell->setFrame({0, r * F2MessageHeaderListCell::kHeight, 320, F2MessageHeaderListCell::kHeight});
            screen->addSubview(cell);
            cells.push_back(cell);
        }
    }
};

// One screen of rows set up from the headers from `first` on, laid out and drawn through the view tree.
void drawBenchRows(DrawBenchScreen& bench, int& first) {
    for (int r = 0; r < kRows; ++r) {
        auto& cell = *bench.cells[static_cast<std::size_t>(r)];
        cell.setupWithMessageHeader(bench.headers[static_cast<std::size_t>((first + r) % kHeaders)], std::nullopt, false);
        cell.layoutIfNeeded();
    }
    platform::ui::ViewRenderer::render(*bench.screen, *bench.context);
    first = (first + kRows) % kHeaders;
}

void BM_MailListDrawRows(benchmark::State& state) {
    bench_support::useBundle();
    DrawBenchScreen bench;
    int first = 0;
    for (auto _ : state) drawBenchRows(bench, first);
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_MailListDrawRows)->Unit(benchmark::kMicrosecond);

// The same texts, fonts, colours and pictures, placed where the rows put them: what the direct side
// needs, read once from a laid-out row of the screen.
struct DrawBenchDirect {
    platform::ui::Font nameFont, subjectFont, dateFont;
    platform::ui::Rect nameFrame, subjectFrame, dateFrame;
    platform::ui::Color background;
    std::shared_ptr<platform::ui::Image> read, replied, attachment, star, hollow;
    platform::ui::TextLayout name, subject, date;
    int first = 0;

    explicit DrawBenchDirect(DrawBenchScreen& bench) {
        auto& sample = *bench.cells.front();
        sample.setupWithMessageHeader(bench.headers.front(), std::nullopt, false);
        sample.layoutIfNeeded();
        nameFont = sample.personageLabel()->font(), subjectFont = sample.subjectLabel()->font(), dateFont = sample.dateLabel()->font();
        nameFrame = sample.personageLabel()->frame(), subjectFrame = sample.subjectLabel()->frame(), dateFrame = sample.dateLabel()->frame();
        background = sample.normalBackgroundColor;
        read = platform::ui::Image::named("global_ic_inbox_checkedmsg"), replied = platform::ui::Image::named("msg_ic_reply");
        attachment = platform::ui::Image::named("msg_ic_attachment"), star = platform::ui::Image::named("msg_ic_inbox_star");
        hollow = platform::ui::Image::named("msg_ic_inbox_star_hollow");
        subject.setMaxLines(2);
    }
};

// One screen of the same texts and marks drawn straight on the screen's context.
void drawBenchDirect(DrawBenchScreen& bench, DrawBenchDirect& direct) {
    auto& [nameFont, subjectFont, dateFont, nameFrame, subjectFrame, dateFrame, background, read, replied, attachment, star, hollow,
           name, subject, date, first] = direct;
    auto& ctx = *bench.context;
    for (int r = 0; r < kRows; ++r) {
        const auto& h = *bench.headers[static_cast<std::size_t>((first + r) % kHeaders)];
        const double top = r * F2MessageHeaderListCell::kHeight;
        ctx.setFillColor(background);
        ctx.fillRect({0, top, 320, F2MessageHeaderListCell::kHeight});
        name.setText(h.personageDisplayName());
        name.setFont(nameFont);
        name.setColor(platform::ui::Color::whiteColor());
        name.setMaxWidth(nameFrame.size.width);
        ctx.drawText(name, {nameFrame.origin.x, top + nameFrame.origin.y});
        subject.setText(h.subject());
        subject.setFont(subjectFont);
        subject.setColor(h.isRead() ? platform::ui::Color::white(0.5, 1) : platform::ui::Color{1, 0.6, 0.06, 1});
        subject.setMaxWidth(subjectFrame.size.width);
        ctx.drawText(subject, {subjectFrame.origin.x, top + subjectFrame.origin.y});
        date.setText(F2MessageDateFormatter::dateStringFromTimestamp(h.timestamp()));
        date.setFont(dateFont);
        date.setMaxWidth(dateFrame.size.width);
        ctx.drawText(date, {dateFrame.origin.x, top + dateFrame.origin.y});
        const bool isRead = h.isRead(), isReplied = h.valueForFlag("REPLIED");
        if (isRead && !isReplied && read) ctx.drawImage(*read, platform::ui::Point{11, top + 13});
        if (isReplied && replied) ctx.drawImage(*replied, platform::ui::Point{10, top + 14});
        if (h.valueForFlag("ATTACHMENT") && attachment) ctx.drawImage(*attachment, platform::ui::Rect{12, top + 30, 14, 14});
        if (const auto& s = h.valueForFlag("STARRED") ? star : hollow) ctx.drawImage(*s, platform::ui::Point{292, top + 42});
    }
    first = (first + kRows) % kHeaders;
}

void BM_MailListDrawDirect(benchmark::State& state) {
    bench_support::useBundle();
    DrawBenchScreen bench;
    DrawBenchDirect direct(bench);
    for (auto _ : state) drawBenchDirect(bench, direct);
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_MailListDrawDirect)->Unit(benchmark::kMicrosecond);

// Both sides on one screen in every iteration, which goes first alternating; each iteration's time
// is their sum.
void BM_MailListDrawPaired(benchmark::State& state) {
    bench_support::useBundle();
    DrawBenchScreen bench;
    DrawBenchDirect direct(bench);
    int first = 0;
    bench_support::PairedTimes times("rows_us", "direct_us", "ratio", bench_support::PairedTimes::Unit::microseconds);
    for (auto _ : state) times.time(state, [&] { drawBenchRows(bench, first); }, [&] { drawBenchDirect(bench, direct); });
    times.report(state);
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_MailListDrawPaired)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
