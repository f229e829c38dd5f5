#include "src/terminal/ui/Session/SessionViewController.h"

#include <algorithm>
#include <atomic>
#include <chrono>

#include "platform/dispatch/Queue.h"
#include "platform/remotedesktop/Engine.h"
#include "platform/remotedesktop/Settings.h"
#include "platform/ui/ExternalScreen.h"
#include "platform/ui/Window.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PopoverController.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Toolbar.h"
#include "src/foundation/kxlib/KXCustomLocalizedStringWithTable.h"
#include "src/foundation/logging/KXConsole.h"
#include "platform/app/Application.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/Url.h"
#include "platform/ui/Keyboard.h"
#include "src/terminal/Channel/KXAVirtualChannel.h"
#include "src/terminal/Heartbeat/KXAHeartbeatInfo.h"
#include "src/terminal/ui/Gestures/KXARightClickGestureRecognizer.h"
#include "src/terminal/ui/Help/HelpViewController.h"
#include "src/terminal/ui/Settings/KXASettingsViewController.h"
#include "src/terminal/ui/Gestures/KXASwipeGestureRecognizer.h"
#include "src/terminal/ui/Heartbeat/KXAHeartbeat.h"
#include "src/terminal/ui/Heartbeat/KXANetworkIndicator.h"
#include "src/terminal/Keys/KXAMacKeyCodes.h"
#include "src/terminal/Keys/KXATerminalKeys.h"
#include "src/terminal/Session/KXAIcaFile.h"
#include "src/terminal/ui/Session/ICASessionInputView.h"
#include "src/terminal/ui/Session/KXACitrixSession.h"
#include "src/transport/TarvoTransport/TarvoTransportSettings.h"

namespace ui = platform::ui;
namespace rd = platform::remotedesktop;

namespace {

// The code points of UTF-8 text (malformed bytes are skipped).
std::vector<char32_t> codePoints(const std::string& text) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const int length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
            ++i;
            continue;
        }
        char32_t point = length == 1 ? c : c & (0xFF >> (length + 1));
        for (int k = 1; k < length; ++k) point = (point << 6) | (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3F);
        out.push_back(point);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

double mediaTime() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The engine's output for the channel's poll: each written piece goes as one channel message.
class ChannelOutput final : public KXAVirtualChannel::Output {
public:
    explicit ChannelOutput(rd::Engine& engine) : engine_(engine) {}
    std::uint32_t reserve(std::size_t) override { return 0; }
    std::uint32_t appendChannelHeader(std::uint16_t, std::size_t) override {
        piece_.clear();
        return 0;
    }
    std::uint32_t appendData(const std::uint8_t* bytes, std::size_t length) override {
        piece_.insert(piece_.end(), bytes, bytes + length);
        return 0;
    }
    std::uint32_t write() override {
        engine_.sendChannel(KXAVirtualChannel::kChannelName, piece_);
        return 0;
    }

private:
    rd::Engine& engine_;
    platform::Data piece_;
};

}  // namespace

// The host's channel messages: the engine's thread hands each to the screen on the main thread.
class SessionChannelHandler final : public KXAVirtualChannelHandler {
public:
    explicit SessionChannelHandler(std::weak_ptr<SessionViewController> screen) : screen_(std::move(screen)) {}
    void showKeyboard() override { onMain([](SessionViewController& s) { s.showKeyboard(); }); }
    void hideKeyboard() override { onMain([](SessionViewController& s) { s.hideKeyboard(); }); }
    void shutdown() override { onMain([](SessionViewController& s) { s.transitionBackToPreviousView(); }); }
    void launchUrl(const std::string& url) override {
        KXLOG_DEBUG(KXConsoleCategory::CITRIX, "KXALaunchUrl");
        platform::dispatch::Queue::main()->async([url] {
            if (const auto parsed = platform::Url::parse(url)) platform::Application::shared().openUrl(*parsed);
        });
    }
    void scrollToVisible(double x, double y, double width, double height) override {
        onMain([=](SessionViewController& s) { s.m_lastScrollRequest = ui::Rect(x, y, width, height); });
    }
    void heartbeatConfig(const HeartbeatConfig& c) override {
        KXAHeartbeatInfo info;
        info.interval = static_cast<std::uint32_t>(c.interval);
        info.timeout = static_cast<std::uint32_t>(c.timeout);
        info.latencyWarningLimit = static_cast<std::uint32_t>(c.latencyWarningLimit);
        info.latencyErrorLimit = static_cast<std::uint32_t>(c.latencyErrorLimit);
        info.messageLatencyDelay = static_cast<std::uint32_t>(c.messageLatencyDelay);
        info.messageDownDelay = static_cast<std::uint32_t>(c.messageDownDelay);
        info.timeoutCount = static_cast<std::uint32_t>(c.timeoutCount);
        onMain([info](SessionViewController& s) { s.createHeartbeat(info); });
    }
    // Measured on arrival (the engine's thread), handed to the monitor in order.
    void incomingHeartbeat(std::uint32_t roundTripMilliseconds) override {
        onMain([roundTripMilliseconds](SessionViewController& s) {
            if (s.m_heartbeat) s.m_heartbeat->incomingHeartbeat(roundTripMilliseconds);
        });
    }

private:
    template <class Work>
    void onMain(Work work) {
        platform::dispatch::Queue::main()->async([weak = screen_, work = std::move(work)] {
            if (auto screen = weak.lock()) work(*screen);
        });
    }
    std::weak_ptr<SessionViewController> screen_;
};

