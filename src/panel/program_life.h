#pragma once

// The program lives as long as its panel. It ends, with status 0, once the panel's close has gone
// ahead (the panel asks the editor's question before anything closes), and whenever no window of it
// is left on the screen. Qt's own quit on the last window is off: it would close the other windows one
// by one, asking the editor's question a second time, and it never counts the editor or the inspector,
// which are the panel's windows.

namespace tavelin {

class main_window;

// Ties the life of the running application to the panel.
void tie_program_to(main_window& panel);

} // namespace tavelin
