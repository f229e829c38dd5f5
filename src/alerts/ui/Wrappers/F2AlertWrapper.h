#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Object.h"

namespace DurirUzidido::DataLayer {
class Alert;
}
namespace platform::ui {
class ViewController;
}
class F2UserContext;
class KXAMessageAttachment;

// The screen-side object of one alert: its own copy of the alert, the texts the cells and detail
// screens show, and the texts with which the alert is shared by mail. One subclass per alert
// application fills the texts from the alert's metadata (`updateFields`). Main thread only.
class F2AlertWrapper : public platform::Object {
public:
    using Alert = DurirUzidido::DataLayer::Alert;
    using Text = std::optional<std::string>;

    F2AlertWrapper();
    ~F2AlertWrapper() override;

    // Keeps a new shared copy of the alert (replacing the one held before).
    void storeAlert(const Alert& alert);
    // The copy, or null before `storeAlert`.
    const Alert* alert() const { return m_Alert.get(); }
    Alert* mutableAlert() { return m_Alert.get(); }

    const Text& text() const { return m_text; }
    void setText(Text text) { m_text = std::move(text); }

    // The share menu ("Share via Message", "Cancel") from the tapped control: a bar button item
    // (arrow up) or a view; none shows nothing.
    void share(const std::shared_ptr<platform::Object>& sender, const std::shared_ptr<platform::ui::ViewController>& viewController,
               const std::shared_ptr<F2UserContext>& userContext);
    // Mail compose with the subclass's texts; the base does nothing.
    virtual void showMessageComposeFor(const std::shared_ptr<platform::Object>& sender,
                                       const std::shared_ptr<platform::ui::ViewController>& viewController,
                                       const std::shared_ptr<F2UserContext>& userContext);

    // A new chat holding `zqText`, with the chat's new-chat segue; the base does nothing.
    virtual void showZQComposeFor(const std::shared_ptr<platform::Object>& sender,
                                  const std::shared_ptr<platform::ui::ViewController>& viewController,
                                  const std::shared_ptr<F2UserContext>& userContext);

    virtual std::string msgSubject() const { return {}; }
    virtual std::string msgBody() const { return {}; }
    // What a new chat opened with the alert starts with: nothing, for every application.
    virtual std::string zqText() const { return {}; }

protected:
    // The mail compose segue of the mail app, performed on the screen; "Not available in this
    // build" where the mail app offers none.
    static void composeMail(const std::shared_ptr<platform::ui::ViewController>& viewController,
                            const std::shared_ptr<F2UserContext>& userContext, const std::string& subject, const std::string& body,
                            const std::shared_ptr<KXAMessageAttachment>& attachment);

    // The user's chat segue for a new chat with the content, performed on the screen (the chat
    // asks for its sign-in first when signed out); "Not available in this build" without chat.
    static void composeChat(const std::shared_ptr<platform::ui::ViewController>& viewController,
                            const std::shared_ptr<F2UserContext>& userContext, const std::string& content);

private:
    std::shared_ptr<Alert> m_Alert;
    Text m_text;
};
