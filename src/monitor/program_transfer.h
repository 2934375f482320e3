#pragma once

// The board's side of programs kept in files and on the clipboard: a loaded program and pasted bytes go
// into memory as the keypad would type them, a save offers ranges of cells, and the cells the user
// changed are remembered for that offer. Plain C++ over machine_state and panel_port; the menus, dialogs
// and files are program_files.

#include <bitset>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "machine/cell_range.h"
#include "machine/intel_hex.h"
#include "machine/machine_state.h"
#include "machine/panel_port.h"
#include "machine/user_message.h"

namespace tavelin {

// A list of ranges, separated by blanks or commas: "8200-820B 8300-8302". Each range is "8200-8202",
// "8200..8202" or one address "8200", either case, blanks allowed around its "-" or "..". Gives the
// ranges in ascending order with overlapping and touching ones joined, or nothing and a message when an
// end is no four-digit address inside memory, a range runs backwards or there is none.
std::optional<cell_ranges> parse_cell_ranges(std::string_view text, user_message& error);

// "8200-8202", or "8300" for one cell; ranges_text joins them with blanks: the texts parse_cell_ranges
// reads back.
std::string range_text(const cell_range& range);
std::string ranges_text(const cell_ranges& ranges);

// Writes a program's bytes through cell in file order, then opens its first address in "addr" mode with
// both entries cleared, as RST does for 8200. With the power on the indicators show it; with the power
// off only the display buffer is prepared, which the next power-on shows. A caller refuses a load while
// a program runs.
void load_program(machine& m, panel_port& port, const hex_image& image);

// Writes bytes from the open cell on as MEM, the two digits and NEXT would: "mem" mode, each byte into
// its cell, the next cell opened after each one, 87FF followed by 8000. Afterwards the cell after the
// last byte is open in "mem" mode and shown. Returns the addresses written, in order. A caller pastes
// only while condition() holds, an open cell inside memory and no more bytes than memory has cells.
std::vector<int> paste_bytes(machine& m, panel_port& port, const std::vector<std::string>& bytes);

// The cells the user changed since the last power-off: by typing into a cell or clearing it on the
// keypad, by a paste, a load or an edit in the inspector; not the display echo, nor a program's writes.
// One record for what Save offers, what Copy lists and what kept memory keeps. Power-off forgets them,
// as it refills memory.
class user_edits {
public:
    // What a keypad press may change, noted before the press runs.
    struct watch {
        bool armed = false; // monitor mode, power on, no program running
        bool power_on = false;
        board_mode mode = board_mode::none;
        address_text address;
        cell_text content;
        int pc = 0;
    };

    watch before_press(const machine_state& m) const;

    // A press typed into or cleared the open cell when it stayed open in the same mode and no
    // instruction ran (the step and run keys move pc): its content changed, or a hex key typed into it
    // in "mem" mode (the entry is under way), even one that left the content as it was.
    void after_press(const watch& before, const machine_state& m);

    void changed(int address);
    void changed(const std::vector<int>& addresses);
    void changed(const hex_image& image);
    void forget() { cells_.reset(); }

    bool any() const { return cells_.any(); }
    bool changed_cell(int address) const { return cells_.test(static_cast<std::size_t>(address - memory_first)); }
    // The changed cells as runs in ascending order.
    cell_ranges ranges() const;
    // Grows with every change noted, so a keeper of the cells sees whether any came since it looked.
    unsigned long generation() const { return generation_; }

private:
    std::bitset<memory_size> cells_;
    unsigned long generation_ = 0;
};

// The cells a save offers: the changed cells, in as many ranges as they make, so that no cell between
// them is written. Without any: from 8200 to the first E7 (the return to the monitor) up to 82FF, or
// 8200..82FF.
cell_ranges default_save_ranges(const machine_state& m, const user_edits& edits);

} // namespace tavelin
