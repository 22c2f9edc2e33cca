#pragma once

// What the fuzz targets share: a broken invariant is a finding, reported and ended like a
// crash so that libFuzzer keeps the input.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace fuzz
{
/** Checks named in EMBER_FUZZ_SKIP (comma separated) are not made: for exploring past a
    finding that is known and being fixed elsewhere. Never set by scripts/fuzz or scripts/test. */
inline bool isSkipped (const char* check)
{
    const char* skip = std::getenv ("EMBER_FUZZ_SKIP");
    return skip != nullptr && std::strstr (skip, check) != nullptr;
}

[[noreturn]] inline void fail (const std::string& what)
{
    std::fprintf (stderr, "\n==== Invariant broken: %s\n", what.c_str());
    std::fflush (stderr);
    std::abort();
}

inline void check (bool holds, const std::string& what)
{
    if (! holds)
        fail (what);
}
} // namespace fuzz
