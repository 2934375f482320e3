#include "processor/analize.h"
#include "machine/registers.h"

namespace tavelin {

void analize2(machine_state& m, panel_port&, std::string_view command)
{
    if (command == "E7") mode(m, "addr");
}

} // namespace tavelin
