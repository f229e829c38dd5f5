// kxa-gateway: the test gateway as a program, for running the client end to end on loopback.
//
//   kxa-gateway --port N [--users FILE] [--write-ca FILE] [--cert FILE --key FILE [--ca FILE]]
//               [--upload-port N] [--write-upload-config FILE] [--ignore-stdin] [--verbose]
//               [--log-dir DIR] [--metrics-dir DIR] [--push-dir DIR]
//               [--media-port N] [--write-news-config FILE] [--write-terminal-config FILE]
//
// --log-dir keeps every log upload as a file (general logs also decrypted); --metrics-dir keeps
// every usage item and grouped hit as JSON lines; --push-dir keeps the alert service's device pushes
// as lines of pushes.jsonl.
//
// The upload server of the secure upload channel runs beside the gateway (under the gateway's
// certificate); --write-upload-config writes the client's settings for it (endpoints, the three
// trusted roots, written beside the file) as a property list for kxa --upload-config.
//
// The news media server (video descriptions, multimedia embed codes) runs beside it too;
// --write-news-config writes its base URLs as a property list for kxa --news-config.
// --write-terminal-config writes the terminal's web and help hosts (the terminal web host beside
// the gateway) as a property list for kxa --terminal-config.
//
// It prints "kxa-gateway listening on 127.0.0.1:<port>" once it accepts connections and runs
// until SIGINT, SIGTERM or the end of standard input (unless --ignore-stdin).

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <poll.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <json/json.h>

#include "platform/security/CryptoLifetime.h"
#include "testing/gateway/AutoLogErrorService.h"
#include "testing/gateway/alerts/AlertServices.h"
#include "testing/gateway/web/WebPackageServices.h"
#include "testing/gateway/CertificateService.h"
#include "testing/gateway/ChartDataServices.h"
#include "testing/gateway/DataRequestServices.h"
#include "testing/gateway/PrambleServices.h"
#include "testing/gateway/markets/IndexMapServices.h"
#include "testing/gateway/markets/CoverageServices.h"
#include "testing/gateway/markets/MarketsServices.h"
#include "testing/gateway/markets/MonitorServices.h"
#include "testing/gateway/DocumentServer.h"
#include "testing/gateway/people/PeopleServices.h"
#include "testing/gateway/news/NewsStoryDemoStories.h"
#include "testing/gateway/news/NewsMediaServer.h"
#include "testing/gateway/mail/MailPictureServer.h"
#include "testing/gateway/JsonServices.h"
#include "testing/gateway/MicrosessionAuthority.h"
#include "testing/gateway/MailSettingsServices.h"
#include "testing/gateway/MarketDataLockServices.h"
#include "testing/gateway/NotifyService.h"
#include "testing/gateway/PreferenceServices.h"
#include "testing/gateway/QueueServices.h"
#include "testing/gateway/SharedRequestServices.h"
#include "testing/gateway/TransactionServices.h"
#include "testing/gateway/TestGateway.h"
#include "testing/gateway/chat/ChatActors.h"
#include "testing/gateway/chat/ChatServices.h"
#include "testing/gateway/UploadServer.h"
#include "testing/gateway/UpdateService.h"
#include "testing/gateway/ViewServices.h"
#include "testing/gateway/diagnostics/LogService.h"
#include "testing/gateway/home/AutoCompleteServices.h"
#include "testing/gateway/news/NewsServices.h"
#include "testing/gateway/quote/QuoteServices.h"
#include "testing/gateway/analysts/AnalystServices.h"
#include "testing/gateway/analysts/HistoricalDataServices.h"
#include "testing/gateway/economic/EconomicEventServices.h"
#include "testing/gateway/events/EventsServices.h"
#include "testing/gateway/portfolios/PortfolioServices.h"
#include "testing/gateway/industryresearch/IndustryResearchServices.h"
#include "testing/gateway/quote/ReportTopicsServices.h"
#include "testing/gateway/company/FilingsServices.h"
#include "testing/gateway/company/ManagementServices.h"
#include "testing/gateway/servicedesk/ServiceDeskServices.h"
#include "testing/gateway/tickets/TicketServices.h"
#include "testing/gateway/flights/FlightServices.h"
#include "testing/gateway/restaurants/RestaurantServices.h"
#include "testing/gateway/terminal/RemoteDesktopHost.h"
#include "testing/gateway/terminal/TerminalLoginServices.h"
#include "testing/gateway/terminal/TerminalWebHost.h"
#include "testing/gateway/travel/TravelSignOnServices.h"
#include "testing/gateway/salesstats/SalesStatsServices.h"
#include "testing/gateway/diagnostics/MetricsService.h"
#include "testing/gateway/shell/LocationServices.h"
#include "testing/gateway/startup/VFobPolicyService.h"
#include "testing/gateway/files/FileServices.h"
#include "testing/gateway/mail/MailServices.h"
#include "testing/gateway/news/NewsListServices.h"
#include "testing/gateway/research/ResearchServices.h"

