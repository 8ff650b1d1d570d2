#pragma once

#include <cstdint>

// Two independent SHA-1 block transforms run together on the CPU's SHA
// instructions. One chain of SHA-1 blocks waits on each instruction's result;
// two chains interleaved keep the unit busy, so two blocks cost little more
// than one. Used by the key derivation, whose two output blocks are two such
// chains of 128,000 blocks each.
namespace Sha1Lanes {

// Whether this CPU has the SHA and SSE4.1 instructions transformTwo needs.
bool available();

// Advances each state (h0..h4) by its 64-byte block, as SHA1_Transform does.
// Only when available().
void transformTwo(std::uint32_t stateA[5], const unsigned char blockA[64], std::uint32_t stateB[5],
                  const unsigned char blockB[64]);

} // namespace Sha1Lanes
