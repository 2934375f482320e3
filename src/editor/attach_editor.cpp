/*
 * Hands the panel a function that builds the program editor and ties it to the panel's loading,
 * status line and window arrangement.
 */
#include "editor/attach_editor.h"

#include "panel/board_status_line.h"
#include "panel/main_window.h"
#include "editor/program_editor.h"
#include "panel/program_files.h"
#include "editor/source_view.h"
#include "panel/window_arranger.h"

namespace tavelin {

void attach_editor(main_window& panel)
{
    // Runs when the panel makes its editor, not here.
    panel.set_editor_maker([](main_window& panel) -> editor_window* {
        // A program loaded from the editor leaves the panel in front, at its first address, for RUN.
        auto* editor = new program_editor(panel, [&panel](const hex_image& image, const QString& name) {
            // A load that fails leaves the editor in front, and the false reaches
            // assemble_and_load, which reports it.
            if (!panel.files().load(image, name, true)) return false;
            panel.raise();
            panel.activateWindow();
            return true;
        });
        editor->reopen_last_file();
        editor->add_status_line(new board_status_line(panel));
        panel.windows().manage(*editor, window_places::role::editor);
        panel.windows().offer_in_context_menu(editor->text());
        editor->add_window_action(panel.windows().arrange_action());
        return editor;
    });
}

// The downcast holds because the maker above builds a program_editor; another maker would break
// it.
program_editor& editor_of(main_window& panel) { return static_cast<program_editor&>(*panel.editor()); }

} // namespace tavelin
