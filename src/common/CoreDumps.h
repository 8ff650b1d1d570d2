#pragma once

// The database password lives in the process's memory for the whole run; a
// core dump would write it to disk. Both programs call this first thing.
namespace CoreDumps {

// Sets the core file size limit to 0 and marks the process non-dumpable
// (which also keeps other processes of the same user from attaching to it).
// Returns false if either call was refused.
bool disable();

} // namespace CoreDumps
