/*
 * Covers the view library's parameters from wire bytes to checked values. ParameterFactory first
 * reads a list of definitions with their limits, and later reads arguments that are matched to
 * that list by key and set as current or default values. Setters check against the limits and
 * throw without changing the value, while broken input ends in a failure with a fixed reason. The
 * helpers build the standard list, run the readers and turn exceptions into text, so that the
 * tables can compare reasons exactly.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "src/foundation/kxcpplib/ParameterValidationException.h"
#include "src/foundation/kxcpplib/ParsingException.h"
#include "src/foundation/kxcpplib/Unmarshaller.h"
#include "src/foundation/kxcpplib/viewlib/BooleanParameter.h"
#include "src/foundation/kxcpplib/viewlib/ColumnParameter.h"
#include "src/foundation/kxcpplib/viewlib/DecimalParameter.h"
#include "src/foundation/kxcpplib/viewlib/EnumParameter.h"
#include "src/foundation/kxcpplib/viewlib/IntegerParameter.h"
#include "src/foundation/kxcpplib/viewlib/ParameterFactory.h"
#include "src/foundation/kxcpplib/viewlib/RowGroupParameter.h"
#include "src/foundation/kxcpplib/viewlib/RowParameter.h"
#include "src/foundation/kxcpplib/viewlib/TextParameter.h"
#include "tests/foundation/ViewlibTestSupport.h"

using viewlib_test::Wire;
using viewlib_test::WireBytes;

namespace {

// One parameter of every kind, with limits: integer 1..10, decimal >= 0.5, text 2..5 digits, enum
// restricted to "D" and "W".
Wire parametersTestList() {
    Wire wire;
    // The count comes first and must agree with the number of heads that follow; the tests rely on
    // this order when they index the list.
    wire.i32(8);
    wire.parameterHead("flag", Parameter::BOOLEAN_PARAMETER, true, "Show", "Show all", true);
    // An optional limit is a flag followed by its value only if the flag is set, so a reader that
    // skipped the wrong amount would misread everything after it.
    wire.parameterHead("count", Parameter::INTEGER_PARAMETER).flag(true).i32(1).flag(true).i32(10);
    // The minimum of 0.5 is present, the maximum is absent and takes no bytes, and the extra
    // integer 77 follows directly.
    wire.parameterHead("ratio", Parameter::DECIMAL_PARAMETER).flag(true).dbl(0.5).flag(false).i32(77);
    wire.parameterHead("code", Parameter::TEXT_PARAMETER).i32(2).i32(5).utf("0123456789");
    // Two flags, the number of values, then a tag and a name for each value. The tag is what gets
    // sent; the name is what is shown.
    wire.parameterHead("period", Parameter::ENUM_PARAMETER).flag(true).flag(true).i32(2);
    wire.utf("D").utf("Daily").utf("W").utf("Weekly");
    // The last three kinds have no data of their own after the head. This one alone is not
    // visible.
    wire.parameterHead("row", Parameter::ROW_PARAMETER, false);
    wire.parameterHead("column", Parameter::COLUMN_PARAMETER);
    wire.parameterHead("group", Parameter::ROW_GROUP_PARAMETER);
    return wire;
}

ParameterList parametersTestRead(const Wire& wire) {
    ParameterList parameters;
    const WireBytes bytes(wire);
    Unmarshaller reader = bytes.reader();
    ParameterFactory::unmarshalParameters(reader, parameters);
    // Bytes left over would mean that some parameter read less than was written for it. EXPECT is
    // used because ASSERT cannot appear in a function that returns a value.
    EXPECT_FALSE(reader.hasMoreData());
    return parameters;
}

void parametersTestArguments(ParameterList& parameters, const Wire& wire, bool asDefault) {
    const WireBytes bytes(wire);
    Unmarshaller reader = bytes.reader();
    ParameterFactory::unmarshalParameterArguments(reader, parameters, asDefault);
    // Reached only when the arguments were read without an exception, so the failure tests do not
    // depend on where the reader stopped.
    EXPECT_FALSE(reader.hasMoreData());
}

// The reason of the KXException the call raised, "(no failure)" when it returned.
std::string parametersTestFailure(const std::function<void()>& call) {
    try {
        call();
    } catch (const KXException& e) {
        return e.reason();
    }
    return "(no failure)";
}

// Pairs each key with the text that would be sent, in list order, so one comparison covers the
// whole list.
std::vector<std::pair<std::string, std::string>> parametersTestSentTexts(const ParameterList& parameters) {
    std::vector<std::pair<std::string, std::string>> texts;
    for (const auto& p : parameters) texts.emplace_back(p->key(), p->currentValueString());
    return texts;
}

}  // namespace

TEST(Parameters, ReadsEveryKindWithItsLimits) {
    const ParameterList parameters = parametersTestRead(parametersTestList());
    ASSERT_EQ(parameters.size(), 8u);
    // The list is written in the order of the type numbers, which run from 1 to 8.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(parameters[static_cast<std::size_t>(i)]->type(), i + 1);
    EXPECT_EQ(parameters[0]->key(), "flag");
    EXPECT_EQ(parameters[0]->label(), "Show");
    EXPECT_EQ(parameters[0]->description(), "Show all");
    EXPECT_TRUE(parameters[0]->extraFlag());
    EXPECT_FALSE(parameters[5]->visible());

    // A cast to a reference throws when the object is of another kind, so a wrong class fails the
    // test here instead of giving odd values.
    const auto& integer = dynamic_cast<const IntegerParameter&>(*parameters[1]);
    EXPECT_TRUE(integer.hasMinValue());
    EXPECT_EQ(integer.minValue(), 1);
    EXPECT_EQ(integer.maxValue(), 10);
    const auto& decimal = dynamic_cast<const DecimalParameter&>(*parameters[2]);
    EXPECT_EQ(decimal.minValue(), 0.5);
    EXPECT_FALSE(decimal.hasMaxValue());
    EXPECT_EQ(decimal.extraInt(), 77);
    const auto& text = dynamic_cast<const TextParameter&>(*parameters[3]);
    EXPECT_EQ(text.minLength(), 2);
    EXPECT_EQ(text.maxLength(), 5);
    EXPECT_EQ(text.legalCharacters(), "0123456789");
    const auto& choice = dynamic_cast<const EnumParameter&>(*parameters[4]);
    EXPECT_TRUE(choice.restrictToTags());
    EXPECT_EQ(choice.tags(), (std::vector<std::string>{"D", "W"}));
    EXPECT_EQ(choice.names(), (std::vector<std::string>{"Daily", "Weekly"}));

    // The metadata bytes 00 01 00 00 00 05: no minimum (no value follows), a maximum of 5.
    Wire wire;
    // The length is given because the data holds zero bytes, at which a plain literal would end.
    wire.i32(1).parameterHead("n", Parameter::INTEGER_PARAMETER).raw(std::string("\x00\x01\x00\x00\x00\x05", 6));
    const auto onlyMax = std::dynamic_pointer_cast<IntegerParameter>(parametersTestRead(wire).at(0));
    EXPECT_FALSE(onlyMax->hasMinValue());
    EXPECT_TRUE(onlyMax->hasMaxValue());
    EXPECT_EQ(onlyMax->maxValue(), 5);
}

TEST(Parameters, CheckedSettersAcceptGoodValuesAndRejectBadOnesUnchanged) {
    ParameterList parameters = parametersTestRead(parametersTestList());
    // These three are made in code, not read from the wire, and so have no limits. They reach
    // values the list would refuse, such as the smallest int, a text of 5000 characters or a tag
    // that is in no list.
    auto unlimited = IntegerParameter::createIntegerParameter("u", "", "", true, false);
    auto anyText = TextParameter::createTextParameter("t", "", "", true, false);
    auto openEnum = EnumParameter::createEnumParameter("e", "", "", true, false);
    const auto byKey = [&](const std::string& key) -> std::shared_ptr<Parameter> {
        if (key == "u") return unlimited;
        if (key == "t") return anyText;
        if (key == "e") return openEnum;
        for (const auto& p : parameters) {
            if (p->key() == key) return p;
        }
        return nullptr;
    };
    const std::string kNotInt = "IntegerParameter::setCurrentValue value is not an int";
    // The rows depend on their order, since each parameter keeps its value from one row to the
    // next. After count takes 10, the rejected 0 and 11 must both leave 10 behind. Limits are
    // inclusive, a number is read from the start of the text so that 7abc gives 7, and a value
    // beyond 32 bits is no int. Decimals are sent with six significant digits, so 1234567 becomes
    // 1.23457e+06. Booleans and tags must match exactly, and the name Weekly is not accepted for
    // the tag W.
    const struct {
        std::string key;
        std::string text;
        std::string failure;  // empty: accepted
        std::string sent;     // currentValueString afterwards
    } cases[] = {
        {"flag", "true", "", "true"},
        {"flag", "TRUE", "BooleanParameter::setCurrentValue: value is not a boolean", "true"},
        {"flag", " false", "BooleanParameter::setCurrentValue: value is not a boolean", "true"},
        {"flag", "false", "", "false"},
        {"count", "1", "", "1"},
        {"count", "10", "", "10"},
        {"count", "0", "IntegerParameter: input value is smaller than min value", "10"},
        {"count", "11", "IntegerParameter: input value is greater than max value", "10"},
        {"count", " 7abc", "", "7"},
        {"count", "abc", kNotInt, "7"},
        {"count", "", kNotInt, "7"},
        {"u", "99999999999", kNotInt, "0"},
        {"u", "-2147483648", "", "-2147483648"},
        {"u", "+2147483647", "", "2147483647"},
        {"ratio", "1e3", "", "1000"},
        {"ratio", "2.5", "", "2.5"},
        {"ratio", "0.5", "", "0.5"},
        {"ratio", "0.4999", "DecimalParameter: input value is smaller than min value", "0.5"},
        {"ratio", "x", "DecimalParameter::setCurrentValue value is not an int", "0.5"},
        {"ratio", "1234567", "", "1.23457e+06"},
        {"ratio", "2.0", "", "2"},
        {"code", "12", "", "12"},
        {"code", "12345", "", "12345"},
        {"code", "", "TextParameter: length of input value is smaller than min length", "12345"},
        {"code", "1", "TextParameter: length of input value is smaller than min length", "12345"},
        {"code", "123456", "TextParameter: length of input value is greater than max length", "12345"},
        {"code", "12a", "TextParameter: input value contains a character that is not a legal character", "12345"},
        {"t", "", "", ""},
        {"t", std::string(5000, 'x'), "", std::string(5000, 'x')},
        {"period", "W", "", "W"},
        {"period", "Weekly", "EnumParameter: Invalid tag entered", "W"},
        {"period", "d", "EnumParameter: Invalid tag entered", "W"},
        {"e", "anything", "", "anything"},
        {"row", "-3", "", "-3"},
        {"row", "r", "RowParameter::setCurrentValue value is not an int", "-3"},
        {"column", "x", "ColumnParameter::setCurrentValue value is not an int", "0"},
        {"group", "2", "", "2"},
        {"group", "", "RowGroupParameter::setCurrentValue value is not an int", "2"},
    };
    for (const auto& c : cases) {
        const auto parameter = byKey(c.key);
        // An unknown key in the table must stop the test, since the parameter is dereferenced
        // next.
        ASSERT_TRUE(parameter) << c.key;
        const std::string failure = parametersTestFailure([&] { parameter->setCurrentValue(c.text); });
        EXPECT_EQ(failure, c.failure.empty() ? "(no failure)" : c.failure) << c.key << " <- '" << c.text << "'";
        // Checked after failures as well, which proves that a rejected text leaves the value
        // untouched.
        EXPECT_EQ(parameter->currentValueString(), c.sent) << c.key << " <- '" << c.text << "'";
        // The default setter makes the same checks.
        const std::string defaultFailure = parametersTestFailure([&] { parameter->setDefaultValue(c.text); });
        EXPECT_EQ(defaultFailure, c.failure.empty() ? "(no failure)" : c.failure) << c.key << " default";
    }
    // currentValue translates the tag into its name, while currentValueString gives the tag
    // itself. A free text in an unrestricted enum is therefore sent as it is but has no name.
    EXPECT_EQ(openEnum->currentValue(), "");  // no tag matches
    EXPECT_EQ(std::dynamic_pointer_cast<EnumParameter>(byKey("period"))->currentValue(), "Weekly");
}

TEST(Parameters, TypedSettersCheckLimitsAndBooleanToggles) {
    auto integer = IntegerParameter::createIntegerParameter("i", "", "", true, false);
    integer->setCurrentValue(INT_MIN);
    EXPECT_EQ(integer->currentValueString(), "-2147483648");

    ParameterList parameters = parametersTestRead(parametersTestList());
    auto& count = dynamic_cast<IntegerParameter&>(*parameters[1]);
    count.setCurrentValue(5);
    // The typed setters check the same limits as the text ones: 11 is above the maximum of 10.
    EXPECT_THROW(count.setDefaultValue(11), ParameterValidationException);
    // The default starts at 0, below the minimum of 1, because limits are checked only when a
    // value is set.
    EXPECT_EQ(count.defaultValueString(), "0");
    auto& ratio = dynamic_cast<DecimalParameter&>(*parameters[2]);
    EXPECT_THROW(ratio.setCurrentValue(0.25), ParameterValidationException);
    ratio.setCurrentValue(0.0001 + 1);
    EXPECT_EQ(ratio.currentValueString(), "1.0001");

    auto& flag = dynamic_cast<BooleanParameter&>(*parameters[0]);
    flag.setCurrentValue(true);
    EXPECT_EQ(flag.currentValueString(), "true");
    // In overload resolution a string literal turns into a bool more readily than into a
    // std::string, so this call would silently give true if only those two setters existed.
    flag.setCurrentValue("false");  // the text setter, not a pointer taken as true
    EXPECT_FALSE(flag.currentValue());

    // A text parameter made by a screen has no limits.
    auto text = TextParameter::createTextParameter("q", "Query", "", true, false);
    EXPECT_EQ(text->minLength(), 0);
    // -1 means no maximum, which is why an empty or very long text is accepted by such a
    // parameter.
    EXPECT_EQ(text->maxLength(), -1);
    EXPECT_EQ(text->currentValueString(), "");
}

TEST(Parameters, ArgumentsSetValuesAndTheTextsSentBack) {
    ParameterList parameters = parametersTestRead(parametersTestList());
    Wire defaults;
    // An argument is a key followed by a value whose size depends on the kind of parameter the key
    // names: a byte, an integer, a double or a text. The key therefore has to be found in the list
    // before the value can be read, and the arguments need not follow the order of the list.
    defaults.i32(8).utf("flag").byte(1).utf("count").i32(3).utf("ratio").dbl(0.75).utf("code").utf("007");
    defaults.utf("period").utf("D").utf("row").i32(-1).utf("column").i32(4).utf("group").i32(2);
    parametersTestArguments(parameters, defaults, true);
    const std::vector<std::pair<std::string, std::string>> sent = {
        {"flag", "true"}, {"count", "3"}, {"ratio", "0.75"}, {"code", "007"},
        {"period", "D"},  {"row", "-1"},  {"column", "4"},   {"group", "2"}};
    EXPECT_EQ(parametersTestSentTexts(parameters), sent);
    // With asDefault set, the values become current as well as default, so the two texts agree for
    // each parameter.
    for (const auto& p : parameters) EXPECT_EQ(p->defaultValueString(), p->currentValueString()) << p->key();

    // asDefault false changes only the current values; a key may come twice; byte 2 is false.
    Wire current;
    // The number counts arguments, not distinct keys. count is set to 4 and then to 9, and the
    // later value stays.
    current.i32(3).utf("count").i32(4).utf("flag").byte(2).utf("count").i32(9);
    parametersTestArguments(parameters, current, false);
    EXPECT_EQ(parameters[1]->currentValueString(), "9");
    EXPECT_EQ(parameters[1]->defaultValueString(), "3");
    EXPECT_EQ(parameters[0]->currentValueString(), "false");
    EXPECT_EQ(parameters[0]->defaultValueString(), "true");
    // No argument named period, so the tag D from the first message still holds.
    EXPECT_EQ(dynamic_cast<EnumParameter&>(*parameters[4]).currentValue(), "Daily");
}

TEST(Parameters, ArgumentFailuresStopTheReadingCleanly) {
    ParameterList parameters = parametersTestRead(parametersTestList());
    // Each call works on the same list, so values set before a failure remain for the checks that
    // follow.
    const auto failureOf = [&](const Wire& wire) {
        return parametersTestFailure([&] { parametersTestArguments(parameters, wire, false); });
    };
    Wire tooMany, negative, unknownKey, outOfRange, cutValue, cutKey, badTag;
    tooMany.i32(9);  // one more than the list holds; no key follows and none is read
    negative.i32(-1);
    // An unknown key cannot be skipped, as nothing tells how long its value is, so reading has to
    // end there.
    unknownKey.i32(1).utf("nope").i32(1);
    // The first argument is valid and is applied at once; the second exceeds the maximum of 10.
    // Arguments are not undone as a group.
    outOfRange.i32(2).utf("row").i32(42).utf("count").i32(11);
    // Two bytes where a double needs eight.
    cutValue.i32(1).utf("ratio").raw("\x3F\xF0");
    // The length announces nine bytes and only two follow. The literal is split because a
    // hexadecimal escape would otherwise take in the letters a and b as digits.
    cutKey.i32(1).raw(std::string("\x00\x09" "ab", 4));
    badTag.i32(1).utf("period").utf("M");
    const std::string kEnd = "End of data reached in Unmashaller::readBytes";
    EXPECT_EQ(failureOf(tooMany),
              "ParameterFactory:unmarshalParameterArguments: Number of arguments provided is greater than number of "
              "parameters");
    EXPECT_EQ(failureOf(negative), "ParameterFactory:unmarshalParameterArguments: Negative number of parameter arguments");
    EXPECT_EQ(failureOf(unknownKey),
              "ParameterFactory:unmarshalParameterArguments: Argument key nope does not match any current parameters");
    // Validation reasons pass through as they are, while a cut in the data gets the factory's
    // prefix.
    EXPECT_EQ(failureOf(outOfRange), "IntegerParameter: input value is greater than max value");
    EXPECT_EQ(parameters[5]->currentValueString(), "42");  // set before the failing argument, kept
    EXPECT_EQ(failureOf(cutValue), "ParameterFactory:unmarshalParameterArguments: " + kEnd);
    EXPECT_EQ(failureOf(cutKey), "ParameterFactory:unmarshalParameterArguments: " + kEnd);
    EXPECT_EQ(failureOf(badTag), "EnumParameter: Invalid tag entered");
    // A value that fails its checks is a validation failure, not a format one.
    EXPECT_THROW(parametersTestArguments(parameters, badTag, false), ParameterValidationException);
}

TEST(Parameters, MalformedListsEndInAParsingFailure) {
    const std::string kEnd = "End of data reached in Unmashaller::readBytes";
    // Flags are read as single bytes and everything else as a run of bytes, so the reason tells
    // which kind of read met the end.
    const std::string kByteEnd = "End of data reached in Unmashaller::readByte";
    const WireBytes list(parametersTestList());
    Wire unknownType, negativeCount, negativeEnum, hugeEnum, hugeCount, cutInteger, cutDecimal, cutText, emptyEnum;
    // Types end at 8, so 9 names no class that could be created.
    unknownType.i32(1).parameterHead("x", 9).i32(0);
    negativeCount.i32(-2);
    negativeEnum.i32(1).parameterHead("e", Parameter::ENUM_PARAMETER).flag(false).flag(false).i32(-1);
    // The count claims INT_MAX values but one pair follows. The failure has to come from the end
    // of the data, so the count must not be trusted for reserving memory.
    hugeEnum.i32(1).parameterHead("e", Parameter::ENUM_PARAMETER).flag(false).flag(false).i32(INT_MAX).utf("a").utf("A");
    // Same claim for the list itself. One complete boolean follows, so one parameter is kept
    // before the data runs out.
    hugeCount.i32(INT_MAX).parameterHead("b", Parameter::BOOLEAN_PARAMETER);
    cutInteger.i32(1).parameterHead("i", Parameter::INTEGER_PARAMETER).flag(true).raw("\x00");
    cutDecimal.i32(1).parameterHead("d", Parameter::DECIMAL_PARAMETER).flag(false).flag(false).raw("\x00\x00");
    // The length says five characters and none follow; the explicit size keeps the zero byte.
    cutText.i32(1).parameterHead("t", Parameter::TEXT_PARAMETER).i32(0).i32(-1).raw(std::string("\x00\x05", 2));
    // Zero values is a legal enum, unlike a negative number.
    emptyEnum.i32(1).parameterHead("e", Parameter::ENUM_PARAMETER).flag(false).flag(true).i32(0);

    // A parameter joins the list only once its own data has been read in full, so a cut inside its
    // limits keeps 0. Reasons from there carry the name of the parameter's class, not the
    // factory's.
    const struct {
        const char* what;
        WireBytes bytes;
        std::string reason;
        std::size_t kept;  // parameters appended before the failure
    } cases[] = {
        {"empty", WireBytes(std::string()), "ParameterFactory:unmarshalParameters " + kEnd, 0},
        {"cut in the first key", list.truncated(5), "ParameterFactory:unmarshalParameters " + kEnd, 0},
        // count 4, then "flag" 6, "Show" 6, "Show all" 10, type 4: visible would be byte 30.
        {"cut in a flag", list.truncated(30), "ParameterFactory:unmarshalParameters " + kByteEnd, 0},
        {"unknown type", WireBytes(unknownType), "ParameterFactory:unmarshalParameters: Unknown parameter type 9", 0},
        {"negative count", WireBytes(negativeCount), "Negative number of parameters", 0},
        {"count far beyond the data", WireBytes(hugeCount), "ParameterFactory:unmarshalParameters " + kEnd, 1},
        {"negative enum values", WireBytes(negativeEnum), "EnumParameter:unmarshalMetadata: negative number of values recieved", 0},
        {"enum values far beyond the data", WireBytes(hugeEnum), "EnumParameter:unmarshalMetadata: " + kEnd, 0},
        {"cut integer limits", WireBytes(cutInteger), "IntegerParameter:unmarshalMetadata: " + kEnd, 0},
        {"cut decimal extra", WireBytes(cutDecimal), "DecimalParameter:unmarshalMetadata: " + kEnd, 0},
        {"cut text characters", WireBytes(cutText), "TextParameter:unmarshalMetadata: " + kEnd, 0},
        {"enum without values", WireBytes(emptyEnum), "(no failure)", 1},
    };
    for (const auto& c : cases) {
        // Declared outside the call, so that the parameters appended before the exception can
        // still be counted.
        ParameterList parameters;
        const std::string failure = parametersTestFailure([&] {
            Unmarshaller reader = c.bytes.reader();
            ParameterFactory::unmarshalParameters(reader, parameters);
        });
        EXPECT_EQ(failure, c.reason) << c.what;
        EXPECT_EQ(parameters.size(), c.kept) << c.what;
    }
}

TEST(Parameters, DeepCopySharesNothingWithItsSource) {
    ParameterList source = parametersTestRead(parametersTestList());
    Wire values;
    values.i32(2).utf("count").i32(3).utf("period").utf("W");
    // Sets current and default values together, so the copy has something other than the starting
    // values to carry over.
    parametersTestArguments(source, values, true);

    ParameterList copy = f2DeepCopy(source);
    ASSERT_EQ(copy.size(), source.size());
    for (std::size_t i = 0; i < copy.size(); ++i) {
        // Pointers are compared here: equal ones would mean that the copy holds the source's own
        // objects.
        EXPECT_NE(copy[i], source[i]);
        EXPECT_EQ(copy[i]->type(), source[i]->type());
        EXPECT_EQ(copy[i]->key(), source[i]->key());
        EXPECT_EQ(copy[i]->visible(), source[i]->visible());
        EXPECT_EQ(copy[i]->extraFlag(), source[i]->extraFlag());
        EXPECT_EQ(copy[i]->currentValueString(), source[i]->currentValueString());
        EXPECT_EQ(copy[i]->defaultValueString(), source[i]->defaultValueString());
    }
    // Limits, tags and extra values belong to the derived classes, so a copy made through the base
    // part alone would lose them.
    const auto& copiedEnum = dynamic_cast<const EnumParameter&>(*copy[4]);
    EXPECT_EQ(copiedEnum.names(), (std::vector<std::string>{"Daily", "Weekly"}));
    EXPECT_TRUE(copiedEnum.restrictToTags());
    EXPECT_EQ(dynamic_cast<const DecimalParameter&>(*copy[2]).extraInt(), 77);
    EXPECT_EQ(dynamic_cast<const TextParameter&>(*copy[3]).legalCharacters(), "0123456789");
    // The copy keeps the limits: the same checks apply.
    EXPECT_THROW(copy[1]->setCurrentValue("11"), ParameterValidationException);

    // 8 lies within 1 to 10 and D is a listed tag, so each change succeeds and would show up in
    // the source if anything were shared.
    copy[1]->setCurrentValue("8");
    copy[4]->setCurrentValue("D");
    copy[0]->setCurrentValue("true");
    EXPECT_EQ(source[1]->currentValueString(), "3");
    EXPECT_EQ(source[4]->currentValueString(), "W");
    EXPECT_EQ(source[0]->currentValueString(), "false");
}
