/*
 * Drives a real manager and its views by hand and turns what they report into short strings that a
 * test can compare whole. A test first initializes, then queues changes through the fixture's
 * streams, and lets half a second of virtual time pass so that the manager applies them. The two
 * listeners append one line per event, and taking their lines empties them, so each check sees
 * only what came since the previous one. Everything queued for the main thread runs only when the
 * test turns the run loop, which keeps the order of events under the test's control.
 */
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "src/alerts/DataLayer/DataStream.h"
#include "src/alerts/DataLayer/IDataView.h"
#include "src/alerts/DataLayer/Manager.h"
#include "src/alerts/DataLayer/Section.h"
#include "tests/alerts/AlertsTestSupport.h"

// A manager without synced queues, fed by hand through stand-in streams, on the virtual clock.
namespace store_test {

using namespace DurirUzidido::DataLayer;

// The manager's events as short lines: "started", "completed", "counts", "remove:<alert id>",
// "add:<alert id>".
class ManagerEar : public Manager::IEvents {
public:
    void OnInitializedStarted() override { lines.push_back("started"); }
    void OnInitializedCompleted() override { lines.push_back("completed"); }
    void OnCountsUpdated() override { lines.push_back("counts"); }
    void OnAlertWillRemove(const Alert& alert) override { lines.push_back("remove:" + alert.GetAlertId()); }
    void OnAlertAdded(const Alert& alert) override { lines.push_back("add:" + alert.GetAlertId()); }
    std::vector<std::string> take() { return std::exchange(lines, {}); }
    std::vector<std::string> lines;
};

// A view's events as short lines: "start", "applied", "all", "new:<n>", and
// "rows -[s.r,…](ids) +[s.r,…](ids)" for an incremental report (ids sorted).
class ViewEar : public IDataView::IEvents {
public:
    // A search or a changed configuration gives "start" and later "applied", so a test can wait
    // for two lines to know that the view has caught up.
    void OnConfigStartProcessing() override { lines.push_back("start"); }
    void OnConfigApplied() override {
        lines.push_back("applied");
        // Stays true from the first applied configuration on, and take() does not reset it.
        // Waiting for a later configuration therefore has to go by the lines or by the view's
        // content.
        applied = true;
    }
    void OnAllAlertsUpdated() override { lines.push_back("all"); }
    void OnAlertsUpdated(const std::vector<AffectedAlertInfo>& removedRows, const VisibleAlerts& removed,
                         const std::vector<AffectedAlertInfo>& insertedRows, const VisibleAlerts& inserted) override {
        lines.push_back("rows -" + rows(removedRows) + ids(removed) + " +" + rows(insertedRows) + ids(inserted));
    }
    void OnNewAlerts(int count) override { lines.push_back("new:" + std::to_string(count)); }
    // The manager's own listener records the initialization, so a view's lines stay free of it.
    void OnInitializedStarted() override {}
    void OnInitializedCompleted() override {}