namespace {

// The demo service: answers every request with its own body.
constexpr std::int32_t kDemoEchoApplication = 148;

struct GatewayArguments {
    std::uint16_t port = 0;
    std::string usersFile;
    std::string caOutput;
    std::string certificateFile;
    std::string keyFile;
    std::string caFile;
    std::uint16_t uploadPort = 0;
    std::string uploadConfig;
    std::uint16_t mediaPort = 0;
    std::string newsConfig;
    std::string terminalConfig;
    bool ignoreStdin = false;
    bool verbose = false;
    std::string logDir;
    std::string metricsDir;
    std::string pushDir;
    bool chatActors = true;
};

[[noreturn]] void usage(const std::string& problem) {
    std::cerr << "kxa-gateway: " << problem << "\n"
              << "usage: kxa-gateway --port N [--users FILE] [--write-ca FILE] [--cert FILE --key FILE [--ca FILE]]"
                 " [--upload-port N] [--write-upload-config FILE] [--ignore-stdin] [--verbose] [--log-dir DIR] [--metrics-dir DIR] [--push-dir DIR] [--no-chat-actors] [--media-port N] [--write-news-config FILE] [--write-terminal-config FILE]\n";
    std::exit(2);
}

GatewayArguments parseArguments(int argc, char** argv) {
    GatewayArguments args;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) usage(option + " needs a value");
            return argv[++i];
        };
        auto portValue = [&]() -> std::uint16_t {
            const std::string text = value();
            char* end = nullptr;
            const long port = std::strtol(text.c_str(), &end, 10);
            if (text.empty() || *end != '\0' || port < 0 || port > 65535) usage("bad port " + text);
            return static_cast<std::uint16_t>(port);
        };
        if (option == "--port") {
            args.port = portValue();
        } else if (option == "--upload-port") {
            args.uploadPort = portValue();
        } else if (option == "--write-upload-config") {
            args.uploadConfig = value();
        } else if (option == "--media-port") {
            args.mediaPort = portValue();
        } else if (option == "--write-news-config") {
            args.newsConfig = value();
        } else if (option == "--write-terminal-config") {
            args.terminalConfig = value();
        } else if (option == "--users") {
            args.usersFile = value();
        } else if (option == "--write-ca") {
            args.caOutput = value();
        } else if (option == "--cert") {
            args.certificateFile = value();
        } else if (option == "--key") {
            args.keyFile = value();
        } else if (option == "--ca") {
            args.caFile = value();
        } else if (option == "--ignore-stdin") {
            args.ignoreStdin = true;
        } else if (option == "--log-dir") {
            args.logDir = value();
        } else if (option == "--metrics-dir") {
            args.metricsDir = value();
        } else if (option == "--push-dir") {
            args.pushDir = value();
        } else if (option == "--no-chat-actors") {
            args.chatActors = false;
        } else if (option == "--verbose") {
            args.verbose = true;
        } else if (option == "--help" || option == "-h") {
            usage("help");
        } else {
            usage("unknown option " + option);
        }
    }
    if (args.certificateFile.empty() != args.keyFile.empty()) usage("--cert and --key go together");
    return args;
}

std::int32_t jsonInt(const Json::Value& value, const char* key) {
    const Json::Value& field = value[key];
    if (field.isIntegral()) return field.asInt();
    if (field.isString()) return static_cast<std::int32_t>(std::strtol(field.asCString(), nullptr, 10));
    return 0;
}

