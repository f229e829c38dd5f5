/*
 * Serves a small web login over HTTPS on localhost: posting a known user and password creates a
 * cookie, and the cookie opens the home page and the session file, whose download normally draws a
 * ticket from the desktop host. The help index and help pages need no login. For each request
 * serve reads head and body, picks the answer by path and records the request under stateMutex,
 * then writes the response with the lock released. Call start before using the port, the host name
 * or the configuration file, since these depend on the port being served.
 */
#include "testing/gateway/terminal/TerminalWebHost.h"

#include <openssl/ssl.h>

#include <fstream>
#include <random>

#include "testing/gateway/LoopbackHttpsServer.h"
#include "testing/gateway/terminal/RemoteDesktopHost.h"

namespace testgateway {

namespace {

constexpr std::size_t kWebHostMaxBody = 64 * 1024;

// Splits at '&' and '=' before decoding, so an encoded separator stays inside its value:
// "user=A%26B&x" gives user "A&B", and "x", having no '=', is dropped. When a name repeats, the
// last value wins.
std::map<std::string, std::string> webHostFormValues(const std::string& text, std::string (*decode)(const std::string&)) {
    std::map<std::string, std::string> values;
    std::size_t start = 0;
    while (start < text.size()) {
        auto end = text.find('&', start);
        if (end == std::string::npos) end = text.size();
        const auto pair = text.substr(start, end - start);
        const auto equals = pair.find('=');
        if (equals != std::string::npos) values[decode(pair.substr(0, equals))] = decode(pair.substr(equals + 1));
        start = end + 1;
    }
    return values;
}

// Fits element text and attribute values in double quotes, as the login form writes them; a single
// quote passes unchanged.
std::string webHostEscaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '&': out += "&amp;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

// Puts the entered user name back into the form but never the password. An empty error leaves the
// paragraph out.
std::string webHostLoginForm(const std::string& user, const std::string& error) {
    return "<html><head><title>Terminal Web Login</title></head><body><h1>Log on to your terminal</h1>" +
           (error.empty() ? std::string() : "<p id=\"error\">" + webHostEscaped(error) + "</p>") +
           "<form method=\"post\" action=\"/default/auth/login.aspx\"><input type=\"hidden\" name=\"LoginType\" value=\"Explicit\">"
           "<p>User name <input type=\"text\" name=\"user\" value=\"" + webHostEscaped(user) + "\"></p>"
           "<p>Password <input type=\"password\" name=\"password\"></p><p><input type=\"submit\" value=\"Log On\"></p></form></body></html>";
}

}  // namespace

struct TerminalWebHost::Impl : LoopbackHttpsServer {
    Options options;
    TestCertificates certificates;
    // Under stateMutex:
    std::vector<Received> received;
    std::map<std::string, std::string> sessions;  // cookie value → user
    // Set by tests to replace the built-in answers. While unset, the demo index and a session file
    // from the desktop are served.
    std::optional<std::string> helpIndex;
    std::optional<std::string> sessionFileBody;

    // Shuts down here because the serve override and the members above are gone by the time the
    // base destructor runs.
    ~Impl() override { shutdown(); }

    static std::string decodeForm(const std::string& text) { return percentDecode(text, true); }

    std::string origin() const { return "https://localhost:" + std::to_string(port()); }

    // Each item is "title;address" with the current port in the address. The one for Rotating
    // carries a third field, "v2", after another semicolon.
    std::string demoHelpIndex() const {
        const std::string base = origin() + "/default/help/ipad/en/";
        const auto item = [&](const std::string& title, const std::string& page) {
            return "<string>" + title + ";" + base + page + "</string>";
        };
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
               "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist version=\"1.0\"><array>"
               "<dict><key>sectionTitle</key><string>Getting Started</string><key>sectionItems</key><array>" +
               item("Connecting", "connecting.html") + item("Typing", "typing.html") + item("Rotating", "rotating.html;v2") +
               "</array></dict><dict><key>sectionTitle</key><string>Keys</string><key>sectionItems</key><array>" +
               item("Terminal Keys", "keys.html") + "</array></dict></array></plist>\n";
    }

