#pragma once

// The program editor beside the panel: the panel makes it on first use (Ctrl+E) with the file of the
// program's last start; its loads go through the panel's Open, its status line shows the board, and
// it takes its place among the panel's windows.

namespace tavelin {

class main_window;
class program_editor;

// Gives the panel its program editor.
void attach_editor(main_window& panel);
// The panel's program editor, made now if it was not yet (attach_editor first).
program_editor& editor_of(main_window& panel);

} // namespace tavelin
