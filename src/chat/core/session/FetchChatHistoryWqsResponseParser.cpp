/*
 * Turns a history reply into a command that updates a transcript. parse first reads the whole page
 * into local messages, so an exception halfway leaves the transcript as it was. It then returns a
 * command holding two builders, one for the update and one for a failure notice, and these use
 * copies of everything they need. handleError takes the other path and pairs the transcript's
 * failure notice with the base class's own error handling.
 */
#include "src/chat/core/session/FetchChatHistoryWqsResponseParser.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <vector>

#include "src/chat/core/commands/IZQResponseCommandFactory.h"
#include "src/chat/core/parsing/MzqCT_EventType.h"
#include "src/chat/core/parsing/MzqCT_Service.h"
#include "src/chat/core/rooms/messages/ChatMessage.h"
#include "src/chat/core/rooms/messages/ChatTranscript.h"
#include "src/chat/core/rooms/messages/IChatMessageFactory.h"
#include "src/chat/core/session/CompoundCommand.h"
#include "src/chat/core/session/MainThreadBuildCommand.h"
#include "src/chat/core/users/ChatUser.h"

FetchChatHistoryWqsResponseParser::FetchChatHistoryWqsResponseParser(
    std::shared_ptr<IChatMessageFactory> messageFactory, std::shared_ptr<IZQResponseCommandFactory> factory,
    std::shared_ptr<ChatTranscript> transcript, bool latest, bool userInitiated)
    : ZQWqsResponseParser(std::move(factory)),
      messageFactory_(std::move(messageFactory)),
      transcript_(std::move(transcript)),
      latest_(latest),
      userInitiated_(userInitiated) {}

std::string FetchChatHistoryWqsResponseParser::newsLink(const std::string& headline, const std::string& storyId) {
    const auto clean = [](std::string text) {
        text.erase(std::remove_if(text.begin(), text.end(),
                                  [](char c) { return c == '{' || c == '}' || c == '\n' || c == '\r'; }),
                   text.end());
        return text;
    };
    // The braces added here are the only ones in the result: headline "Rates {up}" with id "AB1"
    // gives "Rates up {NSN AB1<GO>}".
    return clean(headline) + " {NSN " + clean(storyId) + "<GO>}";
}

std::shared_ptr<ICommand> FetchChatHistoryWqsResponseParser::parse(const Json::Value& root) {
    MzqCT::ChatHistoryResponse page;
    if (!MzqCT::Service::readChatHistoryResponse(root, page)) failWithError(root, true);

    std::vector<std::shared_ptr<ChatMessage>> messages;
    messages.reserve(page.getChatHistoryEvents().size());
    std::shared_ptr<const ChatUser> user;
    for (const auto& event : page.getChatHistoryEvents()) {
        const MzqCT::BasicEvent* author = nullptr;
        MzqCT::EventType::ENUMID eventType{};
        std::string text;
        // Each case sets the author, the kind and the text. Texts that begin with a space lack
        // their subject, since the author's name is passed to the message separately.
        switch (event.type()) {
            case 1:
                author = &event.getLeave().get();
                eventType = MzqCT::EventType::LEAVE;
                text = " has left.";
                break;
            case 2:
                author = &event.getInviteUser().get().getCommonData();
                eventType = MzqCT::EventType::INVITE_USER;
                text = event.getInviteUser().get().getText();
                // An invitation without text makes no message; the continue goes on to the next
                // event. The event still counts for hasEvents below.
                if (text.empty()) continue;
                break;
            case 3: {
                const auto& remove = event.getRemoveUser().get();
                author = &remove.getCommonData();
                eventType = MzqCT::EventType::REMOVE_USER;
                // Someone who removes themselves has simply left: author 42 removing 42 reads "
                // has left", while 42 removing 7 names the removed user.
                text = remove.getRemoveeUuid() == author->getAuthorUuid()
                           ? std::string(" has left")
                           : " has removed the following user(s) from this room: " + remove.getRemoveeName();
                break;
            }
            case 4:
                author = &event.getEnter().get();
                eventType = MzqCT::EventType::ENTER;
                text = " has entered";
                break;
            case 5: {
                const auto& news = event.getNewsAttachment().get();
                author = &news.getCommonData();
                eventType = MzqCT::EventType::NEWS_ATTACHMENT;
                text = newsLink(news.getHeadline(), news.getSuid());
                break;
            }
            case 6:
                author = &event.getText().get().getCommonData();
                eventType = MzqCT::EventType::TEXT;
                text = event.getText().get().getText();
                break;
            // One event of an unknown type rejects the whole page, including the messages already
            // read from it.
            default: throw std::runtime_error("Unknown event type");
        }
        // A page is mostly runs of one author: the author's user is made once per run.
        const int uuid = static_cast<int>(static_cast<std::uint32_t>(author->getAuthorUuid()));
        // The name is compared as well as the number, so an author who was renamed within the page
        // gets a second user object and earlier messages keep the old name.
        if (!user || user->uuid() != uuid || user->name() != author->getAuthorName())
            user = ChatUser::createWithName(uuid, author->getAuthorName(), ChatUserStatus::Unknown);
        // Event times are in milliseconds, message times in seconds with the rest kept apart:
        // 1700000000123 becomes 1700000000 and 123.
        const long long time = author->getEventTime();
        messages.push_back(messageFactory_->createPreviouslySentChatMessage(
            IChatMessageFactory::MessageType::fromEventType(eventType), user, author->getAuthorName(), text,
            static_cast<long>(time / 1000), static_cast<long>(time % 1000)));
    }
    const bool hasEvents = !page.getChatHistoryEvents().empty();
    // The range is used undivided, because it is compared with the transcript's times, which are
    // in seconds.
    const long start = page.getRange().getStartTime();
    const long end = page.getRange().getEndTime();
    std::optional<long> reachesBack;
    // An empty page whose range has no length, such as 500 to 500, does not tell how far back the
    // history goes. An empty page from 400 to 500 does: nothing was said in that span, so the
    // transcript now reaches back to 400.
    if (hasEvents || start != end) reachesBack = start;

    auto factory = this->factory();
    auto transcript = transcript_;
    const bool latest = latest_;
    const bool userInitiated = userInitiated_;
    const std::string token = page.getMetadata();
    // The builders capture copies and not this, so they still work if the parser is gone by the
    // time they run.
    return std::make_shared<MainThreadBuildCommand>(
        [factory, transcript, messages = std::move(messages), reachesBack, latest, token, end] {
            // The transcript is read where it lives: on the main thread.
            const long oldest = reachesBack ? *reachesBack : transcript->lastHistoryTime();
            return factory->createUpdateChatHistoryCommand(transcript, messages, oldest, latest, token, end);
        },
        [factory, transcript, userInitiated] {
            return factory->createChatHistoryUpdateFailedCommand(transcript, -4, "Unknown error", userInitiated);
        });
}

std::shared_ptr<ICommand> FetchChatHistoryWqsResponseParser::handleError(int code, const std::string& message) {
    // The transcript's listeners are told first, with the service's own code and message, and the
    // general error handling follows.
    return std::make_shared<CompoundCommand>(
        factory()->createChatHistoryUpdateFailedCommand(transcript_, code, message, userInitiated_),
        ZQResponseParser::handleError(code, message));
}
