/*
 * Turns the difference tag of a decoded instruction into a translated note. One switch picks the
 * text by the tag; two of the tags also fill in data the instruction carries, its operand or its
 * name. The translation is looked up on each call, so a note follows the translator installed at
 * that moment.
 */
#include "panel/inspector/board_notes.h"

#include <QCoreApplication>

namespace tavelin::inspector {

namespace {

// The mask wraps the address at 16 bits: after an operand of FFFF, operand + 1 is 10000 and is
// shown as 0000.
QString address_text(std::int32_t value)
{
    return QString::fromStdString(intel_hex(value & 0xFFFF, 4));
}

} // namespace

QString translated_note(const disassembly& instruction)
{
    switch (instruction.note) {
    case board_difference::none: return {};
    case board_difference::store_hl_direct:
        // A negative operand means there is no address to name, so the text speaks of it in
        // general.
        if (instruction.operand < 0) return QCoreApplication::translate("inspector_notes", "stores L and H at the address after it");
        // An operand of 8300 hex names 8300 for L and 8301 for H.
        return QCoreApplication::translate("inspector_notes", "stores L at %1, H at %2").arg(address_text(instruction.operand), address_text(instruction.operand + 1));
    case board_difference::exchange_hl_sp: return QCoreApplication::translate("inspector_notes", "swaps H,L with SP itself, no memory");
    case board_difference::copy_hl_into_de: return QCoreApplication::translate("inspector_notes", "copies H,L into D,E; H,L kept");
    case board_difference::return_to_monitor: return QCoreApplication::translate("inspector_notes", "return to the monitor: the run ends here");
    case board_difference::decimal_digits: return QCoreApplication::translate("inspector_notes", "A := decimal digits of A, CY = hundreds");
    case board_difference::parity_odd: return QCoreApplication::translate("inspector_notes", "taken when A is odd");
    case board_difference::parity_even: return QCoreApplication::translate("inspector_notes", "taken when A is even");
    case board_difference::sign_from_compare: return QCoreApplication::translate("inspector_notes", "S is set only by a compare or POP PSW");
    case board_difference::passed_over:
        if (instruction.intel_name.empty()) return QCoreApplication::translate("inspector_notes", "no instruction: passed over in no time");
        // The name is passed as pointer and length, so it need not end in a null character.
        return QCoreApplication::translate("inspector_notes", "%1 has no handler here: passed over in no time")
            .arg(QLatin1StringView(instruction.intel_name.data(), static_cast<qsizetype>(instruction.intel_name.size())));
    case board_difference::not_a_byte: return QCoreApplication::translate("inspector_notes", "not a byte: passed over");
    }
    return {};
}

} // namespace tavelin::inspector
