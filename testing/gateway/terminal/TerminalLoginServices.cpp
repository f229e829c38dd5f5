/*
 * Plays the server side of a two-step login: a correct password yields a token kept in pending_,
 * and a correct code spends it for a resume token in tokens_ and a session file from the desktop
 * host. Requests enter through answer, which records the body and applies scripted faults, then go
 * on to handle, which parses the JSON and picks a branch. The user comes from the gateway session,
 * not from the body, and each token is tied to that user's lower-case name. State is shared under
 * mutex_, so tests may change it while requests run.
 */
#include "testing/gateway/terminal/TerminalLoginServices.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <random>

#include <json/json.h>

#include "testing/gateway/terminal/RemoteDesktopHost.h"

namespace testgateway {

namespace {

// The parameter is unsigned char because std::tolower is undefined for negative values other than
// EOF, which a plain char can hold.
std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

double nowSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::string randomText(std::size_t length) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device device;
    std::string out;
    for (std::size_t i = 0; i < length; ++i) out.push_back(kAlphabet[device() % (sizeof kAlphabet - 1)]);
    return out;
}

std::string write(const Json::Value& value) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    return Json::writeString(builder, value);
}

Json::Value error(int code, const std::string& message) {
    Json::Value reply;
    reply["error"]["code"] = code;
    reply["error"]["message"] = message;
    return reply;
}

// EVP_DecodeBlock counts padding as zero bytes, so each trailing '=' takes one off: "QUI=" decodes
// to 3 bytes and leaves 2, "AB". A decoding error gives an empty vector.
std::vector<unsigned char> base64Decode(const std::string& text) {
    std::vector<unsigned char> out(text.size());
    const int length = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (length < 0) return {};
    std::size_t size = static_cast<std::size_t>(length);
    for (auto it = text.rbegin(); it != text.rend() && *it == '='; ++it) --size;
    out.resize(size);
    return out;
}

// Whether `signature` (Base64) is the SHA-256 RSA signature of `challenge` under the PEM key.
bool verify(const std::string& pem, const std::string& challenge, const std::string& signature) {
    // The BIO reads pem in place, and can go once the key is parsed. Text without a public key
    // counts as a failed check.
    BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
    EVP_PKEY* key = PEM_read_bio_PUBKEY(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    if (!key) return false;
    const auto bytes = base64Decode(signature);
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    // The result can be negative as well as 0 or 1, hence == 1 rather than a truth test.
    bool ok = EVP_DigestVerifyInit(context, nullptr, EVP_sha256(), nullptr, key) == 1 &&
              EVP_DigestVerify(context, bytes.data(), bytes.size(), reinterpret_cast<const unsigned char*>(challenge.data()),
                               challenge.size()) == 1;
    EVP_MD_CTX_free(context);
    EVP_PKEY_free(key);
    return ok;
}

}  // namespace

std::shared_ptr<TerminalLoginServices> TerminalLoginServices::install(TestGateway& gateway, const std::vector<User>& users,
                                                                      std::shared_ptr<RemoteDesktopHost> host) {
    auto service = std::shared_ptr<TerminalLoginServices>(new TerminalLoginServices(users, std::move(host)));
    gateway.setServiceHandler(0, service, [](TerminalLoginServices& self, const GatewayFrame& request, const SessionInfo& session) {
        return self.answer(request, session);
    });
    return service;
}

TerminalLoginServices::TerminalLoginServices(const std::vector<User>& users, std::shared_ptr<RemoteDesktopHost> host)
    : host_(std::move(host)) {
    for (const auto& user : users) users_[lowerCase(user.user)] = user;
    const User web = webFormDemoUser();
    // emplace does nothing when the caller already listed this name, so the caller's own entry is
    // kept, password included.
    users_.emplace(lowerCase(web.user), web);
}

User TerminalLoginServices::webFormDemoUser() {
    User web;
    web.user = "WEBTERM";
    web.password = "demo";
    web.firm = 1;
    web.uuid = 3002;
    web.fullName = "Web Terminal User";
    web.email = "webterm@example.com";
    return web;
}

void TerminalLoginServices::setSyncMode(const std::string& user, bool sync) {
    std::lock_guard lock(mutex_);
    syncMode_[lowerCase(user)] = sync;
}

// The fault stays in force until the next call; Fault::None ends it. NoIcaFile acts in handle, the
// other faults in answer.
void TerminalLoginServices::setFault(Fault fault, int code, const std::string& message) {
    std::lock_guard lock(mutex_);
    fault_ = fault;
    faultCode_ = code;
    faultMessage_ = message;
}

void TerminalLoginServices::expireTokens() {
    std::lock_guard lock(mutex_);
    for (auto& [token, entry] : tokens_) entry.expires = 0;
}

std::vector<std::string> TerminalLoginServices::bodies() const {
    std::lock_guard lock(mutex_);
    return bodies_;
}

std::optional<std::string> TerminalLoginServices::registeredKey(std::int32_t mdid) const {
    std::lock_guard lock(mutex_);
    const auto it = keys_.find(mdid);
    if (it == keys_.end()) return std::nullopt;
    return it->second;
}

std::optional<Reply> TerminalLoginServices::answer(const GatewayFrame& request, const SessionInfo& session) {
    if (request.applicationArgument != kApplicationArgument) {
        Reply notice = Reply::ofText("Unknown system request");
        notice.requestType = 158;
        return notice;
    }
    {
        // The block ends the lock before handle, which takes the same non-recursive mutex. The
        // body is recorded before the faults are looked at, so a request met with silence still
        // shows in bodies().
        std::lock_guard lock(mutex_);
        bodies_.push_back(request.bodyText());
        if (fault_ == Fault::Silence) return std::nullopt;
        if (fault_ == Fault::NotJson) return Reply::ofText("<html>busy</html>");
        if (fault_ == Fault::Error) return Reply::ofText(write(error(faultCode_, faultMessage_)));
    }
    return Reply::ofText(handle(request.bodyText(), session.user));
}

