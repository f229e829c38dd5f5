/*
 * Plays both ends of a sign-on: a gateway service that hands out a consumer address and an
 * assertion, and a small HTTPS site at that address that checks the assertion posted back.
 * install() starts the site before it registers the handler, so the port is known when a request
 * asks for the address. Both ends keep their state in Impl under stateMutex and agree through
 * demoAssertion(), the value that one sends and the other compares.
 */
#include "testing/gateway/travel/TravelSignOnServices.h"

#include <openssl/ssl.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>

#include <json/json.h>

#include "testing/gateway/GatewayFrame.h"
#include "testing/gateway/LoopbackHttpsServer.h"
#include "testing/gateway/TestGateway.h"

namespace testgateway {

namespace {

constexpr std::size_t kTravelSiteMaxBody = 256 * 1024;

// The unsigned char parameter matters: tolower() is undefined for most negative values, which
// bytes above 0x7f would give where char is signed.
std::string travelLower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string travelPage(const std::string& title, const std::string& text) {
    return "<html><head><title>" + title + "</title></head><body><h1>" + title + "</h1><p>" + text + "</p></body></html>";
}

}  // namespace

struct TravelSignOnServices::Impl : LoopbackHttpsServer {
    Options options;
    TestCertificates certificates;
    // Under stateMutex:
    Script script = Script::Normal;
    std::vector<std::string> requests;
    std::vector<Posted> posted;

    // Members are destroyed before the base's destructor runs, so the site is shut down here,
    // while what serve() uses still exists.
    ~Impl() override { shutdown(); }

    void answer(SSL* ssl, int status, const std::string& body) {
        const std::string head = "HTTP/1.1 " + std::to_string(status) + " " + reasonPhrase(status) +
                                 "\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " + std::to_string(body.size()) +
                                 "\r\nConnection: close\r\n\r\n";
        if (writeAll(ssl, head.data(), head.size())) writeAll(ssl, body.data(), body.size());
    }

