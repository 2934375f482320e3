#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "machine/short_text.h"

namespace tavelin {
namespace {

using namespace std::string_literals;

// Texts of every length a short text holds, with the characters that sort at the edges: a zero
// character, a control character, digits, both cases and bytes above 7F.
const std::vector<std::string> sample_texts{
    ""s,     "\0"s,   "\0\0"s,     "\1"s,   "0"s,
    "00"s,   "0A"s,   "5d"s,       "5D"s,   "A"s,
    "A\0"s,  "AB"s,   "B"s,        "FF"s,   "a"s,
    "\x7F"s, "\x80"s, "\xFF\xFF"s, "8200"s, "820"s,
    "82\0"s, "87FF"s, "87ff"s,     "FFFF"s, "\xFF\xFF\xFF\xFF"s,
};

template <std::size_t capacity>
void expect_order_of_strings()
{
    for (const std::string& a : sample_texts)
        for (const std::string& b : sample_texts) {
            if (a.size() > capacity || b.size() > capacity) continue;
            const auto x = *short_text<capacity>::of(a);
            const auto y = *short_text<capacity>::of(b);
            const int want = std::string_view(a).compare(b);
            EXPECT_EQ(x < y, want < 0) << x << " < " << y;
            EXPECT_EQ(x == y, want == 0) << x << " == " << y;
            EXPECT_EQ(x > y, want > 0) << x << " > " << y;
        }
}

TEST(ShortText, OrdersAsTheStringsDo)
{
    expect_order_of_strings<2>();
    expect_order_of_strings<4>();
}

TEST(ShortText, KeepsItsCharactersAndLengthAsWritten)
{
    for (const std::string& text : sample_texts) {
        if (text.size() > 4) continue;
        const address_text kept = *address_text::of(text);
        EXPECT_EQ(kept.view(), text);
        EXPECT_EQ(std::string(kept.begin(), kept.end()), text);
        if (text.size() <= 2) {
            EXPECT_EQ(cell_text::of(text)->view(), text);
        }
    }
    EXPECT_FALSE(cell_text::of("ABC"));
    EXPECT_EQ(cell_text::fitted("ABC").view(), "AB");
}

TEST(ShortText, BuildsDigitsPairsAndUpperCase)
{
    EXPECT_EQ(address_text::digits(0x83F8), "83F8");
    EXPECT_EQ(address_text::digits(0x0007), "0007");
    EXPECT_EQ(cell_text::byte_digits(0x1AB), "AB");
    EXPECT_EQ(cell_text::pair('5', 'd'), "5d");
    EXPECT_EQ(address_text::pair4("82", "0"), "820");
    EXPECT_EQ(address_text::pair4("", "5d"), "5d");
    EXPECT_EQ(cell_text("5d").upper(), "5D");
    EXPECT_EQ(address_text::of("8a\0f"s)->upper().view(), "8A\0F"s);
    EXPECT_EQ(cell_text("").upper(), "");
}

} // namespace
} // namespace tavelin