std::shared_ptr<SessionViewController> SessionViewController::create(const std::shared_ptr<KXACitrixSession>& session,
                                                                     bool warnBeforeDismissingToHome) {
    return std::make_shared<SessionViewController>(session, warnBeforeDismissingToHome);
}

SessionViewController::SessionViewController(const std::shared_ptr<KXACitrixSession>& session, bool warnBeforeDismissingToHome)
    : m_session(session), m_warnBeforeDismissingToHome(warnBeforeDismissingToHome) {}

SessionViewController::~SessionViewController() {
    if (m_heartbeat) m_heartbeat->cleanup();
    if (m_engine) m_engine->stop();
}

void SessionViewController::loadView() {
    auto root = ui::View::create({0, 0, 768, 1024});
    root->setBackgroundColor(ui::Color(0.08, 0.08, 0.1, 1));
    root->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
    root->setAccessibilityIdentifier("kxat.screen.TerminalSession");
    std::weak_ptr<SessionViewController> weakSelf = sharedAs<SessionViewController>();

    m_toolbar = ui::Toolbar::create({0, 0, root->bounds().size.width, kBarHeight});
    m_toolbar->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth);
    m_toolbar->setBarStyle(ui::BarStyle::Black);
    auto home = ui::BarButtonItem::create("Home", ui::BarButtonItemStyle::Bordered, [weakSelf](ui::BarButtonItem&) {
        if (auto self = weakSelf.lock()) self->transitionBackToPreviousView();
    });
    auto keyboard = ui::BarButtonItem::create("Keyboard", ui::BarButtonItemStyle::Bordered, [weakSelf](ui::BarButtonItem&) {
        if (auto self = weakSelf.lock()) {
            self->setKeyboardShown(!self->m_hiddenInput->isFirstResponder());
        }
    });
    // The terminal's own keys between Home and Keyboard.
    std::vector<std::shared_ptr<ui::BarButtonItem>> items{home};
    // (The panel key is the desktop's swipe to the left; the bar keeps its room for the options.)
    const std::pair<const char*, int> keys[] = {{"Esc", 2}, {"Tab", 1}, {"F1", kF1Tag}, {"End", 15}, {"PgUp", 4},
                                                {"PgDn", 5}, {"Copy", kCopyTag}};
    for (const auto& [title, tag] : keys) {
        items.push_back(ui::BarButtonItem::createWithSystemItem(ui::BarButtonSystemItem::FlexibleSpace));
        auto item = ui::BarButtonItem::create(title, ui::BarButtonItemStyle::Plain, [weakSelf, tag = tag](ui::BarButtonItem&) {
            if (auto self = weakSelf.lock()) self->keyBarButton(tag);
        });
        item->setTag(tag);
        items.push_back(item);
    }
    items.push_back(ui::BarButtonItem::createWithSystemItem(ui::BarButtonSystemItem::FlexibleSpace));
    m_optionsItem = ui::BarButtonItem::create("More", ui::BarButtonItemStyle::Bordered, [weakSelf](ui::BarButtonItem&) {
        if (auto self = weakSelf.lock()) self->showOptions();
    });
    items.push_back(m_optionsItem);
    m_networkIndicator = KXANetworkIndicator::create({0, 0, 40, 22});
    items.push_back(ui::BarButtonItem::createWithCustomView(m_networkIndicator));
    items.push_back(keyboard);
    // The heartbeat's quality values (posted on the thread that measured them) light its arcs.
    m_networkStatus = platform::NotificationCenter::defaultCenter().addObserver(
        KXAHeartbeat::kNetworkStatusNotification, [weakSelf](const platform::Notification& notification) {
            const int value = static_cast<int>(notification.userInfo[KXAHeartbeat::kQualityValueKey].intValue(KXANetworkIndicator::kUnknown));
            platform::dispatch::Queue::main()->async([weakSelf, value] {
                if (auto self = weakSelf.lock()) self->m_networkIndicator->setBarCount(value);
            });
        });
    m_toolbar->setItems(items);
    root->addSubview(m_toolbar);


    m_statusLabel = ui::Label::create(ui::Rect(0, kBarHeight + 200, root->bounds().size.width, 30));
    m_statusLabel->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth);
    m_statusLabel->setTextAlignment(ui::TextAlignment::Center);
    m_statusLabel->setTextColor(ui::Color(0.85, 0.85, 0.85, 1));
    m_statusLabel->setText("Connecting...");
    root->addSubview(m_statusLabel);

    m_desktopView = ICASessionInputView::create(ui::Rect(0, kBarHeight, 0, 0));
    m_desktopView->setMouseSink([weakSelf](int operation, int button, ui::Point position, int wheel) {
        auto self = weakSelf.lock();
        if (!self || !self->m_engine) return;
        const auto bit = static_cast<std::uint8_t>(button == ICASessionInputView::Secondary ? 2 : button == ICASessionInputView::Primary ? 1 : 0);
        if (operation == ICASessionInputView::ButtonDown) self->m_mouseButtons |= bit;
        if (operation == ICASessionInputView::ButtonUp) self->m_mouseButtons &= static_cast<std::uint8_t>(~bit);
        const auto desktop = self->desktopPoint(position);
        self->m_engine->sendMouse(static_cast<int>(desktop.x), static_cast<int>(desktop.y), self->m_mouseButtons,
                                  operation == ICASessionInputView::WheelTurn ? wheel : 0);
    });
    m_desktopView->setAccessibilityIdentifier("terminal.desktop");
    m_desktopView->setHidden(true);  // until the host's first picture
    auto tap = ui::TapGestureRecognizer::create([weakSelf](ui::GestureRecognizer& recognizer) {
        auto self = weakSelf.lock();
        if (!self) return;
        self->sendClick(self->desktopPoint(recognizer.locationIn(self->m_desktopView.get())), false);
    });
    // Two fingers, one lifted: a right click where the first came down.
    auto rightClick = KXARightClickGestureRecognizer::create([weakSelf](ui::GestureRecognizer& recognizer) {
        auto self = weakSelf.lock();
        if (!self) return;
        const auto& click = static_cast<KXARightClickGestureRecognizer&>(recognizer);
        self->sendClick(self->desktopPoint(click.originalTouch()), true);
    });
    tap->requireToFail(rightClick);
    m_desktopView->addGestureRecognizer(rightClick);
    m_desktopView->addGestureRecognizer(tap);
    // Horizontal swipes go to the host's component as the terminal's own swipes.
    for (const auto direction : {KXASwipeGestureRecognizer::Right, KXASwipeGestureRecognizer::Left}) {
        auto swipe = KXASwipeGestureRecognizer::create([weakSelf, direction](ui::GestureRecognizer&) {
            auto self = weakSelf.lock();
            if (!self || !self->m_channel) return;
            direction == KXASwipeGestureRecognizer::Right ? self->m_channel->sendSwipeRight() : self->m_channel->sendSwipeLeft();
        });
        swipe->direction = direction;
        m_desktopView->addGestureRecognizer(swipe);
    }
    root->addSubview(m_desktopView);

    // A display plugged in mirrors the desktop, when the kit's settings allow it.
    if (rd::Settings().extDisplay()) {
        auto& center = platform::NotificationCenter::defaultCenter();
        m_screenConnect = center.addObserver(ui::ExternalScreen::kDidConnectNotification, [weakSelf](const platform::Notification&) {
            if (auto self = weakSelf.lock()) self->extDisplayConnected();
        });
        m_screenDisconnect = center.addObserver(ui::ExternalScreen::kDidDisconnectNotification, [weakSelf](const platform::Notification&) {
            if (auto self = weakSelf.lock()) self->extDisplayDisconnected();
        });
    }

    // Typing reaches the host through this field, which shows nothing and keeps no text.
    m_hiddenInput = ui::TextField::create({-10, -10, 1, 1});
    m_hiddenInput->setHidden(false);
    m_hiddenInput->setAlpha(0);
    m_hiddenInput->setAutocorrectionType(ui::TextAutocorrectionType::No);
    m_hiddenInput->setAutocapitalizationType(ui::TextAutocapitalizationType::None);
    m_hiddenInput->setAccessibilityIdentifier("terminal.input");
    m_hiddenInput->setDelegate(std::static_pointer_cast<ui::TextFieldDelegate>(sharedAs<SessionViewController>()));
    root->addSubview(m_hiddenInput);
    setView(root);
}

