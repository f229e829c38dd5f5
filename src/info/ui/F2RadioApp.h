#pragma once

#include <functional>
#include <memory>
#include <string>

#include "src/shell/F2App/F2App.h"

class F2Segue;
class RadioMetricTrakRequest;

// The phone's hand-over to the separate radio app: opens it when installed, else its store page
// (a deployment setting), and records which happened with one usage hit. No screen, no command.
class F2RadioApp : public F2App {
public:
    static constexpr const char* kClassName = "F2RadioApp";
    static constexpr const char* kRadioAppUrl = "sonavox://referral/kxg";
    static constexpr const char* kStoreUrlKey = "RadioAppStoreURL";

    explicit F2RadioApp(const std::shared_ptr<F2UserContext>& userContext) : F2App(userContext) {}

    std::string name() const override { return kF2AppNameKestrolanRadio; }
    std::string userDescription() const override { return "Radio"; }
    std::string menuIconName() const override { return "radio"; }
    bool isEnabled() const override;
    std::shared_ptr<F2LaunchIconView> createLaunchIconView() override;
    std::shared_ptr<F2Segue> launchSegue() override;

    void hitTrakMetricUserSentToSonavoxApp();
    void hitTrakMetricUserSentToItunes();
    // Where hits go; the transaction manager (sent once, the answer ignored) unless replaced.
    using HitSender = std::function<void(std::shared_ptr<RadioMetricTrakRequest>)>;
    void setHitSender(HitSender sender) { hitSender_ = std::move(sender); }
    // The hand-over itself (the launch segue's work).
    void handOver();

private:
    void send(std::shared_ptr<RadioMetricTrakRequest> request);
    HitSender hitSender_;
};
