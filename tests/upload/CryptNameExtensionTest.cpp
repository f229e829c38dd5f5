/*
 * Checks how distinguished names and extensions are built and read back through the factory. Names
 * keep their entries in the order they were added, and repeated entries are walked with a search
 * position that the caller holds. Extensions keep their exact bytes, and a collection gives them
 * back by index in the order of adding.
 */
#include <gtest/gtest.h>

#include "src/upload/cryptwrapper/X509Extension.h"
#include "src/upload/cryptwrapper/X509ExtensionCollection.h"
#include "src/upload/cryptwrapper/X509Factory.h"
#include "src/upload/cryptwrapper/X509Name.h"
#include "src/upload/cryptwrapper/openssl/X509ExceptionOpenSSL.h"

namespace {

namespace cw = KestrolanLP::security::cryptwrapper;
using cw::X509::Factory;

// An empty result means that the action threw no wrapper exception.
std::string extensionFailureOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const cw::CryptException& error) {
        return error.what();
    }
    return {};
}

TEST(CryptName, KeepsEntriesInOrderAndAppliesTheLibraryBounds) {
    auto name = Factory::createX509Name(true);
    name->addCommonNameEntry("12345");
    name->addOrganizationNameEntry("KestrolanLP");
    name->addOrganizationalUnitNameEntry("Mobile");
    EXPECT_EQ(name->toString(), "/CN=12345/O=KestrolanLP/OU=Mobile");

    EXPECT_EQ(extensionFailureOf([&] { name->addCountryNameEntry("GBR"); }).rfind("Crypt: X509: Error setting X509NameOpenSSL 14: ", 0), 0u);
    // A common name may have 64 characters at most, so 65 is the first length refused.
    EXPECT_NE(extensionFailureOf([&] { name->addCommonNameEntry(std::string(65, 'c')); }), "");
    // Adding 50 characters succeeds, yet reading gives only the first 40, so a long surname does
    // not come back whole.
    name->addSurnameNameEntry(std::string(50, 's'));
    int position = -1;
    EXPECT_EQ(name->getSurnameNameEntry(position), std::string(40, 's')) << "read back cut to its limit";
}

TEST(CryptName, ReadsRepeatedEntriesWithOneSearchPosition) {
    auto name = Factory::createX509Name(true);
    name->addOrganizationalUnitNameEntry("First");
    name->addCommonNameEntry("between");
    name->addOrganizationalUnitNameEntry("Second");
    // Start at -1 and pass the same variable again: it holds the index of the last match, 0 for
    // "First", and the next search begins after it. When nothing is left the result is empty and
    // the position returns to -1, so another call would start over at the first entry.
    int position = -1;
    EXPECT_EQ(name->getOrganizationalUnitNameEntry(position), "First");
    EXPECT_EQ(position, 0);
    EXPECT_EQ(name->getOrganizationalUnitNameEntry(position), "Second");
    EXPECT_EQ(name->getOrganizationalUnitNameEntry(position), "");
    EXPECT_EQ(position, -1);
    int fresh = -1;
    EXPECT_EQ(name->getLocalityNameEntry(fresh), "");
}

TEST(CryptExtension, KeepsAPrivateIdentifierAndExactValueBytes) {
    // The explicit length keeps both zero bytes; without it the value would end after "a".
    const std::string value("a\0b\0c", 5);
    auto extension = Factory::createX509Extension(cw::OIDString{"1.3.6.1.4.1.32473.666.20"}, value, false, true);
    EXPECT_EQ(extension->getOID().value, "1.3.6.1.4.1.32473.666.20");
    EXPECT_EQ(extension->value(), value);
}

TEST(CryptExtensionCollection, GivesViewsInPushOrderAndRefusesIndexesPastTheEnd) {
    auto collection = Factory::createX509ExtensionCollection(true);
    EXPECT_EQ(collection->size(), 0u);
    // All three share one identifier, so the collection must keep duplicates as separate elements.
    for (const char* value : {"one", "two", "three"})
        collection->addExtension(*Factory::createX509Extension(cw::OIDString{"1.3.6.1.4.1.32473.666.10"}, value, false, false));
    ASSERT_EQ(collection->size(), 3u);
    EXPECT_EQ(collection->elementAt(0)->value(), "one");
    EXPECT_EQ(collection->elementAt(2)->value(), "three");
    // Valid indexes end at size minus one, so 3 is refused in a collection of three.
    EXPECT_EQ(extensionFailureOf([&] { collection->elementAt(3); }), "Crypt: X509: Index requested greater than size");
}

}  // namespace
