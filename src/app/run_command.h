#pragma once

namespace tavelin {

// `tavelin run FILE...`: checks programs on the board's own processor without a window.
int run_command(int argc, char* argv[]);

} // namespace tavelin
