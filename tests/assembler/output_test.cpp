// The Intel HEX text and the listing of an assembled program.

#include <gtest/gtest.h>

#include "assembler/hex_output.h"
#include "assembler/listing.h"
#include "machine/hex_text.h"
#include "machine/intel_hex.h"

namespace tavelin::assembler {
namespace {

TEST(HexOutput, RecordsOfAtMostSixteenBytesThenTheEndRecord)
{
    const assembly program = assemble(" MVI A,5\n RST 4");
    // With no ORG the program starts at 8200H. The last byte of a record brings the sum of its
    // bytes to zero modulo 256: 03+82+00+00+3E+05+E7 is 1AF, and AF+51 is 100.
    EXPECT_EQ(intel_hex_text(program), ":038200003E05E751\n:00000001FF\n");

    std::string source = " DB 0";
    // Starts at 1 since the 0 is already in the text without a comma. The twenty bytes split into
    // sixteen at 8200H and four, 10 to 13 hex, at 8210H.
    for (int i = 1; i < 20; ++i) {
        source += ',';
        source += std::to_string(i);
    }
    const std::string text = intel_hex_text(assemble(source));
    EXPECT_EQ(text, ":10820000000102030405060708090A0B0C0D0E0FF6\n"
                    ":048210001011121324\n"
                    ":00000001FF\n");
}

TEST(HexOutput, AGapStartsANewRecordAndSourceOrderIsKept)
{
    // DS 2 moves the address past 8301H and 8302H without giving bytes, so the second NOP needs
    // its own record at 8303H. The code at 8200H comes last, as records are not sorted by address.
    const assembly program = assemble(" ORG 8300H\n NOP\n DS 2\n NOP\n ORG 8200H\n RST 4");
    EXPECT_EQ(intel_hex_text(program), ":01830000007C\n:018303000079\n:01820000E796\n:00000001FF\n");
}

TEST(HexOutput, EndAddressIsAStartAddressRecord)
{
    // The NOP puts GO at 8201H. That address is written as four bytes, 00008201, in a type 05
    // record between the data and the end record.
    const assembly program = assemble(" NOP\nGO: RST 4\n END GO");
    EXPECT_EQ(intel_hex_text(program), ":0282000000E795\n:040000050000820174\n:00000001FF\n");
}

TEST(HexOutput, ReadsBackAsTheSameBytes)
{
    // 3 + 1 + 38 = 42 bytes, so the text crosses two record boundaries on its way back.
    const assembly program = assemble(" LXI H,TEXT\n RST 4\nTEXT: DB 'A long text of more than sixteen bytes'");
    const auto read = parse_intel_hex(intel_hex_text(program));
    ASSERT_TRUE(read.image.has_value()) << read.error;
    const auto bytes = program.bytes();
    ASSERT_EQ(read.image->bytes.size(), bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        EXPECT_EQ(read.image->bytes[i].first, bytes[i].first);
        // The reader keeps each byte as hex text, so it is converted before comparing.
        EXPECT_EQ(tavelin::hex_dec(read.image->bytes[i].second), bytes[i].second);
    }
    EXPECT_EQ(read.image->first_address, 0x8200);
}

TEST(Listing, ShowsAddressBytesLineAndSourceThenTheSymbols)
{
    // The six bytes of DB overflow the four a row shows, and the other two follow at 8206. EQU
    // shows its value in place of an address.
    const std::string source = "N EQU 2\nSTART: MVI A,N ; two\n DB 'abcdef'\n\n JMP START";
    const std::string text =
        listing_text(source, assemble(source), "Symbols", [](const diagnostic&) { return std::string(); });
    EXPECT_EQ(text, "= 0002                   1  N EQU 2\n"
                    "8200    3E 02            2  START: MVI A,N ; two\n"
                    "8202    61 62 63 64      3   DB 'abcdef'\n"
                    "8206    65 66\n"
                    "                         4\n"
                    "8208    C3 00 82         5   JMP START\n"
                    "\n"
                    "Symbols\n"
                    "N      0002  =     1\n"
                    "START  8200        2\n");
}

// Tabs are expanded behind the listing's own columns, so the source keeps its alignment; each error and
// warning stands under its line, a caret under its column.
TEST(Listing, KeepsTabAlignmentAndShowsDiagnosticsUnderTheirLines)
{
    const std::string source = "LOOP:\tXCHG\t\t; swap?\n\tMVI\tB,300\n\tDB\t1,2,3,4,5\n\tJMP\tLOOP";
    const assembly program = assemble(source);
    const std::string text = listing_text(source, program, "Symbols", [](const diagnostic& d) {
        return std::string(d.level == severity::error ? "error " : "warning ") + std::to_string(d.line) + ":" +
               std::to_string(d.column);
    });
    const std::string at = std::string(28, ' ');
    EXPECT_EQ(text, "8200    EB               1  LOOP:   XCHG            ; swap?\n" + at +
                        "        ^ warning 1:7\n"
                        "8201                     2          MVI     B,300\n" +
                        at +
                        "                  ^ error 2:8\n"
                        "8203    01 02 03 04      3          DB      1,2,3,4,5\n"
                        "8207    05\n"
                        "8208    C3 00 82         4          JMP     LOOP\n"
                        "\n"
                        "Symbols\n"
                        "LOOP  8200        1\n");
    // A source with no line at all still shows its warning.
    EXPECT_EQ(listing_text("", assemble(""), "Symbols", [](const diagnostic&) { return std::string("warning"); }),
              "warning\n");
}

} // namespace
} // namespace tavelin::assembler
