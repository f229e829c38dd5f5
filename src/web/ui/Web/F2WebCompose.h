#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class F2Segue;
class F2UserContext;

// The mail compose a page asks for (the root screen's "messagecompose" screen and the
// "native-screens" module): the recipient by alias, else by user number (searched as ">n"),
// else by e-mail address; a terminal function attached only when its mnemonic is one the page
// may attach. Main thread.
namespace F2WebCompose {

struct Request {
    std::optional<std::string> spdl;
    std::optional<std::int64_t> uuid;
    std::optional<std::string> email;
    std::optional<std::string> subject;
    std::optional<std::string> body;
    std::optional<std::string> attachmentFunction;
};

std::shared_ptr<F2Segue> segue(const std::shared_ptr<F2UserContext>& userContext, const Request& request,
                               const std::function<bool(const std::string& mnemonic)>& supportedCommand);

}  // namespace F2WebCompose
