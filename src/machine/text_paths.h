#pragma once

// The hot paths of a run read and write bytes in place, with numbers and fixed buffers; each has a
// text path that does the same through the board's texts, as every access outside a run does. A test
// turns the fast paths off here to prove over whole random runs that both give the same machine.
// Nothing else sets it.

namespace tavelin {

inline bool text_paths_only = false;

} // namespace tavelin
