#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace testgateway {

class TestGateway;

// The update service (application 309). {"checkForUpdates": {...}} is answered with the check
// reply, {"getWhatsNewSinceVersion": {"transportVersion": n}} with the what's-new reply, anything
// else with {"error": "Unknown request"}. Both replies are raw texts a test may replace (a verdict,
// an "error" member, text that is not JSON, nothing at all); the demo answers that the version is
// the latest (checked again after an hour) and gives a short page of release notes.
class UpdateService {
public:
    static constexpr std::int32_t kApplicationId = 309;
    static const char* const kDemoCheckReply;
    static const char* const kDemoWhatsNewReply;

    static std::shared_ptr<UpdateService> install(TestGateway& gateway);

    void setCheckReply(std::string text);
    void setWhatsNewReply(std::string text);
    // Every request body received, in order.
    std::vector<std::string> requests() const;
    std::size_t checkCount() const;
    std::size_t whatsNewCount() const;

private:
    std::string answer(const std::string& body);

    mutable std::mutex stateMutex_;  // guards everything below
    std::string checkReply_ = kDemoCheckReply;
    std::string whatsNewReply_ = kDemoWhatsNewReply;
    std::vector<std::string> requests_;
    std::size_t checks_ = 0;
    std::size_t whatsNews_ = 0;
};

}  // namespace testgateway
