/*
 * Checks the conversions between hex texts, numbers and bit patterns, mainly by what they give for
 * malformed input. hex_dec turns an unreadable text into 0 as a whole, while bin_hex and hex_bin
 * drop just the unreadable part and keep the rest.
 */
#include <gtest/gtest.h>

#include "machine/hex_text.h"

namespace tavelin {
namespace {

struct hex_dec_case {
    const char* name;
    const char* text;
    std::int32_t value;
    friend void PrintTo(const hex_dec_case& c, std::ostream* os) { *os << '"' << c.text << '"'; }
};

class HexDec : public ::testing::TestWithParam<hex_dec_case> {};

TEST_P(HexDec, ReadsUnsignedValueOrZeroOutsideItsDomain)
{
    EXPECT_EQ(hex_dec(GetParam().text), GetParam().value) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Texts, HexDec,
                         ::testing::Values(hex_dec_case{"Address", "8200", 33280}, hex_dec_case{"Top", "87FF", 34815},
                                           hex_dec_case{"LowerCase", "ff", 255}, hex_dec_case{"FourF", "FFFF", 65535},
                                           hex_dec_case{"Zero", "0", 0}, hex_dec_case{"MixedCase", "5d", 0x5D},
                                           hex_dec_case{"Empty", "", 0}, hex_dec_case{"NoHexDigit", "12G4", 0},
                                           hex_dec_case{"FiveDigits", "10000", 0},
                                           hex_dec_case{"LeadingBlank", " 12", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DecHex, WritesUpperCaseWithoutLeadingZeros)
{
    EXPECT_EQ(dec_hex(0), "0");
    EXPECT_EQ(dec_hex(10), "A");
    EXPECT_EQ(dec_hex(33280), "8200");
    // A negative number is written as its 32-bit two's complement pattern.
    EXPECT_EQ(dec_hex(-1), "FFFFFFFF");
    EXPECT_EQ(dec_hex(0x10000), "10000");
}

TEST(BinHex, DropsGroupsThatAreNoBitPattern)
{
    EXPECT_EQ(bin_hex("10100101"), "A5");
    EXPECT_EQ(bin_hex("1010"), "A");
    // Groups are four characters long: 1010 gives A, and 2101 is dropped because of the 2.
    EXPECT_EQ(bin_hex("10102101"), "A");
    EXPECT_EQ(bin_hex("00000000"), "00");
    EXPECT_EQ(bin_hex(""), "");
    // Three characters make no full group, so nothing is left.
    EXPECT_EQ(bin_hex("101"), "");
}

TEST(HexBin, DropsCharactersThatAreNoUpperCaseDigit)
{
    EXPECT_EQ(hex_bin("A5"), "10100101");
    EXPECT_EQ(hex_bin("5"), "0101");
    EXPECT_EQ(hex_bin("a5"), "0101");
    // Only the 5 is converted; the lower-case d adds no bits.
    EXPECT_EQ(hex_bin("5d"), "0101");
    EXPECT_EQ(hex_bin(""), "");
}

} // namespace
} // namespace tavelin
