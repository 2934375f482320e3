#include "processor/analize.h"

namespace tavelin {

void analize1(machine_state&, panel_port&, std::string_view) {}

} // namespace tavelin