    bool serve(SSL* ssl) override {
        auto head = readHead(ssl, 16384);
        if (!head || !head->complete) return false;
        Posted entry;
        entry.target = head->target;
        entry.contentType = head->headers.count("content-type") ? head->headers["content-type"] : "";
        entry.body = head->rest;
        // A missing or non-numeric length counts as 0; one too big for the type comes back as the
        // largest value and fails the check below, before more is read.
        const auto length = head->headers.count("content-length") ? std::strtoull(head->headers["content-length"].c_str(), nullptr, 10) : 0ull;
        if (length > kTravelSiteMaxBody) {
            answer(ssl, 413, travelPage("Too Large", "The request is too large."));
            return false;
        }
        while (entry.body.size() < length) {
            char buffer[4096];
            // Bytes that came with the head already count: with a length of 300 and 120 in rest,
            // at most 180 are asked for. A peer that stops early gets no reply and leaves no
            // record.
            const int n = SSL_read(ssl, buffer, static_cast<int>(std::min<std::size_t>(sizeof buffer, length - entry.body.size())));
            if (n <= 0) return false;
            entry.body.append(buffer, static_cast<std::size_t>(n));
        }
        if (head->target != kConsumerPath || head->method != "POST") {
            answer(ssl, 404, travelPage("Not Found", "There is nothing here."));
            return false;
        }
        const std::string prefix = "SAMLResponse=";
        // rfind at position 0 is a starts-with test. A body with another first field leaves the
        // assertion empty, which can't match; everything after the prefix is taken as the value,
        // so a further field would spoil the match.
        if (entry.body.rfind(prefix, 0) == 0) entry.assertion = percentDecode(entry.body.substr(prefix.size()), true);
        const bool good = entry.assertion == demoAssertion();
        {
            // Recorded before the reply, so a client that has its page will find the post in
            // posted(). The lock ends before the write, so a slow reader doesn't block other users
            // of the state.
            std::lock_guard lock(stateMutex);
            posted.push_back(entry);
        }
        answer(ssl, 200, good ? travelPage("Trip Booking", "Signed in as Sam Staff. Where would you like to go?")
                              : travelPage("Sign-on Failed", "The sign-on assertion was not accepted."));
        return false;
    }
};

TravelSignOnServices::TravelSignOnServices(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// ~Impl shuts down again after this, and stop() may have been called before, so shutdown() has to
// bear repeated calls.
TravelSignOnServices::~TravelSignOnServices() { stop(); }

std::shared_ptr<TravelSignOnServices> TravelSignOnServices::install(TestGateway& gateway, Options options) {
    auto impl = std::make_unique<Impl>();
    impl->certificates = options.certificates ? *options.certificates : TestCertificates::generate("localhost");
    impl->options.users.clear();
    // answer() lowers the asking name too: "STAFF" is stored as "staff" and matches "Staff".
    for (const auto& user : options.users) impl->options.users.insert(travelLower(user));
    impl->startServing("travel site", impl->certificates, 0);
    auto services = std::make_shared<TravelSignOnServices>(std::move(impl));
    gateway.setServiceHandler(kApplicationId, services,
                              [](TravelSignOnServices& self, const GatewayFrame& request, const SessionInfo& session) -> std::optional<Reply> {
                                  auto text = self.answer(request.bodyText(), session.user);
                                  if (!text) return std::nullopt;
                                  return Reply::ofText(*text);
                              });
    return services;
}

void TravelSignOnServices::stop() { impl_->shutdown(); }

std::string TravelSignOnServices::demoAssertion() {
    return "PHNhbWw6QXNzZXJ0aW9uIElEPSJreGEtZGVtby10cmlwIj48c2FtbDpTdWJqZWN0PlNUQUZGPC9zYW1sOlN1YmplY3Q+PC9zYW1sOkFzc2VydGlvbj4/+/w==";
}

std::string TravelSignOnServices::consumerUrl() const {
    return "https://localhost:" + std::to_string(impl_->port()) + kConsumerPath;
}

void TravelSignOnServices::setScript(Script script) {
    std::lock_guard lock(impl_->stateMutex);
    impl_->script = script;
}

std::vector<std::string> TravelSignOnServices::requests() const {
    std::lock_guard lock(impl_->stateMutex);
    return impl_->requests;
}

std::vector<TravelSignOnServices::Posted> TravelSignOnServices::posted() const {
    std::lock_guard lock(impl_->stateMutex);
    return impl_->posted;
}

std::optional<std::string> TravelSignOnServices::answer(const std::string& body, const std::string& user) {
    Script script;
    {
        std::lock_guard lock(impl_->stateMutex);
        impl_->requests.push_back(body);
        script = impl_->script;
        // The user is checked under Normal alone; the other scripts treat known and unknown users
        // alike. Working on a copy of the script lets the parsing run without the lock.
        if (script == Script::Normal && !impl_->options.users.count(travelLower(user))) script = Script::Denied;
    }
    Json::Value request;
    Json::CharReaderBuilder builder;
    std::string errors;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    // Parsing comes before the script, so text that isn't JSON gets this error even under Silent.
    // isObject() must precede the lookups, which don't work on an array or a number; a missing key
    // reads as null and fails isString().
    if (!reader->parse(body.data(), body.data() + body.size(), &request, &errors) || !request.isObject() ||
        !request["GetSamlForGetThere"]["GetSamlForGetThere"]["requestTail"].isString())
        return std::string("{\"error\":\"Malformed request\"}");

    Json::Value reply(Json::objectValue);
    // Refers into reply, so filling inner builds the nested answer that is written at the end.
    Json::Value& inner = reply["GetSamlForGetThere"]["GetSamlForGetThereResponse"];
    switch (script) {
        case Script::Silent: return std::nullopt;
        // A reply with an empty body, unlike Silent, which gives no reply.
        case Script::Empty: return std::string();
        case Script::NotJson: return std::string("<html>Service unavailable</html>");
        case Script::TopLevelError: return std::string("{\"error\":\"Service unavailable\"}");
        case Script::Denied:
            inner["rCode"]["id"] = 10;
            inner["rCode"]["msg"] = kDeniedMessage;
            break;
        case Script::OtherCode:
            inner["rCode"]["id"] = 3;
            inner["rCode"]["msg"] = "Internal failure";
            break;
        case Script::Normal:
        case Script::HttpConsumer: {
            inner["rCode"]["id"] = 0;
            std::string url = consumerUrl();
            // Replaces the five letters of "https"; host, port and path stay as they are.
            if (script == Script::HttpConsumer) url.replace(0, 5, "http");
            inner["samlGetThere"]["consumerUrl"] = url;
            inner["samlGetThere"]["samlAssertion"] = demoAssertion();
            break;
        }
    }
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    return Json::writeString(writer, reply);
}

}  // namespace testgateway
