#pragma once

#include <functional>
#include <memory>
#include <string>

class F2Segue;

// The quote screen of a security, which a company header opens: the news module fills the maker
// with the security app's segues when it registers (process-wide, main thread). `hardLanding`: the
// tablet's form, which replaces the stack. Unfilled, a tap on a company header opens nothing.
namespace F2NewsQuoteSegues {

using Maker = std::function<std::shared_ptr<F2Segue>(const std::string& parsekey, bool hardLanding)>;
void setMaker(Maker maker);
std::shared_ptr<F2Segue> segueWithParsekey(const std::string& parsekey, bool hardLanding);

}  // namespace F2NewsQuoteSegues