void SessionViewController::viewDidLayoutSubviews() {
    ViewController::viewDidLayoutSubviews();
    if (m_desktopSize.width > 0) m_desktopView->setFrame({0, kBarHeight, m_desktopSize.width, m_desktopSize.height});
    // A turned screen asks the host for a desktop of its new shape.
    if (!m_engine || !m_connected || m_left) return;
    const auto wanted = desiredDesktopSize();
    if (wanted.width == m_requestedSize.width && wanted.height == m_requestedSize.height) return;
    m_requestedSize = wanted;
    if (m_heartbeat) m_heartbeat->didRotate();
    m_engine->sendResize(static_cast<int>(wanted.width), static_cast<int>(wanted.height));
}

void SessionViewController::viewDidAppear(bool animated) {
    ViewController::viewDidAppear(animated);
    if (m_started) return;
    m_started = true;
    std::weak_ptr<SessionViewController> weakSelf = sharedAs<SessionViewController>();
    platform::dispatch::Queue::main()->after(kStartDelay, [weakSelf] {
        if (auto self = weakSelf.lock()) self->startSession();
    });
}

ui::Size SessionViewController::desiredDesktopSize() const {
    const auto bounds = viewIfLoaded() ? viewIfLoaded()->bounds().size : ui::Size{768, 1024};
    return {static_cast<double>(KXAIcaFile::clampWidth(static_cast<long long>(bounds.width))),
            static_cast<double>(KXAIcaFile::clampHeight(static_cast<long long>(bounds.height - kBarHeight)))};
}