    // The positions are sorted as text, so rows 2 and 10 of section 0 come out as [0.10,0.2].
    // Positions and ids are sorted separately, hence the first position need not belong to the
    // first id.
    static std::string rows(const std::vector<AffectedAlertInfo>& infos) {
        std::vector<std::string> parts;
        for (const auto& info : infos) parts.push_back(std::to_string(info.section) + "." + std::to_string(info.row));
        std::sort(parts.begin(), parts.end());
        std::string out = "[";
        for (std::size_t i = 0; i < parts.size(); ++i) out += (i ? "," : "") + parts[i];
        return out + "]";
    }
    static std::string ids(const VisibleAlerts& alerts) {
        std::vector<std::string> names;
        for (const auto& it : alerts) names.push_back(it->GetAlertId());
        std::sort(names.begin(), names.end());
        std::string out = "(";
        for (std::size_t i = 0; i < names.size(); ++i) out += (i ? "," : "") + names[i];
        return out + ")";
    }
    std::vector<std::string> take() { return std::exchange(lines, {}); }
    std::vector<std::string> lines;
    bool applied = false;
};

// The streams are keyed by application 0 to 2 and dial 0 to 5, eighteen in all.
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock is set before the manager exists, so its times start from the same base as the
        // alerts' offsets.
        platform::Clock::useVirtual(platform::Date{static_cast<double>(alerts_test::kBase)});
        manager = std::make_shared<Manager>(1000, nullptr, nullptr, ear);
        for (int app = 0; app < 3; ++app) {
            for (int dial = 0; dial < 6; ++dial) streams[{app, dial}] = DataStream::Create(*manager, AppQueue{app, dial}, nullptr);
        }
    }
    // The order matters: the manager is terminated first, then the views and the manager are
    // released, then the queue is drained. The real clock returns last, so the drained work still
    // sees virtual time.
    void TearDown() override {
        manager->Terminate();
        views.clear();
        manager.reset();
        // What the manager's threads queued for the main thread runs while the views' ears are
        // still here, not after the fixture is gone.
        loop().pump();
        platform::Clock::useReal();
    }

    platform::RunLoop& loop() { return platform::RunLoop::main(); }

    // A fresh manager, streams and views, for the next case of a table.
    void restart() {
        TearDown();
        // The ears go only after the teardown has drained the loop, because queued reports may
        // still reach them. Numbering for earOf() starts at 0 again.
        viewEars.clear();
        ear.take();
        SetUp();
    }

    // Initialize (or a new priority) through to its completion.
    void initialize(int priority = -1) {
        if (priority < 0) {
            manager->Initialize();
        } else {
            manager->SetGlobalPriority(priority);
        }
        // A fatal assertion leaves only this helper, not the calling test.
        ASSERT_TRUE(loop().runUntil([&] { return !manager->IsInitializing(); }, 10));
    }

    // An application or dial outside the fixture's range throws std::out_of_range.
    DataStream& stream(int app, int dial) { return *streams.at({app, dial}); }
    // The change shows in the views only after flush(); several puts before one flush are reported
    // together.
    void put(int app, int dial, const std::string& id, const std::string& enrichment) {
        manager->OnAddOrUpdate(stream(app, dial), id, "", enrichment, false);
    }
    void erase(int app, int dial, const std::string& id) { manager->OnRemove(stream(app, dial), id); }
    // The flush, 500 ms after the first change.
    void flush() { loop().advance(0.5); }

    // A configured view over the applications, with its ear.
    std::shared_ptr<IDataView> view(std::set<int> apps, bool starredOnly = false, int sectionMode = 0) {
        IDataView::Config config;
        config.appIds = std::move(apps);
        config.starredOnly = starredOnly;
        config.sectionMode = sectionMode;
        // Held by pointer because the view reports to this very object, whose address must stay
        // the same while the list of ears grows. The name hides the manager's ear inside this
        // method.
        auto ear = std::make_unique<ViewEar>();
        auto created = manager->CreateDataView(config, *ear);
        auto* raw = ear.get();
        viewEars.push_back(std::move(ear));
        views.push_back(created);
        created->AsyncAppShown();
        // A fatal assertion cannot be used in a function that returns a value, so a timeout is
        // recorded and the view is still returned.
        EXPECT_TRUE(loop().runUntil([raw] { return raw->applied; }, 10));
        // Drops the lines of the first configuration, so a test starts with an empty ear.
        raw->take();
        return created;
    }
    // Indexes follow the order of the view() calls, 0 being the first view since setup.
    ViewEar& earOf(std::size_t index) { return *viewEars.at(index); }

    // The alert ids of a view's sections, "|" between sections.
    static std::string rowsOf(const IDataView& v) {
        std::string out;
        for (unsigned long s = 0; s < v.GetSectionCount(); ++s) {
            if (s) out += "|";
            auto section = v.GetSection(s);
            for (unsigned long r = 0; r < section->GetAlertCount(); ++r) {
                out += (r ? " " : "") + section->GetAlertByIndex(r).GetAlertId();
            }
        }
        return out;
    }

    // Sorted, so a comparison does not depend on the order in which the manager holds its alerts.
    std::vector<std::string> visibleIds() const {
        std::vector<std::string> ids;
        for (const auto& it : manager->DebugGetVisibleAlerts()) ids.push_back(it->GetAlertId());
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    // Declared before the manager, which reports to it, and so destroyed after it.
    ManagerEar ear;
    std::shared_ptr<Manager> manager;
    std::map<std::pair<int, int>, std::shared_ptr<DataStream>> streams;
    std::vector<std::unique_ptr<ViewEar>> viewEars;
    std::vector<std::shared_ptr<IDataView>> views;
};

inline std::string news(const std::string& suid, const std::string& cluster, long offset) {
    return alerts_test::entry(alerts_test::nlrtMeta(suid, cluster), alerts_test::at(offset));
}
// The offset counts from the base time and may be negative: -50 lies before the fixture's starting
// time, 30 after it.
inline std::string market(const std::string& hex, long offset, const std::vector<std::string>& flags = {},
                          const std::string& text = "") {
    return alerts_test::entry(alerts_test::alrtMeta(hex), alerts_test::at(offset), flags, text);
}

}  // namespace store_test