    // The body follows only if the head was written. Connection: close goes with serve, which
    // returns false on every path.
    void answer(SSL* ssl, int status, const std::string& contentType, const std::string& body,
                const std::vector<std::string>& extraHeaders = {}) {
        std::string head = "HTTP/1.1 " + std::to_string(status) + " " + reasonPhrase(status) + "\r\n";
        for (const auto& header : extraHeaders) head += header + "\r\n";
        head += "Content-Type: " + contentType + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n";
        if (writeAll(ssl, head.data(), head.size())) writeAll(ssl, body.data(), body.size());
    }

    // Splits the header at ';' and strips leading spaces, so in "a=1; b=2" the second part is
    // compared as "b=2". An unknown value doesn't end the search. The caller must hold stateMutex,
    // as sessions is read here.
    std::optional<std::string> cookieUser(const std::map<std::string, std::string>& headers) {
        const auto it = headers.find("cookie");
        if (it == headers.end()) return std::nullopt;
        const std::string prefix = std::string(kCookieName) + "=";
        std::size_t start = 0;
        while (start < it->second.size()) {
            auto end = it->second.find(';', start);
            if (end == std::string::npos) end = it->second.size();
            auto part = it->second.substr(start, end - start);
            part.erase(0, part.find_first_not_of(' '));
            if (part.rfind(prefix, 0) == 0) {
                if (const auto session = sessions.find(part.substr(prefix.size())); session != sessions.end()) return session->second;
            }
            start = end + 1;
        }
        return std::nullopt;
    }