void SessionViewController::startSession() {
    auto session = m_session.lock();
    if (!session || m_left) return;
    const auto prepared = KXAIcaFile::prepare(session->icaFile());
    KXLOG_DEBUG(KXConsoleCategory::CITRIX, "session file prepared: %d lines", static_cast<int>(prepared.lines.size()));
    if (prepared.status == KXAIcaFile::kNoClientSection) {
        m_left = true;
        session->connectionFailed(KXCustomLocalizedStringWithTable("GatewaySessionExpiredErrorMessageKey", {}, "Session expired"));
        return;
    }
    rd::SessionParameters parameters;
    // Whole keys only ("HttpBrowserAddress=" is not the address).
    parameters.address = KXAIcaFile::firstValue(prepared.lines, "Address").value_or("");
    parameters.ticket = KXAIcaFile::firstValue(prepared.lines, "LogonTicket").value_or("");
    parameters.clientName = KXAIcaFile::firstValue(prepared.lines, "ClientName").value_or("");
    if (prepared.status != KXAIcaFile::kOk || parameters.address.empty()) {
        m_left = true;
        session->connectionFailed(std::nullopt);
        return;
    }
    const auto size = desiredDesktopSize();
    m_requestedSize = size;
    parameters.width = static_cast<int>(size.width);
    parameters.height = static_cast<int>(size.height);
    parameters.caFile = TarvoTransportSettings::gatewayCaFile();

    std::weak_ptr<SessionViewController> weakSelf = sharedAs<SessionViewController>();
    const auto onMain = [weakSelf](auto work) {
        platform::dispatch::Queue::main()->async([weakSelf, work = std::move(work)] {
            if (auto self = weakSelf.lock()) work(*self);
        });
    };
    rd::Engine::Hooks hooks;
    hooks.frame = [onMain](const platform::Data& png, int, int) {
        onMain([png](SessionViewController& self) { self.frameArrived(png); });
    };
    hooks.displayChanged = [onMain](int width, int height) {
        onMain([width, height](SessionViewController& self) { self.displayChanged(width, height); });
    };
    hooks.status = [onMain](const std::string& text) {
        onMain([text](SessionViewController& self) { self.m_lastStatus = text; });
    };
    hooks.ended = [onMain](const std::optional<std::string>& error) {
        onMain([error](SessionViewController& self) { self.engineEnded(error); });
    };
    // The private channel opens with the connection; its packets go out on every engine round.
    m_channelHandler = std::make_shared<SessionChannelHandler>(weakSelf);
    const auto version = platform::Bundle::main().objectForInfoKey("CFBundleVersion").stringValue("1");
    m_channel = std::make_shared<KXAVirtualChannel>(m_channelHandler, version, &mediaTime);
    auto channel = m_channel;
    hooks.connected = [channel] { channel->open(1); };
    hooks.channelData = [channel](const std::string& name, const platform::Data& packet) {
        if (name == KXAVirtualChannel::kChannelName) channel->dataArrival(packet);
    };
    // The engine is kept by this screen and stopped before it goes, so the raw pointer outlives
    // every poll round.
    std::shared_ptr<rd::Engine*> enginePointer = std::make_shared<rd::Engine*>(nullptr);
    hooks.poll = [channel, enginePointer] {
        if (!*enginePointer) return;
        ChannelOutput output(**enginePointer);
        for (int round = 0; round < 4 && channel->poll(output) == 0; ++round) {
        }
    };
    m_engine = rd::Engine::create(std::move(parameters), std::move(hooks));
    *enginePointer = m_engine.get();
    m_engine->start();
}

