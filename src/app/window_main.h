#pragma once

namespace tavelin {

// The board's window: options, the program file given on the command line, and the event loop.
int window_main(int argc, char* argv[]);

} // namespace tavelin