    bool serve(SSL* ssl) override {
        auto head = readHead(ssl, 16384);
        if (!head || !head->complete) return false;
        Received entry;
        entry.method = head->method;
        entry.target = head->target;
        entry.headers = head->headers;
        entry.body = head->rest;
        // Without the header the length is 0 and no body is awaited. Bytes that arrived together
        // with the head are already in entry.body.
        const auto length = head->headers.count("content-length") ? std::strtoull(head->headers["content-length"].c_str(), nullptr, 10) : 0ull;
        if (length > kWebHostMaxBody) {
            answer(ssl, 413, "text/plain", "too large");
            return false;
        }
        // Asks for no more than is missing: with a length of 5000 and 100 bytes present, full
        // reads take 4096 and then 804. A connection that ends early is dropped without an answer
        // or a record.
        while (entry.body.size() < length) {
            char buffer[4096];
            const int n = SSL_read(ssl, buffer, static_cast<int>(std::min<std::size_t>(sizeof buffer, length - entry.body.size())));
            if (n <= 0) return false;
            entry.body.append(buffer, static_cast<std::size_t>(n));
        }
        const auto question = entry.target.find('?');
        const std::string path = entry.target.substr(0, question);
        const auto query = question == std::string::npos ? std::map<std::string, std::string>{}
                                                          : webHostFormValues(entry.target.substr(question + 1), &decodeForm);

        int status = 200;
        std::string type = "text/html; charset=utf-8";
        std::string body;
        std::vector<std::string> headers;
        {
            // Held while the answer is chosen and recorded, but not while it is sent, so a slow
            // client can't block received() or the setters.
            std::lock_guard lock(stateMutex);
            if (path == kLoginPath && entry.method == "GET") {
                body = webHostLoginForm(query.count("user") ? query.at("user") : "", "");
            } else if (path == kLoginPath && entry.method == "POST") {
                const auto form = webHostFormValues(entry.body, &decodeForm);
                const std::string user = form.count("user") ? form.at("user") : "";
                const auto known = options.passwords.find(user);
                if (known != options.passwords.end() && form.count("password") && form.at("password") == known->second) {
                    static constexpr char kDigits[] = "0123456789abcdef";
                    std::random_device device;
                    std::string value;
                    for (int i = 0; i < 32; ++i) value.push_back(kDigits[device() % 16]);
                    // The random value is the whole session: nothing removes it, so the cookie
                    // works as long as this Impl lives.
                    sessions[value] = user;
                    status = 302;
                    headers.push_back(std::string("Set-Cookie: ") + kCookieName + "=" + value + "; Path=/default; Secure; HttpOnly");
                    headers.push_back(std::string("Location: ") + kHomePath);
                } else {
                    // An unknown user and a wrong password get the same text, with status 200.
                    body = webHostLoginForm(user, "The user name or password is incorrect.");
                }
            } else if (path == kHomePath) {
                if (cookieUser(entry.headers)) {
                    body = "<html><head><title>Your Desktop</title></head><body><h1>Your desktop</h1><p><a href=\"" +
                           std::string(kSessionFilePath) + "\">Kestrolan Desktop</a></p></body></html>";
                } else {
                    status = 302;
                    headers.push_back(std::string("Location: ") + kLoginPath);
                }
            } else if (path == kSessionFilePath) {
                const auto user = cookieUser(entry.headers);
                // Unlike the home page, which redirects to the login, a download without a session
                // gets a plain 403.
                if (!user) {
                    status = 403;
                    type = "text/plain";
                    body = "Forbidden";
                } else {
                    type = "application/x-ica";
                    // A body set by a test wins, even an empty one, and issues no ticket.
                    // Otherwise each download gets a new ticket, since a ticket works once. With
                    // neither source the body is empty and the status still 200.
                    if (sessionFileBody) body = *sessionFileBody;
                    else if (options.desktop) body = options.desktop->sessionFile(options.desktop->issueTicket(*user));
                }
            } else if (path == kHelpIndexPath) {
                type = "application/xml";
                body = helpIndex ? *helpIndex : demoHelpIndex();
            } else if (path.rfind("/default/help/ipad/en/", 0) == 0 && path.size() > 22 && path.find("..") == std::string::npos) {
                // 22 is the length of "/default/help/ipad/en/", so
                // "/default/help/ipad/en/keys.html" leaves "keys.html". The name isn't checked
                // against the index.
                const std::string page = path.substr(22);
                body = "<html><head><title>" + webHostEscaped(page) + "</title></head><body><h1>Help</h1><p>The terminal's help: " +
                       webHostEscaped(page) + ".</p></body></html>";
            } else {
                status = 404;
                type = "text/plain";
                body = "Not found";
            }
            // Recorded before the response is sent, so a test that has the response finds its
            // request in received().
            entry.status = status;
            received.push_back(entry);
        }
        answer(ssl, status, type, body, headers);
        return false;
    }
};

std::shared_ptr<TerminalWebHost> TerminalWebHost::create(Options options) {
    auto impl = std::make_unique<Impl>();
    impl->options = std::move(options);
    return std::make_shared<TerminalWebHost>(std::move(impl));
}

TerminalWebHost::TerminalWebHost(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
TerminalWebHost::~TerminalWebHost() { stop(); }

// The generated certificate is for "localhost", the name that host() and origin() use. Returns the
// port in use, which callers need for their addresses.
std::uint16_t TerminalWebHost::start(std::uint16_t port) {
    impl_->certificates = impl_->options.certificates ? *impl_->options.certificates : TestCertificates::generate("localhost");
    impl_->startServing("terminal web host", impl_->certificates, port);
    return impl_->port();
}

void TerminalWebHost::stop() { impl_->shutdown(); }
std::uint16_t TerminalWebHost::port() const { return impl_->port(); }
std::string TerminalWebHost::host() const { return "localhost:" + std::to_string(impl_->port()); }

// Writes the same host under all three keys and replaces an existing file. The port is the one at
// the time of the call, so write the file again after a restart on another port.
void TerminalWebHost::writeTerminalConfig(const std::string& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n<dict>\n";
    for (const char* key : {"TerminalWebHost", "TerminalWebHostAlternate", "TerminalHelpHost"})
        out << "\t<key>" << key << "</key>\n\t<string>" << host() << "</string>\n";
    out << "</dict>\n</plist>\n";
}

std::vector<TerminalWebHost::Received> TerminalWebHost::received() const {
    std::lock_guard lock(impl_->stateMutex);
    return impl_->received;
}

void TerminalWebHost::setHelpIndex(std::optional<std::string> plist) {
    std::lock_guard lock(impl_->stateMutex);
    impl_->helpIndex = std::move(plist);
}

// The cookie is still required for a replaced body; nullopt brings back the desktop's file.
void TerminalWebHost::setSessionFileBody(std::optional<std::string> body) {
    std::lock_guard lock(impl_->stateMutex);
    impl_->sessionFileBody = std::move(body);
}

}  // namespace testgateway