void SessionViewController::frameArrived(const platform::Data& png) {
    auto image = ui::Image::fromData(png);
    if (!image) return;
    if (!m_connected) {
        m_connected = true;
        m_statusLabel->setHidden(true);
        m_desktopView->setHidden(false);
        setKeyboardShown(true);
        if (ui::ExternalScreen::screenCount() > 1 && rd::Settings().extDisplay()) extDisplayConnected();
    }
    m_desktopView->setImage(image);
    if (m_desktopSize.width <= 0) displayChanged(static_cast<int>(image->size().width), static_cast<int>(image->size().height));
    updateVideoOut();
}

void SessionViewController::extDisplayConnected() {
    const auto screen = ui::ExternalScreen::connected();
    if (!screen || m_left) return;
    // The widest of the display's modes (the first when none is wider).
    const auto& modes = screen->availableModes();
    const auto widest = std::max_element(modes.begin(), modes.end(),
                                         [](const ui::ScreenMode& a, const ui::ScreenMode& b) { return a.size.width < b.size.width; });
    if (widest != modes.end()) screen->setCurrentMode(*widest);
    m_extWindow = ui::Window::create(screen->bounds());
    m_extWindow->setBackgroundColor(ui::Color::black());
    m_mirrorView = ui::ImageView::create(screen->bounds());
    m_mirrorView->setContentMode(ui::ContentMode::ScaleAspectFit);
    m_mirrorView->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
    m_mirrorView->setAccessibilityIdentifier("terminal.mirror");
    m_extWindow->addSubview(m_mirrorView);
    screen->setWindow(m_extWindow);
    m_videoOutActive = true;
    updateVideoOut();
}

void SessionViewController::extDisplayDisconnected() {
    m_videoOutActive = false;
    if (const auto screen = ui::ExternalScreen::connected(); screen && screen->window() == m_extWindow) screen->setWindow(nullptr);
    m_extWindow.reset();
    m_mirrorView.reset();
}

void SessionViewController::updateVideoOut() {
    if (!m_videoOutActive || !m_mirrorView || !m_desktopView) return;
    m_mirrorView->setImage(m_desktopView->image());
}

