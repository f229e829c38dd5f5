#include "src/terminal/ui/Session/ICASessionInputView.h"

#include <algorithm>

#include "platform/app/Device.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"
#include "src/foundation/kxlib/KXCustomLocalizedStringWithTable.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/terminal/Session/KXATrackpadPacket.h"

namespace ui = platform::ui;

std::shared_ptr<ICASessionInputView> ICASessionInputView::create(const ui::Rect& frame) {
    return std::make_shared<ICASessionInputView>(frame);
}

ICASessionInputView::ICASessionInputView(const ui::Rect& frame) : ImageView(frame) {
    setMultipleTouchEnabled(true);
    setUserInteractionEnabled(true);
    std::shared_ptr<ui::Image> cursor;
    if (const auto bundle = platform::Bundle::main().bundleNamed("F2CitrixApp.bundle")) cursor = ui::Image::named("cursor.png", *bundle);
    m_cursorView = ui::ImageView::create(cursor);
    if (!cursor) m_cursorView->setFrame({0, 0, 15, 23});
    m_cursorView->setHidden(true);
    m_cursorView->setUserInteractionEnabled(false);
    m_cursorView->setAccessibilityIdentifier("terminal.cursor");
}

ICASessionInputView::~ICASessionInputView() {
    if (m_trackPadSession) {
        m_trackPadSession->disconnectFromAllPeers();
        m_trackPadSession->setAvailable(false);
    }
}

void ICASessionInputView::sendMouseEvent(int operation, int button, ui::Point position, int wheel) {
    if (m_mouseSink) m_mouseSink(operation, button, position, wheel);
}

void ICASessionInputView::limitCursor() {
    auto center = m_cursorView->center();
    if (center.y < 0) center.y = 7;
    if (center.x < 0) center.x = 7;
    if (ui::isLandscape(ui::Screen::main().statusBarOrientation())) {
        center.x = std::min(center.x, 1030.0);
        center.y = std::min(center.y, 768.0);
    } else {
        center.x = std::min(center.x, 768.0);
        center.y = std::min(center.y, 1030.0);
    }
    m_cursorView->setCenter(center);
}

void ICASessionInputView::updateCursorWithPoint(ui::Point point, ui::Point delta, bool absolute) {
    if (!m_cursorView->superview()) addSubview(m_cursorView);
    if (absolute) {
        m_cursorView->setCenter(point);
        limitCursor();
        // A touch clicks where the finger is, not where the limits keep the cursor.
        m_clickPosition = {static_cast<double>(static_cast<int>(point.x)), static_cast<double>(static_cast<int>(point.y))};
        return;
    }
    const auto center = m_cursorView->center();
    m_cursorView->setCenter({center.x + delta.x, center.y + delta.y});
    limitCursor();
    const auto limited = m_cursorView->center();
    m_clickPosition = {static_cast<double>(static_cast<int>(limited.x - kCursorOffset)),
                       static_cast<double>(static_cast<int>(limited.y - kCursorOffset))};
}

void ICASessionInputView::primaryMouseClick() {
    KXLOG_DEBUG(KXConsoleCategory::CITRIX, "---Sending Single Click to Server");
    sendMouseEvent(ButtonDown, Primary, m_clickPosition);
    sendMouseEvent(ButtonUp, Primary, m_clickPosition);
}

void ICASessionInputView::doublePrimaryMouseClick() {
    KXLOG_DEBUG(KXConsoleCategory::CITRIX, "---Sending Double Click to Server");
    primaryMouseClick();
    primaryMouseClick();
}

void ICASessionInputView::secondaryMouseClick(std::optional<ui::Point> originalTouch) {
    if (!originalTouch) return;
    KXLOG_DEBUG(KXConsoleCategory::CITRIX, "---Sending Right Click to Server");
    updateCursorWithPoint(*originalTouch, {0, 0}, true);
    sendMouseEvent(ButtonDown, Secondary, m_clickPosition);
    sendMouseEvent(ButtonUp, Secondary, m_clickPosition);
}

void ICASessionInputView::showTrackpad() {
    if (m_trackPadSession) {
        showAlert("FavoritesTrackpadButtonLabelKey", "TrackpadWirelessTrackpadActiveAlertMessageKey", "DismissButtonText", 0);
        m_menuTrackpadModeVisible = false;
        return;
    }
    if (!m_cursorView->superview()) addSubview(m_cursorView);
    m_cursorVisible = true;
    m_cursorView->setHidden(false);
    m_menuTrackpadModeVisible = true;
}

void ICASessionInputView::hideTrackpad() {
    if (!m_trackPadSession) {
        m_cursorView->setHidden(true);
        m_cursorVisible = false;
    }
    m_menuTrackpadModeVisible = false;
}

void ICASessionInputView::showAlert(const std::string& titleKey, const std::string& messageKey, const std::string& buttonKey, long tag) {
    m_infoAlert = ui::AlertView::create(KXCustomLocalizedStringWithTable(titleKey), KXCustomLocalizedStringWithTable(messageKey), {},
                                        KXCustomLocalizedStringWithTable(buttonKey));
    m_infoAlert->setTag(tag);
    m_infoAlert->show();
}

