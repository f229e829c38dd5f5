/*
 * Builds and takes down the screen on which the hint tests run, and turns the manager's state into
 * short strings that they can compare. SetUp() makes the harness, captures the log, places the
 * named views and creates the manager on the shown root view. The same names lead to the views in
 * views_ and in the owner's anchors, so a test can name an anchor and then measure its view.
 */
#include "tests/home/hints/HintsTestSupport.h"

#include "platform/ui/Color.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/home/hints/F2EducationPopover.h"
#include "src/home/hints/F2EducationPopoverContainerView.h"
#include "src/home/hints/F2EducationPopoverContext.h"
#include "src/home/hints/F2EducationPopoverManager.h"
#include "src/home/hints/F2EducationPopoverPresenter.h"
#include "src/home/hints/F2EducationPopoverQueue.h"
#include "src/home/hints/F2EducationPopoverView.h"

namespace hints_test {

void HintsTest::SetUp() {
    harness_ = std::make_unique<testing_support::ScreenHarness>(testing_support::ScreenHarness::Options::pad());
    kxConsole_resetForTesting();
    kxConsole_overrideConfig(
        platform::Value::dictionary({{"DEFAULT", platform::Value::dictionary({{"stdoutLevel", "DEBUG"}})}}));
    // The tap captures this fixture, so TearDown() has to replace it before the fixture goes away.
    // The mutex is there because lines may be logged from another thread than the one that reads
    // them.
    kxConsole_installTap([this](LogLevelType, const std::string& text) {
        std::lock_guard guard(logMutex_);
        log_ += text + "\n";
    });
    root_ = platform::ui::View::create();
    const std::map<std::string, platform::ui::Rect> places = {
        {"top", {300, 100, 80, 40}},      {"bottom", {300, 900, 80, 40}},  {"left", {5, 300, 30, 30}},
        {"right", {740, 300, 20, 20}},    {"hidden", {300, 500, 40, 40}},  {"offscreen", {2000, 2000, 10, 10}},
    };
    owner_ = std::make_shared<Owner>();
    for (const auto& [name, frame] : places) {
        auto view = platform::ui::View::create(frame);
        view->setAccessibilityIdentifier(name);
        view->setBackgroundColor(platform::ui::Color::hex(0x3A7BD5));
        root_->addSubview(view);
        views_[name] = view;
        owner_->anchors[name] = view;
    }
    views_["hidden"]->setHidden(true);
    // A name the owner knows but whose value is null, unlike a name that is absent from the map,
    // for which the owner returns no value at all.
    owner_->anchors["nothing"] = nullptr;
    harness_->show(root_);
    manager_ = F2EducationPopoverManager::create(root_);
}

void HintsTest::TearDown() {
    // The manager is released while the harness and its screen still exist, the reverse of the
    // order in which SetUp() made them.
    manager_.reset();
    kxConsole_installTap(KXConsoleTap());
    kxConsole_resetForTesting();
    harness_.reset();
}

std::shared_ptr<F2EducationPopover> HintsTest::add(const std::string& key, const std::string& query,
                                                   platform::Value fields) {
    fields["contextQuery"] = query;
    if (fields["anchorId"].isNull()) fields["anchorId"] = "top";
    auto popover = F2EducationPopover::create(key, fields);
    manager_->registerPopover(popover);
    return popover;
}

void HintsTest::push(const std::string& id) { manager_->pushContext(F2EducationPopoverContext::create(id, owner_)); }

std::string HintsTest::shown() const {
    const auto current = manager_->queue()->current();
    return current ? current->key() : "-";
}

std::string HintsTest::waiting() const {
    std::string keys;
    for (const auto& entry : manager_->queue()->waiting()) keys += (keys.empty() ? "" : ",") + entry.popover->key();
    return keys;
}

std::shared_ptr<F2EducationPopoverView> HintsTest::popoverView() const {
    const auto& container = manager_->queue()->presenter()->container();
    for (const auto& sub : container->subviews()) {
        // The overlay may hold other kinds of subviews, which the cast passes over.
        if (auto view = std::dynamic_pointer_cast<F2EducationPopoverView>(sub)) return view;
    }
    return nullptr;
}

void HintsTest::tapPopover() {
    auto view = popoverView();
    ASSERT_NE(view, nullptr) << "no hint on screen";
    // {5, 5} lies inside the box's 15 point margin, so the tap meets neither the text nor the
    // close button.
    harness_->tapAt(view, {5, 5});
}

std::string HintsTest::logText() {
    std::lock_guard guard(logMutex_);
    return log_;
}

}  // namespace hints_test
