#include "src/contacts/ui/KXAContactsModule.h"

#include <memory>

#include "src/contacts/ui/F2ContactInfoViewController.h"
#include "src/contacts/ui/F2ContactsHooks.h"
#include "src/contacts/ui/F2SpdlDataProvider.h"
#include "src/contacts/ui/F2UserPresenceImage.h"
#include "src/contacts/ui/F2SMSViewController.h"
#include "src/mail/MSG/UIBackend/KXAMessagePerson.h"
#include "src/mail/ui/app/F2MessageSegue.h"
#include "src/mail/ui/lists/F2MessageHeaderListViewController.h"
#include "src/mail/ui/reader/F2MessageReaderHooks.h"
#include "src/news/Model/ArticleList/F2NewsArticleListId.h"
#include "src/news/ui/App/F2NewsApp.h"
#include "src/news/ui/App/Segue/F2NewsSegue.h"
#include "src/news/ui/App/Segue/F2NewsStorySegue.h"
#include "src/shell/core/Commands/F2Command.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/User/F2UserContext.h"
#include "src/uihelpers/PhoneNumber/F2PhoneNumberHandler.h"

void registerContactsModule(KXAModuleRegistry&) {
    F2PhoneNumberHandler::setSMSComposer(std::make_shared<F2SMSViewControllerComposer>());
    installContactsHooks();
}

void installContactsHooks() {
    // A person made from an address-book entry keeps the entry's card provider, and takes its
    // personage from it.
    KXAMessagePerson::setSpdlCardMaker([](const std::shared_ptr<const MSG::cContact>& contact,
                                          const std::shared_ptr<MSG::cContactHandler>& handler) {
        auto provider = F2SpdlDataProvider::initWithContact(contact, handler);
        auto personage = provider ? provider->obtainPersonage() : nullptr;
        return KXAMessagePerson::SpdlCard{std::move(provider), std::move(personage)};
    });
    // The card's news rows: the tapped story, paged through the person's headlines, pushed.
    F2ContactsHooks::shared().storySegue = [](const std::string& suid, const std::shared_ptr<F2NewsHeadlineList>& headlineList)
        -> std::shared_ptr<F2Segue> { return F2NewsStorySegue::segueWithSuid(suid, headlineList, false); };
    // All news about the person: the headline list of the command ("NI ?<people id>") under the
    // person's name.
    F2ContactsHooks::shared().newsListSegue = [](const std::string& commandText, const std::string& title) -> std::shared_ptr<F2Segue> {
        const auto command = F2Command::commandWithString(commandText);
        if (!command) return nullptr;
        return F2NewsSegue::articleListIdWithTitleModal(F2NewsArticleListId::F2GenericArticleListIdFromCommand(command), title, false);
    };
    // The card's "Messages To" / "Messages From": the mail list of the person's messages.
    F2ContactsHooks::shared().messageListForFilter = [](const std::shared_ptr<F2UserContext>& userContext,
                                                        const std::shared_ptr<F2MessageFilter>& filter)
        -> std::shared_ptr<platform::ui::ViewController> {
        return userContext ? F2MessageHeaderListViewController::controllerWithUserContext(userContext, filter) : nullptr;
    };
    // The card's news about a person asks the user's News app for its provider.
    F2ContactsHooks::shared().newsProvider = [](const std::shared_ptr<F2UserContext>& userContext) -> std::shared_ptr<F2NewsProvider> {
        const auto app = userContext ? std::dynamic_pointer_cast<F2NewsApp>(userContext->appWithName(kF2AppNameNews)) : nullptr;
        return app ? app->provider() : nullptr;
    };
    // The card's compose button: the mail app's compose segue.
    F2ContactsHooks::shared().composeWithRecipient = [](const std::shared_ptr<KXAMessagePerson>& recipient, const std::string& subject,
                                                        const std::string& body, const std::shared_ptr<KXAMessageManager>& msgManager) {
        const auto orNone = [](const std::string& text) { return text.empty() ? std::nullopt : std::optional<std::string>(text); };
        return F2MessageSegue::composeWithRecipient(recipient, orNone(subject), orNone(body), msgManager);
    };
    // The reader's person pills: the card of a tapped person, the presence dots.
    F2MessageReaderHooks::shared().contactCard = [](const MSG::cPersonage& personage, const std::shared_ptr<platform::ui::View>& fromView,
                                                    const std::shared_ptr<F2UserContext>& userContext,
                                                    const std::shared_ptr<KXAMessageManager>& messageManager,
                                                    const std::shared_ptr<F2AppStackController>& appStack) {
        F2ContactInfoViewController::contactInfoOnTappedWithPersonage(personage, fromView, userContext, messageManager, appStack);
    };
    F2MessageReaderHooks::shared().presenceImage = [](int presence) { return F2UserPresenceImage::imageForPresenceStatus(presence); };
}