std::vector<testgateway::User> loadUsers(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    Json::Value root;
    Json::CharReaderBuilder builder;
    std::string errors;
    if (!Json::parseFromStream(builder, in, &root, &errors)) throw std::runtime_error(path + ": " + errors);
    if (!root.isArray()) throw std::runtime_error(path + ": expected an array of users");
    std::vector<testgateway::User> users;
    for (const auto& entry : root) {
        if (!entry.isObject() || !entry["user"].isString()) throw std::runtime_error(path + ": a user without \"user\"");
        testgateway::User user;
        user.user = entry["user"].asString();
        user.password = entry.get("password", "").asString();
        user.vfob = entry.get("vfob", "").asString();
        user.firm = jsonInt(entry, "firm");
        user.uuid = jsonInt(entry, "uuid");
        user.fullName = entry.get("fullName", "").asString();
        user.email = entry.get("email", "").asString();
        user.vfobRequired = entry.get("vfobRequired", false).asBool();
        users.push_back(std::move(user));
    }
    return users;
}

// The second demo login, so that two devices can chat with each other.
testgateway::User secondDemoUser() {
    testgateway::User user;
    user.user = "DEMO2";
    user.password = "demo2";
    user.firm = 1;
    user.uuid = 1004;
    user.fullName = "Dana Park";
    user.email = "dana@example.com";
    return user;
}

// The demo staff login (firm 9001: an internal user): the internal web packages, and the help-desk
// ticket app, which is offered to this firm alone.
testgateway::User staffUser() {
    testgateway::User user;
    user.user = "STAFF";
    user.password = "staff";
    user.firm = 9001;
    user.uuid = 3001;
    user.fullName = "Sam Staff";
    user.email = "staff@example.com";
    return user;
}

testgateway::User demoUser() {
    testgateway::User user;
    user.user = "DEMO";
    user.password = "demo";
    user.firm = 1;
    user.uuid = 1000;
    user.fullName = "Demo User";
    user.email = "demo@example.com";
    return user;
}

// Waits for SIGINT or SIGTERM (blocked and read through a signalfd) or the end of standard input.
// The client's upload settings as a property list; the trusted roots go beside it.
void writeUploadConfig(const std::string& path, const std::string& endpoint, const testgateway::MicrosessionAuthority& authority) {
    const auto slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
    const auto roots = authority.writeTrustedRoots(folder);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot write " + path);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        << "<plist version=\"1.0\">\n<dict>\n"
        << "\t<key>productionUploadEndpoint</key>\n\t<string>" << endpoint << "</string>\n"
        << "\t<key>betaUploadEndpoint</key>\n\t<string>" << endpoint << "</string>\n"
        << "\t<key>trustedRootFiles</key>\n\t<array>\n";
    for (const auto& root : roots) out << "\t\t<string>" << root << "</string>\n";
    out << "\t</array>\n</dict>\n</plist>\n";
}

