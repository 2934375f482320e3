#pragma once

// The board's stack. stack_pointer names the first free cell and the stack grows downwards; an entry
// keeps its high byte at the lower address: a push writes the low byte at stack_pointer and the high
// byte below it. Addresses are worked out with hex_dec and dec_hex (read_memory_at and write_memory_at
// skip the text inside memory), and nothing limits them to memory;
// the stack pointer itself stays a 16-bit address of four digits, wrapping round at 0000 and FFFF as the
// processor's own register does, so a program that runs its stack off either end cannot leave it a
// shorter text.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "machine/hex_text.h"
#include "machine/machine_state.h"
#include "machine/memory.h"
#include "processor/operands.h"

namespace tavelin::handlers {

inline std::string stack_address(std::int32_t value) { return word_text(value & 0xFFFF); }

// Sets the stack pointer to stack_address(value), in place when it holds four characters already.
inline void set_stack_pointer(machine& m, std::int32_t value)
{
    note_stack_pointer_overwrite(m);
    const std::int32_t address = value & 0xFFFF;
    m.stack_pointer = address >= memory_first && address <= memory_last
                          ? memory_address_text(address) // a stack inside memory, as every push and pop of a run
                          : address_text::digits(static_cast<std::uint32_t>(address));
}

// Stores a text in the stack pointer as LXI SP, INX SP and DCX SP do.
inline void write_stack_pointer(machine& m, address_text text)
{
    note_stack_pointer_overwrite(m);
    m.stack_pointer = text;
}

// The stack pointer of LXI SP, INX SP and DCX SP stays inside memory: above 87FF it becomes 87FF, then
// below 8000 it becomes 8000.
inline void limit_stack_pointer(machine& m)
{
    if (stack_pointer_value(m) > memory_last) write_stack_pointer(m, "87FF");
    if (stack_pointer_value(m) < memory_first) write_stack_pointer(m, "8000");
}

// Pushes one 16-bit entry. low() and high() give the byte texts and are called only when their cell
// is written, so a register they read is read just before its write, as the access order requires.
template <typename Low, typename High>
void push(machine& m, Low&& low, High&& high)
{
    const std::int32_t top = stack_pointer_value(m);
    write_memory_at(m, top, low());
    write_memory_at(m, top - 1, high());
    set_stack_pointer(m, top - 2);
}

// Pops one 16-bit entry: take_high gets the byte above stack_pointer, then take_low the one above it.
template <typename TakeHigh, typename TakeLow>
void pop(machine& m, TakeHigh&& take_high, TakeLow&& take_low)
{
    const std::int32_t top = stack_pointer_value(m);
    take_high(read_memory_at(m, top + 1));
    take_low(read_memory_at(m, top + 2));
    set_stack_pointer(m, top + 2);
}

} // namespace tavelin::handlers
