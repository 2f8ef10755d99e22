#pragma once
// Fast searches over UTF-16 text for the scanner's hot loops (eight characters at a time
// where SSE2 is available).
#include <cstdint>
#include <initializer_list>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace xml {

// The first of `a` or `b` in [from, end), or end.
inline const char16_t* FindEither(const char16_t* from, const char16_t* end, char16_t a, char16_t b) {
  const char16_t* p = from;
#if defined(__SSE2__)
  const __m128i wantA = _mm_set1_epi16(static_cast<short>(a));
  const __m128i wantB = _mm_set1_epi16(static_cast<short>(b));
  for (; end - p >= 8; p += 8) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const int hits =
        _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(chunk, wantA), _mm_cmpeq_epi16(chunk, wantB)));
    if (hits != 0) {
      return p + (__builtin_ctz(static_cast<unsigned>(hits)) >> 1);
    }
  }
#endif
  for (; p < end; ++p) {
    if (*p == a || *p == b) {
      return p;
    }
  }
  return end;
}

inline const char16_t* FindChar(const char16_t* from, const char16_t* end, char16_t wanted) {
  return FindEither(from, end, wanted, wanted);
}

// Characters below 64 as a bit set.
//
// FindInSet tests sixteen characters per step, a branch each that the processor predicts
// well (faster here than a vector search: most searches in markup end within a few
// characters); characters from 64 upwards never belong to a set.
constexpr uint64_t CharSet(std::initializer_list<char16_t> chars) {
  uint64_t set = 0;
  for (char16_t c : chars) {
    set |= uint64_t{1} << c;
  }
  return set;
}
constexpr bool InSet(uint64_t set, char16_t c) { return c < 64 && ((set >> c) & 1) != 0; }

// InSet for the scans: characters below 64 are the rare ones, so the code laid out for the
// others runs straight on without a taken branch.
template <uint64_t Set>
inline bool Hit(char16_t c) {
  return __builtin_expect(c < 64, 0) && ((Set >> c) & 1) != 0;
}

// The first character of the set in [from, end), or end.
template <uint64_t Set>
inline const char16_t* FindInSet(const char16_t* from, const char16_t* end) {
  const char16_t* p = from;
  for (; end - p >= 16; p += 16) {
    if (Hit<Set>(p[0])) return p + 0;
    if (Hit<Set>(p[1])) return p + 1;
    if (Hit<Set>(p[2])) return p + 2;
    if (Hit<Set>(p[3])) return p + 3;
    if (Hit<Set>(p[4])) return p + 4;
    if (Hit<Set>(p[5])) return p + 5;
    if (Hit<Set>(p[6])) return p + 6;
    if (Hit<Set>(p[7])) return p + 7;
    if (Hit<Set>(p[8])) return p + 8;
    if (Hit<Set>(p[9])) return p + 9;
    if (Hit<Set>(p[10])) return p + 10;
    if (Hit<Set>(p[11])) return p + 11;
    if (Hit<Set>(p[12])) return p + 12;
    if (Hit<Set>(p[13])) return p + 13;
    if (Hit<Set>(p[14])) return p + 14;
    if (Hit<Set>(p[15])) return p + 15;
  }
  while (p < end && !InSet(Set, *p)) {
    ++p;
  }
  return p;
}

// The first `Wanted` (below 64) in [from, end), or end: the next characters one by one, where
// markup mostly finds it, then a vector search for long runs of text.
template <char16_t Wanted>
inline const char16_t* FindNear(const char16_t* from, const char16_t* end) {
  constexpr uint64_t kWanted = CharSet({Wanted});
  const char16_t* near = end - from > 16 ? from + 16 : end;
  const char16_t* found = FindInSet<kWanted>(from, near);
  return found != near || near == end ? found : FindChar(near, end, Wanted);
}

}  // namespace xml
