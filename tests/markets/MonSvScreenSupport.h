/*
 * Builds what a monitor-service screen needs from the bottom up: harness, gateway, demo service,
 * manager, login and finally the user context that openScreen hands to the screen. TearDown
 * releases the screen side first and the harness last. In between, tests script and count requests
 * through services_ and move time through harness_.
 */
#pragma once

// A logged-in user context against the demo monitor service, and a screen shown in a navigation
// controller on the screen harness (virtual clock; phone unless the scenario says pad).

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "src/datacore/TarvoQ/KXATarvoManager.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueDatabase.h"
#include "src/markets/ui/MonSv/F2MonSvGridViewController.h"
#include "src/shell/User/F2UserContext.h"
#include "testing/gateway/markets/MonitorServices.h"
#include "testing/harness/ScreenHarness.h"
#include "tests/transport/TarvoTransportTestSupport.h"

namespace markets_test {

using transport_test::waitFor;

class MonSvScreenScenario : public transport_test::GatewayScenario {
protected:
    static constexpr std::int64_t kOwner = 3381;
    // Override this for the pad; it selects the harness options in SetUp and the suffix of the
    // picture names.
    virtual bool pad() const { return false; }

    void SetUp() override {
        // The harness comes before the base set-up and goes after the base tear-down, so gateway
        // and transport live entirely within its lifetime.
        harness_ = std::make_unique<testing_support::ScreenHarness>(pad() ? testing_support::ScreenHarness::Options::pad()
                                                                          : testing_support::ScreenHarness::Options::phone());
        GatewayScenario::SetUp();
        services_ = testgateway::MonitorServices::install(*gateway_);
        manager_ = KXATarvoManager::create(kOwner, kUser, transport_);
        ASSERT_TRUE(login());
        F2UserContextMembers members;
        members.transport = transport_;
        members.tarvoManager = manager_;
        context_ = F2UserContext::create(std::move(members));
    }
    void TearDown() override {
        window_.reset();
        navigation_.reset();
        context_.reset();
        // Stored data is wiped once the context is released, so the next test with this owner does
        // not start from it.
        F2KeyValueDatabase::wipeAllDatabasesForOwnerUuid(kOwner);
        manager_.reset();
        GatewayScenario::TearDown();
        harness_.reset();
    }

    template <class T>
    std::shared_ptr<T> openScreen(const std::string& title, const std::string& component,
                                  F2MonSvGridViewController::Init init = {}) {
        // Title and component in a passed init are overwritten by the arguments; its other fields
        // reach the screen unchanged.
        init.title = title;
        init.componentID = component;
        auto screen = F2MonSvGridViewController::create<T>(context_, std::move(init));
        navigation_ = platform::ui::NavigationController::create(screen);
        // One screen at a time: the one shown before goes with its window.
        if (window_) window_->setHidden(true);
        window_ = harness_->show(navigation_);
        return screen;
    }
    void savePng(const std::string& name) {
        // Lets pending work finish first, so that the picture shows the settled screen.
        harness_->pump();
        harness_->savePng(name + (pad() ? "-pad" : "-phone"));
    }

    std::unique_ptr<testing_support::ScreenHarness> harness_;
    std::shared_ptr<testgateway::MonitorServices> services_;
    std::shared_ptr<KXATarvoManager> manager_;
    std::shared_ptr<F2UserContext> context_;
    std::shared_ptr<platform::ui::NavigationController> navigation_;
    std::shared_ptr<platform::ui::Window> window_;
};

}  // namespace markets_test
