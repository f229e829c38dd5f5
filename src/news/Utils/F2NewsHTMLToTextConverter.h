#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "src/uihelpers/xml/XMLParser.h"

// The plain text of a story's HTML: the character data of every div of class "storySection",
// inline elements included, divs nested in it left out, joined without separators and stripped of
// leading white space. The HTML is read by the safe XML parser: a body that is not well-formed
// gives the text found before the first error.
class F2NewsHTMLToTextConverter : public XMLParserDelegate {
public:
    // None when no story section holds text.
    std::optional<std::string> textFromHTML(std::string_view html);

    void didStartElement(XMLParser& parser, const std::string& elementName, const std::string& namespaceURI,
                         const std::string& qualifiedName, const std::map<std::string, std::string>& attributes) override;
    void didEndElement(XMLParser& parser, const std::string& elementName, const std::string& namespaceURI,
                       const std::string& qualifiedName) override;
    void foundCharacters(XMLParser& parser, const std::string& characters) override;

private:
    bool m_paragraphFound = false;
    std::string m_bodyBuffer;
    unsigned m_nestedDivTags = 0;
};
