/*
 * Answers function 8 of the markets application with a binary demo reply and hands other requests
 * to the view service. The handler set in install() splits them by the number before the first
 * bar; answerGrouped() records the device model, then applies a scripted error or cut, or sends
 * groupedMonitorsReply() whole. A script is used up by one request, and marketsMutex_ guards the
 * scripts together with the record.
 */
#include "testing/gateway/markets/MarketsServices.h"

#include "testing/gateway/TestGateway.h"
#include "testing/gateway/ViewServices.h"
#include "testing/gateway/ViewServicesWriter.h"

namespace testgateway {

namespace {

struct DemoView {
    const char* viewKey;
    const char* name;
    const char* displayName;
    const char* extraText;
    std::vector<std::uint8_t> extraBytes;
};

void writeView(ViewServicesWriter& out, const DemoView& view) {
    out.utf(view.viewKey);
    out.int32(1);
    out.utf(view.name);
    out.boolean(true);
    out.utf(view.extraText);
    // The extra text decides whether one more string follows, so the two writes belong together:
    // "FX" brings "dropped", an empty text brings nothing.
    if (*view.extraText) out.utf("dropped");
    out.utf("");
    out.utf(view.displayName);
    out.int32(static_cast<std::int32_t>(view.extraBytes.size()));
    for (auto b : view.extraBytes) out.byte(b);
}

// The function number before the first "|", when the body starts with one.
std::optional<int> functionOf(const std::string& body) {
    const auto bar = body.find('|');
    // At most four digits are taken, so value stays within 9999 and cannot overflow: "8|X" gives
    // 8, while "|X", "12345|X" and "8a|X" give nothing.
    if (bar == std::string::npos || bar == 0 || bar > 4) return std::nullopt;
    int value = 0;
    for (std::size_t i = 0; i < bar; ++i) {
        if (body[i] < '0' || body[i] > '9') return std::nullopt;
        value = value * 10 + (body[i] - '0');
    }
    return value;
}

}  // namespace

MarketsServices::MarketsServices(const Passkey&) {}

std::shared_ptr<MarketsServices> MarketsServices::install(TestGateway& gateway, const std::shared_ptr<ViewServices>& views) {
    auto services = std::make_shared<MarketsServices>(Passkey{});
    // A weak pointer, so the handler does not keep the view service alive; once that is gone, the
    // requests meant for it get no reply.
    std::weak_ptr<ViewServices> weakViews = views;
    gateway.setServiceHandler(kApplicationId, services,
                              [weakViews](MarketsServices& self, const GatewayFrame& request,
                                          const SessionInfo& session) -> std::optional<Reply> {
                                  const std::string body = request.bodyText();
                                  Reply reply;
                                  if (functionOf(body) == kGroupedMonitorsFunctionId) {
                                      reply.payload = self.answerGrouped(body.substr(body.find('|') + 1));
                                      return reply;
                                  }
                                  auto views = weakViews.lock();
                                  if (!views) return std::nullopt;
                                  reply.payload = views->answer(body, session.user, kApplicationId);
                                  return reply;
                              });
    return services;
}

void MarketsServices::scriptError(int code, const std::string& message) {
    std::lock_guard lock(marketsMutex_);
    scriptedError_ = std::make_pair(code, message);
}

void MarketsServices::scriptCut(std::size_t bytes) {
    std::lock_guard lock(marketsMutex_);
    scriptedCut_ = bytes;
}

std::vector<std::string> MarketsServices::groupedRequests() const {
    std::lock_guard lock(marketsMutex_);
    return groupedRequests_;
}

std::vector<std::uint8_t> MarketsServices::groupedMonitorsReply() {
    ViewServicesWriter out("0|");
    // Counts are written by hand ahead of their items and must match them: two groups, the first
    // with two views, the second with none.
    out.int32(2);
    out.utf("Indices");
    out.int32(2);
    writeView(out, {"WEI", "World Equity Indices", "WEI", "", {}});
    writeView(out, {"FXGN", "World Currency Rates", "WCR", "FX", {0x01, 0x02, 0x03}});
    out.utf("Rates");
    out.int32(0);
    return out.take();
}

std::vector<std::uint8_t> MarketsServices::answerGrouped(const std::string& deviceModel) {
    std::lock_guard lock(marketsMutex_);
    groupedRequests_.push_back(deviceModel);
    // An error goes first and leaves a scripted cut waiting for the next request.
    if (scriptedError_) {
        ViewServicesWriter out(std::to_string(scriptedError_->first) + "|" + scriptedError_->second + "|");
        scriptedError_.reset();
        return out.take();
    }
    auto reply = groupedMonitorsReply();
    if (scriptedCut_) {
        // A cut at or beyond the reply's size changes nothing but is still used up.
        if (*scriptedCut_ < reply.size()) reply.resize(*scriptedCut_);
        scriptedCut_.reset();
    }
    return reply;
}

}  // namespace testgateway