void SessionViewController::displayChanged(int width, int height) {
    m_desktopSize = {static_cast<double>(KXAIcaFile::clampWidth(width)), static_cast<double>(KXAIcaFile::clampHeight(height))};
    m_desktopView->setFrame({0, kBarHeight, m_desktopSize.width, m_desktopSize.height});
}

void SessionViewController::engineEnded(const std::optional<std::string>& error) {
    if (m_left) return;
    if (!m_connected) {
        disconnectSession(error);
        return;
    }
    disconnectSession(error);
}

ui::Point SessionViewController::desktopPoint(ui::Point inView) const {
    const auto frame = m_desktopView->bounds().size;
    const auto size = m_desktopSize.width > 0 ? m_desktopSize : frame;
    if (frame.width <= 0 || frame.height <= 0) return inView;
    return {inView.x * size.width / frame.width, inView.y * size.height / frame.height};
}

void SessionViewController::sendClick(ui::Point desktop, bool right) {
    if (!m_engine) return;
    const int x = static_cast<int>(desktop.x);
    const int y = static_cast<int>(desktop.y);
    const std::uint8_t button = right ? 2 : 1;
    m_engine->sendMouse(x, y, button, 0);
    m_engine->sendMouse(x, y, 0, 0);
}

void SessionViewController::sendKeyItem(const KXAKeyItem& item) {
    if (!item.trace.empty()) KXLOG_DEBUG(KXConsoleCategory::CITRIX, "sendKeyItem %s", item.trace);
    if (m_engine) m_engine->sendKeyItem(item.character, item.virtualKey, item.modifiers, item.modifierChar, item.modifierChar2);
}

void SessionViewController::keyBarButton(int tag) {
    if (tag == KXATerminalKeys::kPanelTag) {
        KXLOG_DEBUG(KXConsoleCategory::CITRIX, "keyBarButton Sending Panel.");
        if (m_channel) m_channel->sendSwipeLeft();
        return;
    }
    std::optional<KXAKeyItem> item;
    if (tag == kF1Tag) item = KXATerminalKeys::functionKey(1, false);
    else if (tag == kF5Tag) item = KXATerminalKeys::functionKey(5, false);
    else if (tag == kCopyTag) item = KXATerminalKeys::clipboardKey(2);
    else item = KXATerminalKeys::toolbarKey(tag);
    if (item) sendKeyItem(*item);
}

void SessionViewController::sendText(const std::string& text) {
    if (!m_engine) return;
    for (const char32_t character : codePoints(text)) {
        const auto stroke = KXAMacKeyCodes::strokeForCharacter(character);
        if (!stroke) continue;
        m_engine->sendKey(stroke->keyCode, stroke->modifiers, true);
        m_engine->sendKey(stroke->keyCode, stroke->modifiers, false);
    }
}

bool SessionViewController::shouldChangeCharacters(ui::TextField&, platform::text::Range, const std::string& replacement) {
    if (replacement.empty()) {
        if (m_engine) {
            m_engine->sendKey(KXAMacKeyCodes::kDelete, 0, true);
            m_engine->sendKey(KXAMacKeyCodes::kDelete, 0, false);
        }
    } else {
        sendText(replacement);
    }
    return false;
}

bool SessionViewController::shouldReturn(ui::TextField&) {
    sendText("\n");
    return false;
}

void SessionViewController::disconnectSession(const std::optional<std::string>& errorMessage) {
    if (m_left) return;
    m_left = true;
    if (m_heartbeat) m_heartbeat->cleanup();
    m_heartbeat.reset();
    if (m_channel) m_channel->close();
    if (m_engine) m_engine->stop();
    m_hiddenInput->resignFirstResponder();
    extDisplayDisconnected();
    if (errorMessage) KXLOG_INFO(KXConsoleCategory::CITRIX, "the terminal session ended with an error");
    if (auto session = m_session.lock()) session->exitSession(errorMessage);
}

void SessionViewController::transitionBackToPreviousView() { disconnectSession(std::nullopt); }

void SessionViewController::setKeyboardShown(bool shown) {
    if (shown == m_hiddenInput->isFirstResponder()) return;
    if (shown) m_hiddenInput->becomeFirstResponder();
    else m_hiddenInput->resignFirstResponder();
    // The host hears whether the tablet's keyboard is up.
    if (m_channel) shown ? m_channel->sendKeyboardUp() : m_channel->sendKeyboardDown();
}