std::string TerminalLoginServices::handle(const std::string& body, const std::string& sessionUser) {
    Json::Value request;
    Json::CharReaderBuilder builder;
    std::string errors;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    // isMember below needs an object, so valid JSON such as an array or a number is refused here
    // too.
    if (!reader->parse(body.data(), body.data() + body.size(), &request, &errors) || !request.isObject())
        return write(error(1, "Malformed request"));
    std::lock_guard lock(mutex_);
    const auto userIt = users_.find(lowerCase(sessionUser));
    if (userIt == users_.end()) return write(error(1, "Not logged in"));
    const User& user = userIt->second;
    const std::string key = lowerCase(user.user);
    // Last step of each successful login or resume, with mutex_ held: stores a new token and
    // returns it with the session file. Without a host icaFile is empty, under NoIcaFile it is
    // absent, and mdid is sent only for a device just registered.
    const auto sessionReply = [&](const char* name, std::optional<std::int32_t> mdid) {
        Json::Value reply;
        const std::string token = randomText(32);
        tokens_[token] = {key, nowSeconds() + kTokenSeconds};
        reply[name]["authToken"] = token;
        if (fault_ != Fault::NoIcaFile) reply[name]["icaFile"] = host_ ? host_->sessionFile(host_->issueTicket(user.user)) : std::string();
        if (mdid) reply[name]["mdid"] = *mdid;
        return write(reply);
    };

    if (request.isMember("resumeSession")) {
        const auto it = tokens_.find(request["resumeSession"]["authToken"].asString());
        // A token resumes once and only for its own user: it is erased, and the reply carries a
        // replacement with a full kTokenSeconds. A refused token stays in the map.
        if (it == tokens_.end() || it->second.user != key || it->second.expires < nowSeconds()) return write(error(4, "Session expired"));
        tokens_.erase(it);
        return sessionReply("sessionResumeResponse", std::nullopt);
    }
    if (request.isMember("loginWithPassword")) {
        const auto& login = request["loginWithPassword"];
        if (key == "webterm") return write(error(5, "Please use the web login"));
        if (login["password"].asString() != user.password) return write(error(2, "Invalid password"));
        Json::Value reply;
        const std::string token = randomText(24);
        Pending pending{key, {}};
        const auto mdid = login["mdid"];
        // A challenge goes out only when the device id is known and is the user's latest. isInt
        // comes first because asInt throws on values it can't convert. Otherwise the challenge
        // stays empty and the V-Fob step asks for no signature.
        if (mdid.isInt() && keys_.count(mdid.asInt()) && mdidOfUser_.count(key) && mdidOfUser_[key] == mdid.asInt()) {
            pending.challenge = randomText(40);
            reply["loginWithPasswordResponse"]["mdidChallenge"] = pending.challenge;
        }
        pending_[token] = pending;
        reply["loginWithPasswordResponse"]["authToken"] = token;
        if (syncMode_[key]) {
            reply["loginWithPasswordResponse"]["javascript"] =
                "<html><head><style>body { color: #CCCCCC; }</style></head><body style=\"background:#000\">"
                "<div id=\"flash\" style=\"width:300px;height:120px;background:#fff\"></div>"
                "<p>Hold the V-Fob to the flashing area.</p></body></html>";
        } else {
            reply["loginWithPasswordResponse"]["tokenMode"] = true;
        }
        return write(reply);
    }
    if (request.isMember("loginWithVfob")) {
        const auto& login = request["loginWithVfob"];
        const auto it = pending_.find(login["authToken"].asString());
        if (it == pending_.end() || it->second.user != key) return write(error(4, "Session expired"));
        // A copy, because the erase below invalidates the iterator while the challenge is still
        // needed.
        const Pending pending = it->second;
        const std::string code = login["vfobCode"].asString();
        const bool sync = syncMode_[key];
        // A fixed code must match exactly; otherwise sync mode takes any four characters and token
        // mode six digits, so "123456" passes and "12345a" doesn't.
        const bool codeOk = !user.vfob.empty() ? code == user.vfob
                            : sync             ? code.size() == 4
                                               : code.size() == 6 && std::all_of(code.begin(), code.end(), [](unsigned char c) { return std::isdigit(c); });
        if (!codeOk) return write(error(3, "V-Fob Verify Failed"));
        // A wrong code has returned above with the entry kept, so the client may retry with the
        // same token. From here it is spent, and a failed device check means starting again with
        // the password.
        pending_.erase(it);
        if (login.isMember("publicKey")) {
            // Ids count up: 7001, then 7002. Registering again moves the user to the new id, while
            // the old key stays readable through registeredKey.
            const std::int32_t mdid = nextMdid_++;
            keys_[mdid] = login["publicKey"].asString();
            mdidOfUser_[key] = mdid;
            return sessionReply("loginWithVfobResponse", mdid);
        }
        if (!pending.challenge.empty()) {
            const auto mdid = mdidOfUser_.find(key);
            // The end() test has to stand before verify, which uses mdid->second. A missing
            // encryptionType reads as 0 and fails.
            if (login["originalChallenge"].asString() != pending.challenge || login["encryptionType"].asInt() != 2 ||
                mdid == mdidOfUser_.end() || !verify(keys_[mdid->second], pending.challenge, login["signedChallenge"].asString()))
                return write(error(6, "Device verification failed"));
        }
        return sessionReply("loginWithVfobResponse", std::nullopt);
    }
    return write(error(1, "Unknown request"));
}

}  // namespace testgateway