void ICASessionInputView::showBluetooth() {
    if (m_trackPadSession) {
        showAlert("BluetoothAlertTitleKey", "BluetoothSessionEstablishedMessageKey", "DismissButtonText", kPeerEstablishedAlertTag);
        return;
    }
    if (m_menuTrackpadModeVisible) {
        showAlert("FavoritesTrackpadButtonLabelKey", "TrackpadNativeTrackpadActiveAlertMessageKey", "DismissButtonText", 0);
        return;
    }
    m_trackPadSession = platform::PeerSession::create(kTrackpadSessionID, platform::Device::current().name(), platform::PeerSessionMode::Client);
    m_trackPadSession->setDelegate(std::static_pointer_cast<platform::PeerSessionDelegate>(sharedAs<ICASessionInputView>()));
    m_trackPadSession->setAvailable(true);
    m_btAlert = ui::AlertView::create(KXCustomLocalizedStringWithTable("BluetoothAlertTitleKey"),
                                      KXCustomLocalizedStringWithTable("BluetoothWaitingConnectionMessageKey"),
                                      std::static_pointer_cast<ui::AlertViewDelegate>(sharedAs<ICASessionInputView>()),
                                      KXCustomLocalizedStringWithTable("CancelButtonText"));
    m_btAlert->show();
}

void ICASessionInputView::disconnectBluetooth() {
    if (!m_trackPadSession) return;
    m_trackPadSession->disconnectFromAllPeers();
    m_trackPadSession->setAvailable(false);
    m_trackPadSession->setDataReceiveHandler(nullptr);
    m_trackPadSession.reset();
}

void ICASessionInputView::peerDidChangeState(platform::PeerSession& session, const std::string& peerID, platform::PeerConnectionState state) {
    if (&session != m_trackPadSession.get()) return;
    using State = platform::PeerConnectionState;
    switch (state) {
        case State::Available: session.connectToPeer(peerID, kPeerConnectTimeout); break;
        case State::Connected: {
            if (auto alert = std::move(m_btAlert)) alert->dismissWithClickedButtonIndex(1, true);
            std::weak_ptr<ICASessionInputView> weakSelf = sharedAs<ICASessionInputView>();
            session.setDataReceiveHandler([weakSelf](const platform::Data& data, const std::string&) {
                if (auto self = weakSelf.lock()) self->receiveData(data);
            });
            if (!m_cursorView->superview()) addSubview(m_cursorView);
            m_cursorView->setCenter({bounds().width() / 2, bounds().height() / 2});
            m_cursorView->setHidden(false);
            m_cursorVisible = true;
            session.setAvailable(false);
            break;
        }
        case State::Unavailable:
        case State::Disconnected:
            if (!m_menuTrackpadModeVisible) m_cursorView->setHidden(true);
            m_cursorVisible = m_menuTrackpadModeVisible;
            disconnectBluetooth();
            break;
        case State::Connecting: break;
    }
}

void ICASessionInputView::didDismissWithButtonIndex(ui::AlertView& alert, long buttonIndex) {
    // The waiting alert's Cancel: no trackpad after all.
    if (&alert == m_btAlert.get() && buttonIndex == 0 && alert.tag() != kPeerEstablishedAlertTag) {
        m_btAlert.reset();
        disconnectBluetooth();
    }
}

void ICASessionInputView::receiveData(const platform::Data& data) {
    const auto packet = KXATrackpadPacket::decode(data);
    if (!packet) {
        KXLOG_WARN(KXConsoleCategory::CITRIX, "dropped a trackpad packet of %d bytes", static_cast<int>(data.size()));
        return;
    }
    applyTrackpadPacket(*packet);
}

void ICASessionInputView::applyTrackpadPacket(const KXATrackpadPacket& packet) {
    const ui::Point delta{packet.deltaX, packet.deltaY};
    updateCursorWithPoint({0, 0}, delta, false);
    switch (packet.messageType) {
        case KXATrackpadPacket::Click: primaryMouseClick(); break;
        case KXATrackpadPacket::DoubleClick: doublePrimaryMouseClick(); break;
        case KXATrackpadPacket::ButtonDown: sendMouseEvent(ButtonDown, Primary, m_clickPosition); break;
        // The peer's right click goes where its cursor is.
        case KXATrackpadPacket::RightClick:
            sendMouseEvent(ButtonDown, Secondary, m_clickPosition);
            sendMouseEvent(ButtonUp, Secondary, m_clickPosition);
            break;
        case KXATrackpadPacket::Move: {
            // A move packet moves the cursor once more, past the limits, the click staying put.
            const auto center = m_cursorView->center();
            m_cursorView->setCenter({center.x + delta.x, center.y + delta.y});
            break;
        }
        default: break;
    }
}
