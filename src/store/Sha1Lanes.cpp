#include "store/Sha1Lanes.h"

#include <cpuid.h>
#include <immintrin.h>

#include <cstddef>
#include <utility>

namespace Sha1Lanes {

bool available()
{
    static const bool has = [] {
        unsigned a = 0, b = 0, c = 0, d = 0;
        if (!__get_cpuid(1, &a, &b, &c, &d) || !(c & bit_SSE4_1) || !(c & bit_SSSE3))
            return false;
        if (!__get_cpuid_count(7, 0, &a, &b, &c, &d))
            return false;
        return (b & bit_SHA) != 0;
    }();
    return has;
}

namespace {

#define SHA_TARGET __attribute__((target("sha,sse4.1,ssse3"), always_inline)) inline

// One lane's registers: the state being worked on (ABCD, E0/E1) and the
// message schedule's last 16 words (four registers of four).
struct Lane {
    __m128i abcd, abcdSave, e0, e0Save, e1;
    __m128i msg[4];
};

SHA_TARGET void start(Lane& l, const std::uint32_t state[5], const unsigned char* block)
{
    const __m128i bigEndian = _mm_set_epi64x(0x0001020304050607LL, 0x08090a0b0c0d0e0fLL);
    l.abcd = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(state)), 0x1B);
    l.e0 = _mm_set_epi32(int(state[4]), 0, 0, 0);
    l.e1 = _mm_setzero_si128();
    l.abcdSave = l.abcd;
    l.e0Save = l.e0;
    for (std::size_t i = 0; i < 4; ++i)
        l.msg[i] = _mm_shuffle_epi8(
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * i)), bigEndian);
}

// Rounds 4G to 4G+3, with the schedule worked three groups ahead.
template <int G> SHA_TARGET void group(Lane& l)
{
    constexpr int m = G % 4;
    __m128i& in = G % 2 == 0 ? l.e0 : l.e1;
    __m128i& other = G % 2 == 0 ? l.e1 : l.e0;
    if constexpr (G == 0)
        in = _mm_add_epi32(in, l.msg[0]);
    else
        in = _mm_sha1nexte_epu32(in, l.msg[m]);
    other = l.abcd;
    if constexpr (G >= 3 && G <= 18)
        l.msg[(G + 1) % 4] = _mm_sha1msg2_epu32(l.msg[(G + 1) % 4], l.msg[m]);
    l.abcd = _mm_sha1rnds4_epu32(l.abcd, in, G / 5);
    if constexpr (G >= 1 && G <= 16)
        l.msg[(G + 3) % 4] = _mm_sha1msg1_epu32(l.msg[(G + 3) % 4], l.msg[m]);
    if constexpr (G >= 2 && G <= 17)
        l.msg[(G + 2) % 4] = _mm_xor_si128(l.msg[(G + 2) % 4], l.msg[m]);
}

SHA_TARGET void finish(Lane& l, std::uint32_t state[5])
{
    // After group 19 the last E is in e0 (group 19 put ABCD there).
    l.e0 = _mm_sha1nexte_epu32(l.e0, l.e0Save);
    l.abcd = _mm_add_epi32(l.abcd, l.abcdSave);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(state), _mm_shuffle_epi32(l.abcd, 0x1B));
    state[4] = std::uint32_t(_mm_extract_epi32(l.e0, 3));
}

template <int... G> SHA_TARGET void allGroups(Lane& a, Lane& b, std::integer_sequence<int, G...>)
{
    // Each group of one lane next to the same group of the other: the two
    // chains are independent, and the processor overlaps them.
    ((group<G>(a), group<G>(b)), ...);
}

} // namespace

__attribute__((target("sha,sse4.1,ssse3"))) void transformTwo(std::uint32_t stateA[5],
                                                              const unsigned char blockA[64],
                                                              std::uint32_t stateB[5],
                                                              const unsigned char blockB[64])
{
    Lane a;
    Lane b;
    start(a, stateA, blockA);
    start(b, stateB, blockB);
    allGroups(a, b, std::make_integer_sequence<int, 20>());
    finish(a, stateA);
    finish(b, stateB);
}

} // namespace Sha1Lanes