void SessionViewController::showKeyboard() { setKeyboardShown(true); }

void SessionViewController::hideKeyboard() { setKeyboardShown(false); }

void SessionViewController::createHeartbeat(const KXAHeartbeatInfo& info) {
    if (m_left) return;
    if (m_heartbeat) m_heartbeat->cleanup();
    m_heartbeat = KXAHeartbeat::create(info, sharedAs<SessionViewController>(), m_channel, &mediaTime);
}

double SessionViewController::currentKeyboardHeight() const {
    return m_hiddenInput && m_hiddenInput->isFirstResponder() ? ui::Keyboard::size().height : 0;
}

void SessionViewController::showOptions() {
    auto options = KXAOptionsToolbarViewController::create(std::static_pointer_cast<KXAOptionsToolbarDelegate>(sharedAs<SessionViewController>()));
    if (m_optionsPopover) m_optionsPopover->dismiss(false);
    m_optionsPopover = ui::PopoverController::create(options);
    m_optionsPopover->setPopoverContentSize(options->view()->bounds().size);
    m_optionsPopover->presentFromBarButtonItem(m_optionsItem, ui::PopoverArrowDirection::Up, true);
}

void SessionViewController::optionsGoHome(KXAOptionsToolbarViewController&) {
    std::weak_ptr<SessionViewController> weakSelf = sharedAs<SessionViewController>();
    platform::dispatch::Queue::main()->after(kGoHomeDelay, [weakSelf] {
        if (auto self = weakSelf.lock()) self->transitionBackToPreviousView();
    });
}

void SessionViewController::optionsShowHelp(KXAOptionsToolbarViewController&) { showHelp(); }

void SessionViewController::optionsShowNetworkStats(KXAOptionsToolbarViewController&) {
    showNetworkStats();
    if (m_optionsPopover && m_optionsPopover->isPopoverVisible()) m_optionsPopover->dismiss(true);
}

void SessionViewController::optionsShowSettings(KXAOptionsToolbarViewController&) {
    showSettings();
    if (m_optionsPopover && m_optionsPopover->isPopoverVisible()) m_optionsPopover->dismiss(true);
}

void SessionViewController::showHelp() {
    if (m_helpIsDisplayed) return;
    m_help = HelpViewController::create();
    const auto title = KXCustomLocalizedStringWithTable("SettingsHelpTitleKey", {}, "Help");
    m_help->setTitle(title == "SettingsHelpTitleKey" ? std::string("Help") : title);
    auto navigation = ui::NavigationController::create(m_help);
    std::weak_ptr<SessionViewController> weakSelf = sharedAs<SessionViewController>();
    auto done = ui::BarButtonItem::createWithSystemItem(ui::BarButtonSystemItem::Done, [weakSelf](ui::BarButtonItem&) {
        if (auto self = weakSelf.lock()) self->dismissHelp();
    });
    const auto doneTitle = KXCustomLocalizedStringWithTable("DismissHelpTitleKey", {}, "Done");
    if (doneTitle != "DismissHelpTitleKey") done->setTitle(doneTitle);
    m_help->navigationItem()->setRightBarButtonItem(done);
    m_helpIsDisplayed = true;
    hideKeyboard();
    if (m_optionsPopover && m_optionsPopover->isPopoverVisible()) m_optionsPopover->dismiss(false);
    navigation->setModalPresentationStyle(ui::ModalPresentationStyle::FormSheet);
    navigation->setModalTransitionStyle(ui::ModalTransitionStyle::CrossDissolve);
    presentViewController(navigation, true);
}

void SessionViewController::dismissHelp() {
    KXLOG_DEBUG(KXConsoleCategory::CITRIX, "dismissHelp!");
    std::weak_ptr<SessionViewController> weakSelf = sharedAs<SessionViewController>();
    dismissViewController(true, [weakSelf] {
        auto self = weakSelf.lock();
        if (!self) return;
        self->m_helpIsDisplayed = false;
        self->m_help.reset();
        if (!self->m_left) self->showKeyboard();
    });
}

void SessionViewController::showNetworkStats() {
    if (m_heartbeat) m_heartbeat->showNetworkStats();
}

void SessionViewController::showSettings() {
    m_settings = KXASettingsViewController::create();
    view()->addSubview(m_settings->view());
}