void waitForEnd(int signalFd, bool watchStdin) {
    for (;;) {
        pollfd fds[2] = {{signalFd, POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
        const int result = ::poll(fds, watchStdin ? 2 : 1, -1);
        if (result < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if (fds[0].revents) return;
        if (watchStdin && fds[1].revents) {
            char buffer[4096];
            const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
            if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) return;
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    platform::security::keepCryptoLibraryUntilExit();
    const GatewayArguments args = parseArguments(argc, argv);

    // Blocked before the gateway's thread exists, so that only the signalfd sees them.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    const int signalFd = ::signalfd(-1, &signals, SFD_CLOEXEC);
    if (signalFd < 0) {
        std::perror("kxa-gateway: signalfd");
        return 1;
    }

    try {
        testgateway::TestGateway::Options options;
        options.port = args.port;
        options.verbose = args.verbose;
        options.users = args.usersFile.empty()
                            ? std::vector<testgateway::User>{demoUser(), secondDemoUser(),
                                                               testgateway::MarketDataLockServices::lockedDemoUser(), staffUser(),
                                                               testgateway::TerminalLoginServices::webFormDemoUser()}
                            : loadUsers(args.usersFile);
        if (!args.certificateFile.empty()) {
            options.certificates = testgateway::TestCertificates::load(args.certificateFile, args.keyFile, args.caFile);
        }
        auto gateway = testgateway::TestGateway::create(std::move(options));
        gateway->setHandler(kDemoEchoApplication, [](const testgateway::GatewayFrame& request, const testgateway::SessionInfo&) {
            testgateway::Reply reply;
            reply.payload = request.body;
            return std::optional<testgateway::Reply>(std::move(reply));
        });
        auto notifyService = testgateway::NotifyService::install(*gateway);
        // The demo services the client's features talk to (each documents its application ids).
        testgateway::JsonServices::install(*gateway);
        auto autoLogErrorService = testgateway::AutoLogErrorService::install(*gateway);
        auto updateService = testgateway::UpdateService::install(*gateway);
        auto transactionServices = testgateway::TransactionServices::install(*gateway);
        auto mailSettingsServices = testgateway::MailSettingsServices::install(*gateway);
        auto sharedRequestServices = testgateway::SharedRequestServices::install(*gateway);
        auto queueServices = testgateway::QueueServices::install(*gateway);
        auto chartDataServices = testgateway::ChartDataServices::install(*gateway);
        auto preferenceServices = testgateway::PreferenceServices::install(*gateway, queueServices);
        // DEMO sees the mail service settings ("MSGY") in the settings list.
        preferenceServices->setPreference(1000, "enable.msg.showMSGYSettings", false, "", "true", "Demo", false);
        auto alertServices = testgateway::AlertServices::install(*gateway, queueServices, preferenceServices, args.pushDir);
        auto viewServices = testgateway::ViewServices::install(*gateway);
        auto marketsServices = testgateway::MarketsServices::install(*gateway, viewServices);
        auto indexMapServices = testgateway::IndexMapServices::install(*gateway);
        auto coverageServices = testgateway::CoverageServices::install(*gateway);
        auto dataRequestServices = testgateway::DataRequestServices::install(*gateway);
        // Market data at the desktop (the demo user LOCKED starts there) until a terminal lock.
        auto marketDataLockServices = testgateway::MarketDataLockServices::install(*gateway);
        viewServices->setMarketDataLock(marketDataLockServices);
        dataRequestServices->setMarketDataLock(marketDataLockServices);
        auto prambleServices = testgateway::PrambleServices::install(*gateway);
        viewServices->setSecurityLists(prambleServices);
        auto monitorServices = testgateway::MonitorServices::install(*gateway);
        // Analyst recommendations: the component "ANR" on the monitor service.
        auto analystServices = testgateway::AnalystServices::install(monitorServices);
        auto locationServices = testgateway::LocationServices::install(*gateway);
        auto autoCompleteServices = testgateway::AutoCompleteServices::install(*gateway);
        auto newsServices = testgateway::NewsServices::install(*gateway);
        auto quoteServices = testgateway::QuoteServices::install(*gateway);
        // Economic releases: the release history (355) and the event service (356).
        auto historicalDataServices = testgateway::HistoricalDataServices::install(*gateway);
        historicalDataServices->setMarketDataLock(marketDataLockServices);
        auto economicEventServices = testgateway::EconomicEventServices::install(*gateway);
        // Corporate events (application 340, docs/events.md); their transcripts on the document server.
        auto eventsServices = testgateway::EventsServices::install(*gateway);
        // Portfolios (application 154, docs/portfolios.md): it takes over the session-close placeholder.
        auto portfolioServices = testgateway::PortfolioServices::install(*gateway);
        portfolioServices->setMarketDataLock(marketDataLockServices);
        // Industry research (application 312, docs/industryresearch.md).
        auto industryResearchServices = testgateway::IndustryResearchServices::install(*gateway);
        // Company filings of "ABC US Equity" (docs/company.md); their documents on the document server.
        auto filingsServices = testgateway::FilingsServices::install(*gateway);
        auto managementServices = testgateway::ManagementServices::install(*gateway);
        auto ticketServices = testgateway::TicketServices::install(*sharedRequestServices);
        auto restaurantServices = testgateway::RestaurantServices::install(*gateway);
        // The service desk (functions 16 and 33 of the same application 140, docs/servicedesk.md).
        auto serviceDeskServices = testgateway::ServiceDeskServices::install(*sharedRequestServices);
        // The hardware-token policy: prompting off for every user unless a test turns it on.
        auto vfobPolicyService = testgateway::VFobPolicyService::install(*gateway);
        auto logService = testgateway::LogService::install(*gateway, args.logDir);
        auto metricsService = testgateway::MetricsService::install(*gateway, args.metricsDir);
        // Mail: compose, the directory, address books, colours and the desk's shared mailbox.
        auto mailServices = testgateway::MailServices::install(*gateway, queueServices);
        // The outside web server the demo mail's pictures point at, under the gateway's certificate.
        testgateway::MailPictureServer::Options pictureOptions;
        pictureOptions.certificates = gateway->certificates();
        auto pictureServer = testgateway::MailPictureServer::create(std::move(pictureOptions));
        pictureServer->start();
        pictureServer->setPicture("banner.png", {.bytes = testgateway::MailPictureServer::demoBannerPng()});
        mailServices->setOutsidePictureBaseUrl(pictureServer->baseUrl());
        mailServices->addDemoData();
        mailServices->addContactsDemoData();  // the contact pickers' and cards' people
        mailServices->addLargeInbox(1004, 10000, static_cast<std::int64_t>(std::time(nullptr)));  // DEMO2's inbox
        // The user's file store: "fileIsEnabled" and "fileList" on 201 (beside mail), the changes on 353.
        testgateway::FileServices::Options fileOptions;
        for (const auto& user : args.usersFile.empty() ? std::vector<testgateway::User>{demoUser()} : loadUsers(args.usersFile))
            fileOptions.uuids[user.user] = user.uuid;
        auto fileServices = testgateway::FileServices::install(*gateway, *mailServices, std::move(fileOptions));
        // The security report: topics, details and generating, whose mail lands in the inbox.
        auto reportTopicsServices = testgateway::ReportTopicsServices::install(*gateway);
        reportTopicsServices->setMailServices(mailServices);
        queueServices->allowOwner("DEMO", 2001);
        newsServices->registerFunctions(*sharedRequestServices);  // the news functions of application 70
        auto newsListServices = testgateway::NewsListServices::install(*gateway, newsServices, sharedRequestServices, marketDataLockServices);
        // Research searches of the news multi-search get the demo broker reports.
        auto researchServices = testgateway::ResearchServices::create();
        newsListServices->setResearchServices(researchServices);
        // Chat: the '|' service with its pushes, the room and history services, the scripted people.
        auto chatServices = testgateway::ChatServices::install(*gateway);
        // Web packages: the privilege checks of the internal packages (STAFF holds them).
        auto webPackageServices = testgateway::WebPackageServices::install(*gateway);
        // The remote terminal: its login on application 0 and the demo desktop host beside the
        // gateway, under the gateway's certificate (docs/terminal.md).
        testgateway::RemoteDesktopHost::Options desktopOptions;
        desktopOptions.certificates = gateway->certificates();
        auto desktopHost = testgateway::RemoteDesktopHost::create(std::move(desktopOptions));
        desktopHost->start();
        const auto terminalUsers =
            args.usersFile.empty() ? std::vector<testgateway::User>{demoUser(), secondDemoUser(), staffUser()} : loadUsers(args.usersFile);
        auto terminalLoginServices = testgateway::TerminalLoginServices::install(*gateway, terminalUsers, desktopHost);
        // The terminal's web login and help pages, under the gateway's certificate too.
        testgateway::TerminalWebHost::Options terminalWebOptions;
        terminalWebOptions.certificates = gateway->certificates();
        terminalWebOptions.desktop = desktopHost;
        for (const auto& user : terminalUsers) terminalWebOptions.passwords[user.user] = user.password;
        auto terminalWebHost = testgateway::TerminalWebHost::create(std::move(terminalWebOptions));
        terminalWebHost->start();
        if (!args.terminalConfig.empty()) terminalWebHost->writeTerminalConfig(args.terminalConfig);
        // The travel sign-on (339) and its demo travel site, under the gateway's certificate.
        testgateway::TravelSignOnServices::Options travelOptions;
        travelOptions.certificates = gateway->certificates();
        auto travelSignOnServices = testgateway::TravelSignOnServices::install(*gateway, std::move(travelOptions));
        // Sales statistics (111): areas, teams, orders and the privilege, granted to STAFF.
        auto salesStatsServices = testgateway::SalesStatsServices::install(*gateway);
        // STAFF has queues, preferences and alerts of its own, as every demo login does.
        queueServices->addUser(staffUser().user, staffUser().uuid);
        preferenceServices->addUser(staffUser().user, staffUser().uuid);
        alertServices->addUser(staffUser().user, staffUser().uuid);
        // So has LOCKED, whose market data starts locked at the desktop.
        const auto locked = testgateway::MarketDataLockServices::lockedDemoUser();
        queueServices->addUser(locked.user, locked.uuid);
        preferenceServices->addUser(locked.user, locked.uuid);
        alertServices->addUser(locked.user, locked.uuid);
        // And WEBTERM, whose terminal opens through the web form.
        const auto webTerm = testgateway::TerminalLoginServices::webFormDemoUser();
        queueServices->addUser(webTerm.user, webTerm.uuid);
        preferenceServices->addUser(webTerm.user, webTerm.uuid);
        alertServices->addUser(webTerm.user, webTerm.uuid);
        auto chatActors = args.chatActors ? testgateway::ChatActors::start(chatServices) : nullptr;
        const std::uint16_t port = gateway->start();
        if (!args.caOutput.empty()) gateway->writeCaFile(args.caOutput);
        // The document server beside the gateway, under the gateway's own certificate, so one CA
        // file verifies both; its download sessions answer 12345's "MobAttSv".
        testgateway::DocumentServer::Options documentOptions;
        documentOptions.certificates = gateway->certificates();
        auto documentServer = testgateway::DocumentServer::create(std::move(documentOptions));
        documentServer->start();
        sharedRequestServices->setDownloadSessionHandler(documentServer->sessionHandler());
        // 12345 dispatches by service name: people "mobpplsv" (with FON, PROS and RING of their
        // own), flights "mobflysv".
        auto peopleServices = testgateway::PeopleServices::install(*gateway, mailServices, sharedRequestServices.get());
        auto flightServices = testgateway::FlightServices::install(*sharedRequestServices);
        testgateway::installNewsStoryDemoDocuments(*documentServer);
        testgateway::FilingsServices::installDocuments(*documentServer);
        testgateway::EventsServices::installDocuments(*documentServer);
        testgateway::ResearchServices::installDocuments(*documentServer);
        fileServices->setDocumentServer(documentServer);
        documentServer->setDocument(testgateway::MailServices::kDemoChartDocumentId,
                                    {.body = testgateway::MailPictureServer::demoChartPng(), .contentType = "image/png"});
        // The secure upload channel: microsession certificates on the gateway, the upload server
        // beside it under the gateway's certificate (so the gateway's CA file verifies it).
        auto authority = testgateway::MicrosessionAuthority::create();
        testgateway::CertificateService::Options certificateOptions;
        for (const auto& user : args.usersFile.empty() ? std::vector<testgateway::User>{demoUser()} : loadUsers(args.usersFile))
            certificateOptions.uuids[user.user] = user.uuid;
        auto certificateService = testgateway::CertificateService::create(authority, std::move(certificateOptions));
        certificateService->install(*gateway);
        testgateway::UploadServer::Options uploadOptions;
        uploadOptions.certificates = gateway->certificates();
        uploadOptions.port = args.uploadPort;
        auto uploadServer = testgateway::UploadServer::create(authority, std::move(uploadOptions));
        uploadServer->start();
        fileServices->setUploadServer(uploadServer);
        if (!args.uploadConfig.empty()) writeUploadConfig(args.uploadConfig, uploadServer->endpoint(), *authority);
        // The news media services, under the gateway's certificate as well.
        testgateway::NewsMediaServer::Options mediaOptions;
        mediaOptions.certificates = gateway->certificates();
        mediaOptions.port = args.mediaPort;
        auto mediaServer = testgateway::NewsMediaServer::create(std::move(mediaOptions));
        mediaServer->start();
        if (!args.newsConfig.empty()) mediaServer->writeNewsConfig(args.newsConfig, args.caOutput);
        std::cout << "kxa-gateway listening on 127.0.0.1:" << port << std::endl;

        waitForEnd(signalFd, !args.ignoreStdin);
        mediaServer->stop();
        pictureServer->stop();
        uploadServer->stop();
        documentServer->stop();
        desktopHost->stop();
        travelSignOnServices->stop();
        gateway->stop();
    } catch (const std::exception& e) {
        std::cerr << "kxa-gateway: " << e.what() << "\n";
        ::close(signalFd);
        return 1;
    }
    ::close(signalFd);
    return 0;
}
