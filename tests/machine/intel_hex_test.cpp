/*
 * Checks how machine memory travels to and from text: Intel HEX records, loosely pasted bytes, and
 * the address listing used for the clipboard. Most tests start from board(), set single cells
 * directly through at(), and run one table entry through a writer or parser. A parser gives either
 * an image, with its bytes in text order, or an error message that names the place. Loading
 * applies such an image to a machine, and differences() then shows which cells and fields changed.
 * Round trips tie the writers to the parsers, so a change of format on one side shows up here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "machine/hex_listing.h"
#include "machine/hex_text.h"
#include "machine/intel_hex.h"
#include "machine/memory.h"
#include "machine/registers.h"
#include "support/machine_text.h"

namespace tavelin {
namespace {

using byte_list = std::vector<std::pair<int, std::string>>;

// The fields are count 03, address 8200, type 00, the data and the checksum. The bytes before the
// checksum add up to 1AF; the checksum is the two's complement of the low byte AF, which is 51.
constexpr const char* three_bytes = ":038200003E05E751\n"; // 8200: 3E 05 E7 (MVI A,05; return to monitor)
constexpr const char* end_line = ":00000001FF\n";

// Gives a reference to the stored text, so an assignment changes that cell alone, with no display
// echo and no new current address as a call of cell would cause.
cell_text& at(machine_state& m, int address) { return testing::cell_text(m, address); }

// A board after start-up with a known pattern in memory, registers and flags that a load must not touch.
machine_state board(std::string_view panel_mode = "addr")
{
    machine m;
    cell(m, "INI", "");
    // Seven is odd, so 256 cells in a row get 256 different values and a byte stored at a wrong
    // address shows up. Cell 8200 starts as 03 and 8201 as 0A.
    for (int address = memory_first; address <= memory_last; ++address)
        at(m, address) = cell_text::fitted(hex_width((address * 7 + 3) & 0xFF, 2));
    register_(m, "A", "42");
    register_(m, "H", "82");
    m.flag_cy = m.flag_z = true;
    m.pc = 0x8123;
    m.key_code = "FF";
    m.stack_pointer = "87F0";
    mode(m, panel_mode);
    return m;
}

// The cells and the current address that differ between two states, and whether anything else does.
std::string differences(const machine_state& expected, const machine_state& actual)
{
    // The text stays empty when the states are equal, so callers compare the result with "" and a
    // failure prints the cells concerned.
    std::string text;
    for (int address = memory_first; address <= memory_last; ++address) {
        const auto index = static_cast<std::size_t>(address - memory_first);
        if (expected.memory[index] != actual.memory[index])
            text += hex_width(address, 4) + ": " + expected.memory[index] + " -> " + actual.memory[index] + "\n";
    }
    if (expected.current_address != actual.current_address)
        text += "current_address " + expected.current_address + " -> " + actual.current_address + "\n";
    // Memory and the current address are taken over from the actual state, because they are
    // already reported above. What still differs after that must be in some other field, including
    // one added to machine_state later if its comparison covers it.
    machine_state rest = expected;
    rest.memory = actual.memory;
    rest.current_address = actual.current_address;
    if (!(rest == actual)) text += "other fields differ\n";
    return text;
}

// GoogleTest builds the test's name from this, so the names within one suite must be unique and
// consist of letters and digits, without blanks or punctuation.
template <typename Case>
std::string case_name(const ::testing::TestParamInfo<Case>& info)
{
    return info.param.name;
}

// Test cases print as their names, not as byte dumps.
template <typename Case>
    requires requires(const Case& c) { c.name; }
// GoogleTest finds this overload through the namespace of the case type. The requires clause
// limits it to types with a name member, so that it does not catch types it could not print.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// ---- Writing, then reading back ------------------------------------------------------------------

struct write_case {
    const char* name;
    byte_list cells; // set directly before writing
    // Both ends belong to the range. It may reach beyond memory, and a last address below the
    // first makes it empty.
    int first;
    int last;
    // An upper limit, not a fixed length: with 2, three cells give one record of two bytes and one
    // of a single byte.
    int bytes_per_record;
    const char* text; // nullptr: only the round trip is checked
};

class WriteIntelHex : public ::testing::TestWithParam<write_case> {};

// Compares the exact text where the case gives one, then parses it and compares the bytes with a
// list built from the cells themselves. The second check also covers the whole-memory case, whose
// text is not spelled out.
TEST_P(WriteIntelHex, WritesRecordsAndReadsThemBack)
{
    const write_case& c = GetParam();
    machine m(board());
    for (const auto& [address, content] : c.cells) at(m, address) = cell_text::fitted(content);

    const std::string text = write_intel_hex(m, c.first, c.last, c.bytes_per_record);
    if (c.text) {
        EXPECT_EQ(text, c.text);
    }

    // Reading the text back gives every written cell as cell_byte shows it, in address order.
    const hex_parse_result back = parse_intel_hex(text);
    // The loop clamps the range as the writer has to: 7FF0..8001 leaves 8000 and 8001. A cell that
    // is no byte is left out, while "5d" is expected as 5D and an empty cell as 00.
    byte_list written;
    for (int address = std::max(c.first, memory_first); address <= std::min(c.last, memory_last); ++address)
        if (const auto byte = cell_byte(at(m, address))) written.emplace_back(address, *byte);
    // With no byte to write, the text is the end record alone, and the parser refuses that as
    // having nothing to load. So a missing image is the right outcome here.
    if (written.empty()) {
        EXPECT_FALSE(back.image);
        return;
    }
    ASSERT_TRUE(back.image) << back.error;
    EXPECT_EQ(back.image->bytes, written);
    EXPECT_EQ(back.image->first_address, written.front().first);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Ranges, WriteIntelHex,
    ::testing::Values(
        write_case{"ThreeBytes", {{0x8200, "3E"}, {0x8201, "05"}, {0x8202, "E7"}}, 0x8200, 0x8202, 16,
                   ":038200003E05E751\n:00000001FF\n"},
        write_case{"RecordsOfTwo", {{0x8200, "3E"}, {0x8201, "05"}, {0x8202, "E7"}}, 0x8200, 0x8202, 2,
                   ":028200003E0539\n:01820200E794\n:00000001FF\n"},
        write_case{"CellThatIsNoByteCutsTheRecord", {{0x8200, "3E"}, {0x8201, "XYZ"}, {0x8202, "05"}, {0x8203, "E7"}},
                   0x8200, 0x8203, 16, ":018200003E3F\n:0282020005E78E\n:00000001FF\n"},
        write_case{"SegmentCodeLowerCaseAndEmptyCode", {{0x83FE, "5d"}, {0x83FF, ""}}, 0x83FE, 0x83FF, 16,
                   ":0283FE005D0020\n:00000001FF\n"},
        write_case{"RangeClampedToMemory", {{0x8000, "11"}, {0x8001, "22"}}, 0x7FF0, 0x8001, 16,
                   ":0280000011224B\n:00000001FF\n"},
        write_case{"EmptyRangeGivesEndRecordOnly", {}, 0x8201, 0x8200, 16, ":00000001FF\n"},
        write_case{"WholeMemory", {}, memory_first, memory_last, 16, nullptr}),
    case_name<write_case>);
// clang-format on

TEST(WriteIntelHex, WholeMemoryIsOneHundredTwentyEightFullRecords)
{
    const std::string text = write_intel_hex(board(), memory_first, memory_last);
    // Memory has 800 hex cells, that is 2048; at 16 bytes a record this makes 128 data records,
    // and the end record adds the last line.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 129);
    EXPECT_TRUE(text.starts_with(":10800000")) << text.substr(0, 45);
    // The last full record starts at 87F0, sixteen cells before the end of memory. The leading
    // line break makes sure that the match is at the start of a record.
    EXPECT_NE(text.find("\n:1087F000"), std::string::npos);
}

// Several ranges make one file: the records of each start at its first cell, none runs into the gap,
// and one end record follows them all.
TEST(WriteIntelHex, RangesLeaveTheCellsBetweenThemOut)
{
    machine m(board());
    for (const auto& [address, content] : byte_list{{0x8200, "3A"},
                                                    {0x8201, "00"},
                                                    {0x8202, "83"},
                                                    {0x8300, "07"},
                                                    {0x8301, "09"},
                                                    {0x8310, "XYZ"},
                                                    {0x8311, "11"}})
        at(m, address) = cell_text::fitted(content);
    // The third range begins with a cell that is no byte, so its only record starts at 8311
    // instead of 8310.
    EXPECT_EQ(write_intel_hex(m, cell_ranges{{0x8200, 0x8202}, {0x8300, 0x8301}, {0x8310, 0x8311}}),
              ":038200003A0083BE\n:0283000007096B\n:01831100115A\n:00000001FF\n");
    EXPECT_EQ(write_intel_hex(m, cell_ranges{{0x8200, 0x8201}, {0x8202, 0x8202}}, 16),
              ":028200003A0042\n:0182020083F8\n:00000001FF\n"); // touching ranges stay two records
    EXPECT_EQ(write_intel_hex(m, cell_ranges{}), ":00000001FF\n");
    // The overload for a list must give the same text as the one for two addresses when the list
    // holds one range, with the default record length in both.
    EXPECT_EQ(write_intel_hex(m, cell_ranges{{0x8200, 0x8202}}), write_intel_hex(m, 0x8200, 0x8202));
}

// ---- Faults: each refuses the whole text and leaves the machine as it was ---------------------------

struct fault_case {
    const char* name;
    std::string text;
    const char* error;
};

class IntelHexFault : public ::testing::TestWithParam<fault_case> {};

// The cases put the fault in a known line, often after a valid record. In BadChecksum the bytes 01
// 83 00 00 76 add up to FA, so 06 is expected where the text has 07. A segment base of 1000 is
// shifted by four bits and a linear base of 0001 by sixteen; both add 10000, which moves 8200 to
// 18200 and out of memory.
TEST_P(IntelHexFault, RefusesTheTextNamingLineAndFault)
{
    const fault_case& c = GetParam();
    const hex_parse_result result = parse_intel_hex(c.text);
    EXPECT_FALSE(result.image);
    EXPECT_EQ(result.error, c.error);
}

TEST_P(IntelHexFault, LoadsNothing)
{
    machine m(board());
    // Taken before the load, as the reference for the comparison.
    const machine_state before = m;
    const hex_parse_result result = load_intel_hex(m, GetParam().text);
    EXPECT_FALSE(result.image);
    EXPECT_EQ(differences(before, m), "");
}

// These are std::string objects so that the tables can join them to literals with +, which two
// character pointers do not allow.
const std::string good = three_bytes;
const std::string end = end_line;

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Texts, IntelHexFault,
    ::testing::Values(
        fault_case{"MissingColon", "038200003E05E751\n" + end, "line 1: no ':' at the start of the record"},
        fault_case{"NonHexCharacter", ":038200G03E05E751\n" + end, "line 1: 'G' at column 8 is not a hex digit"},
        fault_case{"SpaceInsideRecord", ":03 8200003E05E751\n" + end, "line 1: a space at column 4 is not a hex digit"},
        fault_case{"NonAsciiCharacter", ":03820000\xD0\x96" "05E751\n" + end,
                   "line 1: a non-ASCII character at column 10 is not a hex digit"},
        fault_case{"OddLength", ":038200003E05E751F\n" + end, "line 1: odd number of hex digits (17)"},
        fault_case{"TooShort", ":000000\n" + end, "line 1: record too short (3 bytes, at least 5)"},
        fault_case{"ByteCountAboveLength", ":048200003E05E751\n" + end,
                   "line 1: byte count is 04 (4 bytes) but the record holds 3"},
        fault_case{"ByteCountBelowLength", ":028200003E05E751\n" + end,
                   "line 1: byte count is 02 (2 bytes) but the record holds 3"},
        fault_case{"BadChecksum", good + ":018300007607\n" + end, "line 2: checksum is 07, expected 06"},
        fault_case{"ExtendedSegmentAddressTooShort", ":0100000210ED\n" + good + end,
                   "line 1: extended segment address record (type 02) holds 1 bytes, not 2"},
        fault_case{"StartSegmentAddressTooShort", good + ":02000003820079\n" + end,
                   "line 2: start segment address record (type 03) holds 2 bytes, not 4"},
        fault_case{"ExtendedLinearAddressTooLong", ":03000004000000F9\n" + good + end,
                   "line 1: extended linear address record (type 04) holds 3 bytes, not 2"},
        fault_case{"StartLinearAddressTooLong", good + ":05000005000082000074\n" + end,
                   "line 2: start linear address record (type 05) holds 5 bytes, not 4"},
        fault_case{"SegmentMovesDataOutOfMemory", ":020000021000EC\n" + good + end,
                   "line 2: record covers 18200..18202, outside memory 8000..87FF"},
        fault_case{"LinearBaseMovesDataOutOfMemory", ":020000040001F9\n" + good + end,
                   "line 2: record covers 18200..18202, outside memory 8000..87FF"},
        fault_case{"SegmentBaseStaysForLaterRecords", ":020000020800F4\n:01000000AA55\n:01080000BB3C\n" + end,
                   "line 3: record covers 8800..8800, outside memory 8000..87FF"},
        fault_case{"TwoDifferentStartAddresses", ":040000030000820077\n" + good + ":040000050000820174\n" + end,
                   "line 3: a second start address 8201, line 1 gave 8200"},
        fault_case{"UnknownType", good + ":00000006FA\n" + end, "line 2: unknown record type 06"},
        fault_case{"RecordAt7FFF", ":017FFF000081\n" + end, "line 1: record covers 7FFF..7FFF, outside memory 8000..87FF"},
        fault_case{"RecordCrossing87FF", good + ":0387FE0001020372\n" + end,
                   "line 2: record covers 87FE..8800, outside memory 8000..87FF"},
        fault_case{"RecordWrappingFFFF", ":02FFFF000102FD\n" + end,
                   "line 1: record covers FFFF..10000, outside memory 8000..87FF"},
        fault_case{"MissingEndRecord", good + ":018300007606\n\n\n",
                   "line 2: the file ends here without an end record (:00000001FF)"},
        fault_case{"DataAfterEndRecord", good + end + ":018300007606\n", "line 3: data after the end record"},
        fault_case{"SecondEndRecord", good + end + "\n" + end, "line 4: data after the end record"},
        fault_case{"EndRecordHoldsData", good + ":01000001AA54\n", "line 2: end record holds data"},
        fault_case{"EndRecordBeforeAnyData", end, "line 1: end record before any data: nothing to load"},
        fault_case{"OnlyEmptyDataRecords", ":008200007E\n" + end, "line 2: end record before any data: nothing to load"},
        fault_case{"EmptyText", "", "line 1: no records: the text is empty"},
        fault_case{"BlankText", "\n  \r\n\t\n", "line 1: no records: the text is empty"},
        fault_case{"LineNumbersCountBlankLinesAndCrLf", good + "\r\n\r\n:018300007607\r\n" + end,
                   "line 4: checksum is 07, expected 06"}),
    case_name<fault_case>);
// clang-format on

// ---- Texts that are read ----------------------------------------------------------------------------

struct accepted_case {
    const char* name;
    std::string text;
    // Listed in the order of the text, not sorted by address, since the comparison is for equal
    // sequences.
    byte_list bytes;
    // The address of the first data byte in the text, not the lowest one: FileOrderKept has 8200
    // first and 8100 later, and 8200 is expected.
    int first_address;
};

class IntelHexAccepted : public ::testing::TestWithParam<accepted_case> {};

// Covers the variations a reader must tolerate, such as other line ends, lower-case digits and
// padding after the end record, and the base records. A segment base of 0800 adds 8000, so offset
// 0200 lands at 8200. A base holds until the next base record: once it is back at 0, the data at
// 8100 is taken as it stands.
TEST_P(IntelHexAccepted, ReadsEveryByteInFileOrder)
{
    const accepted_case& c = GetParam();
    const hex_parse_result result = parse_intel_hex(c.text);
    // A fatal check, because the lines below dereference the image; the parser's message is
    // printed if there is none.
    ASSERT_TRUE(result.image) << result.error;
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(result.image->bytes, c.bytes);
    EXPECT_EQ(result.image->first_address, c.first_address);
}

// The bytes of three_bytes as the parser should return them, shared by the cases here and by the
// start address tests.
const byte_list program{{0x8200, "3E"}, {0x8201, "05"}, {0x8202, "E7"}};

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Texts, IntelHexAccepted,
    ::testing::Values(
        accepted_case{"LowestCell8000", ":01800000AAD5\n" + end, {{0x8000, "AA"}}, 0x8000},
        accepted_case{"HighestCell87FF", ":0187FF00BBBE\n" + end, {{0x87FF, "BB"}}, 0x87FF},
        accepted_case{"RecordEndingAt87FF", ":0487FC00010203046F\n" + end,
                      {{0x87FC, "01"}, {0x87FD, "02"}, {0x87FE, "03"}, {0x87FF, "04"}}, 0x87FC},
        accepted_case{"BlankLinesAndSurroundingWhitespace", "\r\n  :038200003E05E751 \t\r\n\r\n:00000001FF\r\n",
                      program, 0x8200},
        accepted_case{"LowerCaseDigits", ":038200003e05e751\n:00000001ff\n", program, 0x8200},
        accepted_case{"NoFinalNewline", good + ":00000001FF", program, 0x8200},
        accepted_case{"ByteOrderMark", "\xEF\xBB\xBF" + good + end, program, 0x8200},
        accepted_case{"CpmCtrlZPadding", good + ":00000001FF\r\n\x1A\x1A\x1A\x1A", program, 0x8200},
        accepted_case{"EndRecordCarryingStartAddress", good + ":008200017D\n", program, 0x8200},
        accepted_case{"EmptyDataRecordSkipped", ":008200007E\n" + good + end, program, 0x8200},
        accepted_case{"FileOrderKept", good + ":0281000011224A\n" + end,
                      {{0x8200, "3E"}, {0x8201, "05"}, {0x8202, "E7"}, {0x8100, "11"}, {0x8101, "22"}}, 0x8200},
        accepted_case{"TrailingBlankLines", good + end + "\n\n\r\n  \n", program, 0x8200},
        accepted_case{"CrLfWithoutFinalLineEnd", ":038200003E05E751\r\n:00000001FF", program, 0x8200},
        accepted_case{"SegmentBaseZero", ":020000020000FC\n" + good + end, program, 0x8200},
        accepted_case{"SegmentBaseBringsOffsetIntoMemory", ":020000020800F4\n:030200003E05E7D1\n" + end,
                      program, 0x8200},
        accepted_case{"LinearBaseZeroLowerCase", ":020000040000fa\n" + good + end, program, 0x8200},
        accepted_case{"LaterBaseRecordMovesLaterData",
                      ":020000020800F4\n:0102000011EC\n:020000020000FC\n:01810000225C\n" + end,
                      {{0x8200, "11"}, {0x8100, "22"}}, 0x8200}),
    case_name<accepted_case>);
// clang-format on

// ---- Start address records: where the panel opens ---------------------------------------------------

struct start_case {
    const char* name;
    std::string text;
    // Empty when the text has no start record. The type is 64 bits wide because a linear start can
    // be as high as FFFFFFFF, which a signed 32-bit number cannot hold.
    std::optional<std::int64_t> start_address;
    // The start address if there is one inside memory, otherwise the address of the first data
    // byte, which is 8200 in these cases.
    int open_address;
    // True only if a start address was given and lies outside memory; a text without a start
    // record gives false.
    bool outside_memory;
};

class IntelHexStart : public ::testing::TestWithParam<start_case> {};

// A start record must not change the bytes or the first address, so those are the same for each
// case. A segment start is two words, the first shifted by four bits: 0800 and 0201 give 8000 +
// 0201 = 8201, and 1000 with 8200 gives 18200. An address outside memory is still reported in
// start_address, though the panel opens at 8200.
TEST_P(IntelHexStart, OpensAtTheStartAddressInsideMemoryOnly)
{
    const start_case& c = GetParam();
    const hex_parse_result result = parse_intel_hex(c.text);
    ASSERT_TRUE(result.image) << result.error;
    EXPECT_EQ(result.image->bytes, program);
    EXPECT_EQ(result.image->first_address, 0x8200);
    EXPECT_EQ(result.image->start_address, c.start_address);
    EXPECT_EQ(result.image->open_address(), c.open_address);
    EXPECT_EQ(result.image->start_outside_memory(), c.outside_memory);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Texts, IntelHexStart,
    ::testing::Values(
        start_case{"NoStartRecordOpensFirstData", good + end, std::nullopt, 0x8200, false},
        // What GNU objcopy writes for a program linked at 8200 (its entry there).
        start_case{"SegmentStartAsObjcopyWritesIt", good + ":040000030000820077\n" + end, 0x8200, 0x8200, false},
        start_case{"SegmentStartInsideTheProgram", good + ":040000030000820176\n" + end, 0x8201, 0x8201, false},
        start_case{"SegmentStartComputedFromCsAndIp", good + ":0400000308000201EE\n" + end, 0x8201, 0x8201, false},
        start_case{"LinearStartBeforeTheData", ":040000050000820273\n" + good + end, 0x8202, 0x8202, false},
        start_case{"LinearStartLowerCase", good + ":04000005000087ff71\n" + end, 0x87FF, 0x87FF, false},
        start_case{"StartAtZeroIgnored", good + ":0400000300000000F9\n" + end, 0x0000, 0x8200, true},
        start_case{"StartAbove87FFIgnored", good + ":04000005000088006F\n" + end, 0x8800, 0x8200, true},
        start_case{"SegmentStartAbove64KIgnored", good + ":040000031000820067\n" + end, 0x18200, 0x8200, true},
        start_case{"LinearStartHighestIgnored", good + ":04000005FFFFFFFFFB\n" + end, 0xFFFFFFFF, 0x8200, true},
        start_case{"SameStartTwiceAccepted", ":040000030000820077\n" + good + ":040000050000820075\n" + end, 0x8200,
                   0x8200, false}),
    case_name<start_case>);
// clang-format on

// ---- Loading: as if typed, through cell -------------------------------------------------------------

struct load_case {
    const char* name;
    const char* panel_mode;
    // The cells depend on the panel mode: "addr" and "mem" change all eight and differ only at
    // 83FD, "reg" changes the first four, and "run" changes none.
    std::vector<std::pair<int, const char*>> buffer; // display buffer cells after loading 8300 last
};

class LoadImage : public ::testing::TestWithParam<load_case> {};

// Builds the expected state by hand from a copy made before loading, then asks for no difference
// at all. This catches missing bytes as well as side effects on registers, flags or other cells.
TEST_P(LoadImage, WritesTheCellsAndEchoesTheLastOneOnly)
{
    const load_case& c = GetParam();
    machine m(board(c.panel_mode));
    machine_state expected = m;

    const hex_parse_result result = load_intel_hex(m, good + ":018300007606\n" + end);
    ASSERT_TRUE(result.image) << result.error;
    EXPECT_EQ(result.image->first_address, 0x8200);

    at(expected, 0x8200) = "3E";
    at(expected, 0x8201) = "05";
    at(expected, 0x8202) = "E7";
    at(expected, 0x8300) = "76";
    // Loading goes on through the cells in text order, so the address of the last byte remains
    // current, not that of the first.
    expected.current_address = "8300";
    // Applied after the program bytes, directly and without an echo, so that the expected state
    // holds nothing but what the table lists.
    for (const auto& [address, code] : c.buffer) at(expected, address) = cell_text::fitted(code);
    EXPECT_EQ(differences(expected, m), "");
}

// After the last write (76 at 8300) the buffer shows what an ordinary access to 8300 leaves there.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Modes, LoadImage,
    ::testing::Values(load_case{"Addr",
                                "addr",
                                {{0x83F8, "7F"}, {0x83F9, "4F"}, {0x83FA, "3F"}, {0x83FB, "3F"},
                                 {0x83FC, "00"}, {0x83FD, "00"}, {0x83FE, "07"}, {0x83FF, "7D"}}},
                      load_case{"Mem",
                                "mem",
                                {{0x83F8, "7F"}, {0x83F9, "4F"}, {0x83FA, "3F"}, {0x83FB, "3F"},
                                 {0x83FC, "00"}, {0x83FD, "80"}, {0x83FE, "07"}, {0x83FF, "7D"}}},
                      load_case{"RegEchoesTheAddressOnly",
                                "reg",
                                {{0x83F8, "7F"}, {0x83F9, "4F"}, {0x83FA, "3F"}, {0x83FB, "3F"}}},
                      load_case{"RunEchoesNothing", "run", {}}),
    case_name<load_case>);
// clang-format on

TEST(LoadImage, BytesIntoTheDisplayBufferKeepTheirValueOverTheEcho)
{
    machine m(board("addr"));
    // One byte aimed at a cell that the echo of this very write also fills. The byte from the
    // image has to win there, while the neighbour 83F8 keeps the code from the echo.
    hex_image image{{{0x83F9, "06"}}, 0x83F9, std::nullopt};
    load_image(m, image);
    EXPECT_EQ(at(m, 0x83F9), "06");
    EXPECT_EQ(at(m, 0x83F8), "7F");
    EXPECT_EQ(m.current_address, "83F9");
}

// ---- cell_byte ----------------------------------------------------------------------------------------

TEST(CellByte, ReadsCellTextsAsTheIndicatorReadsCodes)
{
    // An empty cell counts as 00 and a single digit gets a leading zero. Three characters, a
    // non-hex character or a blank give no value, and the writer ends its record at such a cell.
    EXPECT_EQ(cell_byte("3E"), "3E");
    EXPECT_EQ(cell_byte("5d"), "5D");
    EXPECT_EQ(cell_byte("7"), "07");
    EXPECT_EQ(cell_byte(""), "00");
    EXPECT_EQ(cell_byte("ABC"), std::nullopt);
    EXPECT_EQ(cell_byte("G0"), std::nullopt);
    EXPECT_EQ(cell_byte(" 5"), std::nullopt);
}

// ---- Pasted bytes -------------------------------------------------------------------------------------

struct paste_case {
    const char* name;
    const char* text;
    std::vector<std::string> bytes; // empty: refused
    const char* error;
};

class ParseHexBytes : public ::testing::TestWithParam<paste_case> {};

// Long tokens are shortened in the message to twelve bytes and three dots. With eleven ASCII
// characters before a two-byte UTF-8 character, a cut at twelve would split that character, so the
// message stops at eleven.
TEST_P(ParseHexBytes, ReadsBytesOrNamesTheFirstBadToken)
{
    const paste_case& c = GetParam();
    // The message starts out filled, so the accepted cases also prove that the parser clears it.
    tavelin::user_message error = tavelin::plain("left over");
    const auto bytes = parse_hex_bytes(c.text, error);
    EXPECT_EQ(error, c.error);
    if (c.bytes.empty()) {
        EXPECT_FALSE(bytes);
    } else {
        ASSERT_TRUE(bytes);
        EXPECT_EQ(*bytes, c.bytes);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseHexBytes,
    ::testing::Values(
        paste_case{"SpaceSeparated", "3E 05 E7", {"3E", "05", "E7"}, ""},
        paste_case{"LowerCaseOnLines", "3e\n05", {"3E", "05"}, ""},
        paste_case{"TabsCrLfAndSurroundingBlanks", "  3E\t05\r\nE7 \r\n", {"3E", "05", "E7"}, ""},
        paste_case{"OneDigitGetsLeadingZero", "5 a", {"05", "0A"}, ""},
        paste_case{"NotHex", "3E 3G E7", {}, "line 1, column 4: \"3G\" is not a hex byte (one or two hex digits)"},
        paste_case{"ThreeDigits", "3E\n05 100", {}, "line 2, column 4: \"100\" is not a hex byte (one or two hex digits)"},
        paste_case{"CPrefix", "0x3E", {}, "line 1, column 1: \"0x3E\" is not a hex byte (one or two hex digits)"},
        paste_case{"CommaSeparated", "3E,05", {}, "line 1, column 1: \"3E,05\" is not a hex byte (one or two hex digits)"},
        paste_case{"LongTokenCut", "3E 0123456789ABCDEF", {},
                   "line 1, column 4: \"0123456789AB...\" is not a hex byte (one or two hex digits)"},
        paste_case{"LongTokenCutBeforeUtf8", "0123456789A\xD0\x96\xD0\x96", {},
                   "line 1, column 1: \"0123456789A...\" is not a hex byte (one or two hex digits)"},
        paste_case{"Empty", " \n\t", {}, "no hex bytes in the text"}),
    case_name<paste_case>);
// clang-format on

// ---- Listing for the clipboard ------------------------------------------------------------------------

struct listing_case {
    const char* name;
    byte_list cells; // set directly on a memory of "00"
    int from;
    const char* listing;
};

class HexListing : public ::testing::TestWithParam<listing_case> {};

TEST_P(HexListing, ListsUpToTheReturnToTheMonitor)
{
    const listing_case& c = GetParam();
    machine m(board());
    // The pattern from board() contains E7 itself, for example at 87FC, where it would end the
    // listing from 87FB after two bytes. With 00 everywhere, only the cells of the case matter.
    for (auto& content : m.memory) content = "00";
    for (const auto& [address, content] : c.cells) at(m, address) = cell_text::fitted(content);
    EXPECT_EQ(hex_listing(m, c.from), c.listing);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Programs, HexListing,
    ::testing::Values(
        listing_case{"StopsAtE7", {{0x8200, "3E"}, {0x8201, "05"}, {0x8202, "E7"}, {0x8203, "76"}}, 0x8200,
                     "8200: 3E 05 E7\n"},
        listing_case{"E7OnTheNinthByte", {{0x8208, "E7"}}, 0x8200,
                     "8200: 00 00 00 00 00 00 00 00\n8208: E7\n"},
        listing_case{"StopsAfterSixtyFourBytes", {{0x8240, "E7"}}, 0x8200,
                     "8200: 00 00 00 00 00 00 00 00\n8208: 00 00 00 00 00 00 00 00\n"
                     "8210: 00 00 00 00 00 00 00 00\n8218: 00 00 00 00 00 00 00 00\n"
                     "8220: 00 00 00 00 00 00 00 00\n8228: 00 00 00 00 00 00 00 00\n"
                     "8230: 00 00 00 00 00 00 00 00\n8238: 00 00 00 00 00 00 00 00\n"},
        listing_case{"StopsAt87FF", {{0x87FD, "C3"}}, 0x87FB, "87FB: 00 00 C3 00 00\n"},
        listing_case{"SingleCellAt87FF", {{0x87FF, "E7"}}, 0x87FF, "87FF: E7\n"},
        listing_case{"CellTextsShownAsBytes", {{0x83FC, "5d"}, {0x83FD, ""}, {0x83FE, "XYZ"}, {0x83FF, "e7"}},
                     0x83FC, "83FC: 5D 00 ?? E7\n"},
        listing_case{"BelowMemory", {}, 0x7FFF, ""},
        listing_case{"AboveMemory", {}, 0x8800, ""}),
    case_name<listing_case>);
// clang-format on

} // namespace
} // namespace tavelin

// ---- Copy's listing pasted back -----------------------------------------------------------------------

namespace tavelin {
namespace {

struct pasted_listing {
    const char* name;
    const char* text;
    std::vector<std::pair<int, std::string>> bytes; // empty: refused
    // The complete message, empty for an accepted text. Columns count from the start of the line
    // and include the address, so the token after "8200: 3E " is at column 10.
    const char* error;
};

class ParsePastedListing : public ::testing::TestWithParam<pasted_listing> {};

// Recognising the form and reading the bytes are separate steps: even the refused texts must be
// recognised as listings, so that the user gets a message about the faulty line.
TEST_P(ParsePastedListing, PutsBytesAtTheirAddressesOrNamesTheFault)
{
    const pasted_listing& c = GetParam();
    EXPECT_TRUE(is_hex_listing(c.text)) << "every case is in the listing form";
    user_message error = plain("left over");
    const auto image = parse_hex_listing(c.text, error);
    EXPECT_EQ(error, c.error);
    if (c.bytes.empty()) {
        EXPECT_FALSE(image);
    } else {
        ASSERT_TRUE(image);
        EXPECT_EQ(image->bytes, c.bytes);
        // The address of the first line counts even if a later line lies lower, as with 8300
        // followed by 8100.
        EXPECT_EQ(image->first_address, c.bytes.front().first);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Texts, ParsePastedListing,
    ::testing::Values(
        pasted_listing{"OneLine", "8200: 3E 05 E7\n", {{0x8200, "3E"}, {0x8201, "05"}, {0x8202, "E7"}}, ""},
        pasted_listing{"LinesAtTheirOwnAddresses", "8300: 01 02\n\n8100: 0a\r\n",
                     {{0x8300, "01"}, {0x8301, "02"}, {0x8100, "0A"}}, ""},
        pasted_listing{"LastCellOfMemory", "87FE: 11 22", {{0x87FE, "11"}, {0x87FF, "22"}}, ""},
        pasted_listing{"LineWithoutAddress", "8200: 3E 05\n06 07", {},
                     "line 2: \"06\" is no address such as 8200: (a listing line starts with the address of its first byte)"},
        pasted_listing{"AddressOutsideMemory", "9000: 00", {}, "line 1: the address 9000 is outside memory 8000..87FF"},
        pasted_listing{"NotAByte", "8200: 3E ?? E7", {},
                     "line 1, column 10: \"??\" is not a hex byte (one or two hex digits)"},
        pasted_listing{"NotAByteOnTheSecondLine", "8200: 3E\n8208: 05 XYZ", {},
                     "line 2, column 10: \"XYZ\" is not a hex byte (one or two hex digits)"},
        pasted_listing{"NoBytes", "8200:\n", {}, "line 1: no bytes after the address"},
        pasted_listing{"PastTheEndOfMemory", "87FF: 01 02", {},
                     "line 1: the bytes from 87FF run past the end of memory (87FF)"}),
    [](const ::testing::TestParamInfo<pasted_listing>& info) { return std::string(info.param.name); });
// clang-format on

TEST(PastedListing, CopyIsReadBackCellForCell)
{
    machine m(board());
    // Twenty cells from 8200 hold 00 to 12 and then E7. No earlier value is E7, so the listing
    // ends exactly at the twentieth cell, with lines of eight, eight and four bytes.
    for (int i = 0; i < 20; ++i)
        m.memory[static_cast<std::size_t>(0x200 + i)] = cell_text::fitted(hex_width(i == 19 ? 0xE7 : i, 2));
    const std::string listing = hex_listing(m, 0x8200);
    ASSERT_TRUE(is_hex_listing(listing));
    user_message error;
    const auto image = parse_hex_listing(listing, error);
    ASSERT_TRUE(image) << error;
    // Checked before the loop, which indexes the bytes up to 19.
    ASSERT_EQ(image->bytes.size(), 20u);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(image->bytes[static_cast<std::size_t>(i)],
                  std::pair(0x8200 + i, std::string(m.memory[static_cast<std::size_t>(0x200 + i)])));
}

// Copy of the changed cells: each range from a line of its own, eight bytes a line, E7 no end.
TEST(HexListing, RangesStartLinesOfTheirOwn)
{
    machine m(board());
    for (auto& content : m.memory) content = "00";
    for (const auto& [address, content] : byte_list{{0x8200, "3E"}, {0x8201, "E7"}, {0x8209, "76"}, {0x8300, "5d"}})
        at(m, address) = cell_text::fitted(content);
    // Ten cells from 8200 fill one line and put two bytes on the next. The range at 8300 then
    // starts a new line, although the previous one has room left.
    EXPECT_EQ(hex_listing(m, cell_ranges{{0x8200, 0x8209}, {0x8300, 0x8301}}),
              "8200: 3E E7 00 00 00 00 00 00\n8208: 00 76\n8300: 5D 00\n");
    EXPECT_EQ(hex_listing(m, cell_ranges{}), "");

    user_message error;
    // Two single cells far apart must come back at their own addresses, with the cells between
    // them absent from the image.
    const auto image = parse_hex_listing(hex_listing(m, cell_ranges{{0x8201, 0x8201}, {0x87FF, 0x87FF}}), error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->bytes, (byte_list{{0x8201, "E7"}, {0x87FF, "00"}}));
}

// The form needs four hex digits and a colon at the very start. Plain bytes, an Intel HEX record,
// a missing colon, a three-digit address and a leading letter all fail that, as does an empty
// text.
TEST(PastedListing, OtherFormsAreNoListing)
{
    for (const char* text : {"3E 05 E7", ":038200003E05E751", "", "8200 3E", "820: 3E", "x8200: 3E"})
        EXPECT_FALSE(is_hex_listing(text)) << text;
}

} // namespace
} // namespace tavelin
