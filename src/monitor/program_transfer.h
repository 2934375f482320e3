#pragma once

// The board's side of programs kept in files and on the clipboard: a loaded program and pasted bytes go
// into memory as the keypad would type them, a save offers a range of cells, and the cells the user
// changed are remembered for that offer. Plain C++ over machine_state and panel_port; the menus, dialogs
// and files are program_files.

#include <bitset>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "machine/intel_hex.h"
#include "machine/machine_state.h"
#include "machine/panel_port.h"
#include "machine/user_message.h"

namespace tavelin {

// Cells first..last of memory, both inside 8000..87FF, first <= last.
struct cell_range {
    int first = memory_first;
    int last = memory_last;

    bool operator==(const cell_range&) const = default;
};

// "8200-8202", "8200..8202", "8200 8202" or one address "8200"; either case, blanks around. Gives nothing
// and a message when an end is no four-digit address inside memory or the range runs backwards.
std::optional<cell_range> parse_cell_range(std::string_view text, user_message& error);

// "8200-8202"; the text parse_cell_range reads back.
std::string range_text(const cell_range& range);

// Writes a program's bytes through cell in file order, then opens its first address in "addr" mode with
// both entries cleared, as RST does for 8200. With the power on the indicators show it; with the power
// off only the display buffer is prepared, which the next power-on shows. A caller refuses a load while
// a program runs.
void load_program(machine_state& m, panel_port& port, const hex_image& image);

// Writes bytes from the open cell on as MEM, the two digits and NEXT would: "mem" mode, each byte into
// its cell, the next cell opened after each one, 87FF followed by 8000. Afterwards the cell after the
// last byte is open in "mem" mode and shown. Returns the addresses written, in order. A caller pastes
// only while condition() holds, an open cell inside memory and no more bytes than memory has cells.
std::vector<int> paste_bytes(machine_state& m, panel_port& port, const std::vector<std::string>& bytes);

// The cells the user changed: by typing into a cell or clearing it on the keypad, by a paste or by a
// load. Power-off forgets them, as it refills memory.
class user_edits {
public:
    // What a keypad press may change, noted before the press runs.
    struct watch {
        bool armed = false; // monitor mode, power on, no program running
        bool power_on = false;
        std::string mode;
        std::string address;
        std::string content;
        int pc = 0;
    };

    watch before_press(const machine_state& m) const;

    // A press typed into or cleared the open cell when it stayed open in the same mode with new content
    // and no instruction ran (the step and run keys move pc).
    void after_press(const watch& before, const machine_state& m);

    void changed(int address);
    void changed(const std::vector<int>& addresses);
    void changed(const hex_image& image);
    void forget()
    {
        lowest_ = highest_ = -1;
        cells_.reset();
    }

    bool any() const { return highest_ >= 0; }
    int lowest() const { return lowest_; }
    int highest() const { return highest_; }
    bool changed_cell(int address) const { return cells_.test(static_cast<std::size_t>(address - memory_first)); }
    // Grows with every change noted, so a keeper of the cells sees whether any came since it looked.
    unsigned long generation() const { return generation_; }

private:
    int lowest_ = -1;
    int highest_ = -1;
    std::bitset<memory_size> cells_;
    unsigned long generation_ = 0;
};

// The cells a save offers. After user changes: from 8200 (or the lowest changed cell below it) to the
// highest changed cell, so a program corrected at its start after it was typed is still saved whole.
// Without any: from 8200 to the first E7 (the return to the monitor) up to 82FF, or 8200..82FF.
cell_range default_save_range(const machine_state& m, const user_edits& edits);

} // namespace tavelin
