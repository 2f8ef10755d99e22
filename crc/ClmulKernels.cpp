// Carry-less-multiply CRC kernels. The frame is cut into 128-bit blocks; several running
// blocks are each carried 128 * lanes bits on with two carry-less products and the next
// data XORed in, then all are carried onto the end of the frame (over its short tail too)
// side by side, and the last block is reduced to the register with a Barrett reduction. Each function carries
// its own target attribute, so the library builds for any x86-64 and runs these only where CrcPath saw the
// instructions.
#include "crc/FoldKernels.h"

#if defined(__x86_64__)

#include <immintrin.h>

#include <array>

#include "crc/BitOrder.h"
#include "crc/CarrylessMath.h"

// The loops over the running blocks must be unrolled for the blocks to stay in registers.
#define VX_UNROLL _Pragma("GCC unroll 8")
#define VX_CLMUL_INLINE [[gnu::always_inline, gnu::target("pclmul,ssse3,sse4.1")]] inline
#define VX_CLMUL_KERNEL [[gnu::target("pclmul,ssse3,sse4.1")]]
#define VX_WIDE_INLINE [[gnu::always_inline, gnu::target("vpclmulqdq,avx2,pclmul,ssse3,sse4.1")]] inline
#define VX_WIDE_KERNEL [[gnu::target("vpclmulqdq,avx2,pclmul,ssse3,sse4.1")]]
#define VX_512_TARGET "avx512f,avx512bw,avx512vl,avx512vbmi,vpclmulqdq,avx2,pclmul,ssse3,sse4.1"
#define VX_512_INLINE [[gnu::always_inline, gnu::target(VX_512_TARGET)]] inline
#define VX_512_KERNEL [[gnu::target(VX_512_TARGET)]]

namespace vx::crc {
namespace {

using namespace carryless;

enum class FeedOrder { kReflected, kMsbFirst };
// How memory becomes the bytes of an MSB-first register: byte by byte, as little-endian
// dwords, or two bytes to one, each giving its high nibble.
enum class Grouping { kBytes, kDwords, kHighNibbles };

// An MSB-first register may be handed back with its bits reversed, as a reflected output wants.
template <unsigned Width, uint32_t Poly, FeedOrder Order, Grouping Group = Grouping::kBytes,
          bool ReversedResult = false>
struct CrcKind {
  static constexpr bool kReflected = Order == FeedOrder::kReflected;
  static constexpr bool kReversedResult = ReversedResult;
  static_assert(!ReversedResult || (Width == 32 && !kReflected));
  static constexpr bool kDwords = Group == Grouping::kDwords;
  static constexpr bool kNibbles = Group == Grouping::kHighNibbles;
  // The memory bytes behind one 16-byte block.
  static constexpr unsigned kBlockBytes = kNibbles ? 32 : 16;
  static constexpr uint32_t kPoly = Poly << (32 - Width);

  static constexpr FoldPair Fold(unsigned distance) {
    return kReflected ? ReflectedFold(kPoly, distance) : MsbFirstFold(kPoly, distance);
  }
  static constexpr FinalReduction kFinal = kReflected ? ReflectedFinal(kPoly) : MsbFirstFinal(kPoly);

  // A reflected w-bit register sits in the low bits of the 32-bit one, an MSB-first one at the top.
  static constexpr uint32_t Widen(uint32_t reg) { return kReflected ? reg : reg << (32 - Width); }
  static constexpr uint32_t Narrow(uint32_t reg) { return kReflected ? reg : reg >> (32 - Width); }

  // The bytes that the last `bytes` bytes of memory make, and the stream bytes they stand for.
  static constexpr unsigned MadeBytes(unsigned bytes) { return kNibbles ? bytes / 2 : bytes; }
  static constexpr unsigned StreamBytes(unsigned bytes) {
    return kDwords ? (bytes + 3) / 4 * 4 : MadeBytes(bytes);
  }
};

template <class Kind, unsigned Distance>
inline constexpr FoldPair kFold = Kind::Fold(Distance);

// The running blocks of a wide loop, earliest first, each carried onto the last.
template <class Kind, unsigned BlockBits, int Count>
constexpr std::array<FoldPair, Count> MergeFolds() {
  std::array<FoldPair, Count> folds{};
  for (int i = 0; i < Count; ++i) folds[i] = Kind::Fold(BlockBits * (Count - i));
  return folds;
}

// The folds that carry a block over `blocks` whole blocks and a tail of `tail` stream bytes
// (up to 16: a short last dword padded), for the blocks that Finish carries side by side.
template <class Kind>
constexpr auto kTailFolds = [] {
  std::array<std::array<FoldPair, 17>, 4> folds{};
  for (unsigned blocks = 0; blocks < 4; ++blocks) {
    for (unsigned tail = 1; tail <= 16; ++tail) folds[blocks][tail] = Kind::Fold(128 * blocks + 8 * tail);
  }
  return folds;
}();

// pshufb indices: 16 bytes taken from offset 16 - s move a block s bytes up, from 16 + s s
// bytes down; 0x80 clears a byte.
constexpr std::array<uint8_t, 48> kShiftWindow = [] {
  std::array<uint8_t, 48> window{};
  for (int i = 0; i < 48; ++i) window[i] = i >= 16 && i < 32 ? static_cast<uint8_t>(i - 16) : 0x80;
  return window;
}();

VX_CLMUL_INLINE __m128i ShiftWindow(unsigned offset) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(kShiftWindow.data() + offset));
}

VX_CLMUL_INLINE __m128i LoadUnaligned(const uint8_t* p) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

VX_CLMUL_INLINE __m128i ReverseBytesMask() {
  return _mm_set_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
}

// The memory block as the register sees it: the first byte's bits highest for MSB-first.
template <class Kind>
VX_CLMUL_INLINE __m128i Arrange(__m128i block) {
  if constexpr (Kind::kReflected) {
    return block;
  } else if constexpr (Kind::kDwords) {
    return _mm_shuffle_epi32(block, 0x1B);
  } else {
    return _mm_shuffle_epi8(block, ReverseBytesMask());
  }
}

// The 16 bytes that the block at `p` makes, in memory order.
template <class Kind>
VX_CLMUL_INLINE __m128i LoadMemory(const uint8_t* p) {
  if constexpr (Kind::kNibbles) {
    const __m128i lowNibbles = _mm_set1_epi8(0x0F);
    // Each pair of high nibbles as 16 * first + second, then the 16 pairs packed to bytes.
    const __m128i weights = _mm_set1_epi16(0x0110);
    const __m128i first = _mm_srli_epi16(LoadUnaligned(p), 4) & lowNibbles;
    const __m128i second = _mm_srli_epi16(LoadUnaligned(p + 16), 4) & lowNibbles;
    return _mm_packus_epi16(_mm_maddubs_epi16(first, weights), _mm_maddubs_epi16(second, weights));
  } else {
    return LoadUnaligned(p);
  }
}

template <class Kind>
VX_CLMUL_INLINE __m128i LoadBlock(const uint8_t* p) {
  return Arrange<Kind>(LoadMemory<Kind>(p));
}

VX_CLMUL_INLINE __m128i Patched(__m128i block, const FramePatch* patch) {
  if (patch == nullptr) return block;
  return (block & LoadUnaligned(patch->keep.data())) | LoadUnaligned(patch->set.data());
}

// The register XORed into the first 32 bits of the frame.
template <class Kind>
VX_CLMUL_INLINE __m128i RegisterBlock(uint32_t reg) {
  const __m128i value = _mm_cvtsi32_si128(static_cast<int>(Kind::Widen(reg)));
  return Kind::kReflected ? value : _mm_slli_si128(value, 12);
}

VX_CLMUL_INLINE __m128i Pair(FoldPair k) {
  return _mm_set_epi64x(static_cast<long long>(k.high), static_cast<long long>(k.low));
}

VX_CLMUL_INLINE __m128i Carry(__m128i block, FoldPair k) {
  const __m128i m = Pair(k);
  return _mm_clmulepi64_si128(block, m, 0x00) ^ _mm_clmulepi64_si128(block, m, 0x11);
}

// Times x^(8 * bytes), dropping what leaves the block; and divided by x^(8 * bytes).
template <class Kind>
VX_CLMUL_INLINE __m128i Raise(__m128i block, unsigned bytes) {
  return _mm_shuffle_epi8(block, ShiftWindow(Kind::kReflected ? 16 + bytes : 16 - bytes));
}

template <class Kind>
VX_CLMUL_INLINE __m128i Lower(__m128i block, unsigned bytes) {
  return _mm_shuffle_epi8(block, ShiftWindow(Kind::kReflected ? 16 - bytes : 16 + bytes));
}

// The bits of the low dword in reverse order: its bytes reversed, then each byte's nibbles
// looked up reversed and swapped.
VX_CLMUL_INLINE __m128i ReverseLowDwordBits(__m128i value) {
  static constexpr std::array<uint8_t, 16> kToHighNibble = [] {
    std::array<uint8_t, 16> table{};
    for (size_t i = 0; i < table.size(); ++i) table[i] = static_cast<uint8_t>(kNibbleReversal[i] << 4);
    return table;
  }();
  const __m128i lowNibbles = _mm_set1_epi8(0x0F);
  const __m128i bytes =
      _mm_shuffle_epi8(value, _mm_setr_epi8(3, 2, 1, 0, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1));
  return _mm_shuffle_epi8(LoadUnaligned(kToHighNibble.data()), bytes & lowNibbles) |
         _mm_shuffle_epi8(LoadUnaligned(kNibbleReversal.data()), _mm_srli_epi16(bytes, 4) & lowNibbles);
}

// The register of a frame that `block` stands for, times x^32 modulo the polynomial.
template <class Kind>
VX_CLMUL_INLINE uint32_t Reduce(__m128i block) {
  constexpr FinalReduction f = Kind::kFinal;
  const __m128i zero = _mm_setzero_si128();
  const __m128i barrett = Pair({f.quotient, f.poly});
  const __m128i byX96 = Pair({f.byX96, 0});
  // The four 32-bit quarters: high halves of each qword in `upper`, low halves in `lower`.
  const __m128i upper = _mm_srli_epi64(block, 32);
  const __m128i lower = _mm_blend_epi16(block, zero, 0xCC);
  if constexpr (Kind::kReflected) {
    // lower holds the x^128 and x^64 quarters, upper the x^96 one and the one that only shifts.
    const __m128i quarters = Pair({f.byX128, f.byX64});
    const __m128i w = _mm_clmulepi64_si128(lower, quarters, 0x00) ^
                      _mm_clmulepi64_si128(lower, quarters, 0x11) ^ _mm_clmulepi64_si128(upper, byX96, 0x00) ^
                      _mm_srli_si128(upper, 8);
    // The low coefficients of w reach only bits 32 and up of the first product.
    const __m128i quotient = _mm_blend_epi16(_mm_clmulepi64_si128(w, barrett, 0x00), zero, 0xFC);
    return static_cast<uint32_t>(_mm_extract_epi32(w ^ _mm_clmulepi64_si128(quotient, barrett, 0x10), 1));
  } else {
    const __m128i quarters = Pair({f.byX64, f.byX128});
    const __m128i w = _mm_clmulepi64_si128(upper, quarters, 0x00) ^
                      _mm_clmulepi64_si128(upper, quarters, 0x11) ^ _mm_clmulepi64_si128(lower, byX96, 0x01) ^
                      _mm_slli_epi64(block, 32);
    const __m128i quotient = _mm_srli_epi64(_mm_clmulepi64_si128(_mm_srli_epi64(w, 32), barrett, 0x00), 32);
    const __m128i reg = w ^ _mm_clmulepi64_si128(quotient, barrett, 0x10);
    return static_cast<uint32_t>(_mm_cvtsi128_si32(Kind::kReversedResult ? ReverseLowDwordBits(reg) : reg));
  }
}

// Folds the bytes from `p` to `end` (less than four blocks) onto `block`, which stands for
// everything before `p`, and reduces. The whole blocks and `block` are carried side by side,
// straight over the tail as well when there is one; the partial last block is read as the 16
// bytes that end the frame, and only its new bytes are kept.
template <class Kind>
VX_CLMUL_INLINE uint32_t Finish(__m128i block, const uint8_t* p, const uint8_t* end) {
  constexpr unsigned kStep = Kind::kBlockBytes;
  const auto blocks = static_cast<int>((end - p) / kStep);
  const auto rest = static_cast<unsigned>(end - p) % kStep;
  if (rest == 0) {
    static constexpr auto kFolds = MergeFolds<Kind, 128, 3>();  // by 3, 2 and 1 blocks
    if (blocks > 0) {
      __m128i sum = Carry(block, kFolds[3 - blocks]) ^ LoadBlock<Kind>(p + kStep * (blocks - 1));
      VX_UNROLL
      for (int j = 0; j + 1 < blocks; ++j)
        sum ^= Carry(LoadBlock<Kind>(p + kStep * j), kFolds[4 - blocks + j]);
      block = sum;
    }
    return Kind::Narrow(Reduce<Kind>(block));
  }
  const unsigned stream = Kind::StreamBytes(rest);
  const __m128i made = LoadMemory<Kind>(end - kStep);
  const __m128i tail = Arrange<Kind>(_mm_shuffle_epi8(made, ShiftWindow(32 - Kind::MadeBytes(rest))));
  const auto& folds = kTailFolds<Kind>;
  __m128i sum = Carry(block, folds[blocks][stream]) ^ Lower<Kind>(tail, 16 - stream);
  VX_UNROLL
  for (int j = 0; j < blocks; ++j)
    sum ^= Carry(LoadBlock<Kind>(p + kStep * j), folds[blocks - 1 - j][stream]);
  return Kind::Narrow(Reduce<Kind>(sum));
}

template <class Kind, int Lanes>
VX_CLMUL_INLINE uint32_t FoldFrame(uint32_t reg, const uint8_t* p, size_t count, const FramePatch* patch) {
  constexpr unsigned kStep = Kind::kBlockBytes;
  const uint8_t* const end = p + count;
  const __m128i first = Arrange<Kind>(Patched(LoadMemory<Kind>(p), patch)) ^ RegisterBlock<Kind>(reg);
  if (count < kStep * Lanes) return Finish<Kind>(first, p + kStep, end);
  __m128i lanes[Lanes];
  lanes[0] = first;
  VX_UNROLL
  for (int i = 1; i < Lanes; ++i) lanes[i] = LoadBlock<Kind>(p + kStep * i);
  for (p += kStep * Lanes; end - p >= kStep * Lanes; p += kStep * Lanes) {
    VX_UNROLL
    for (int i = 0; i < Lanes; ++i)
      lanes[i] = Carry(lanes[i], kFold<Kind, 128 * Lanes>) ^ LoadBlock<Kind>(p + kStep * i);
  }
  static constexpr auto kMerge = MergeFolds<Kind, 128, Lanes - 1>();
  __m128i block = lanes[Lanes - 1];
  VX_UNROLL
  for (int i = 0; i < Lanes - 1; ++i) block ^= Carry(lanes[i], kMerge[i]);
  return Finish<Kind>(block, p, end);
}

template <class Kind>
VX_CLMUL_KERNEL uint32_t ClmulCrc(uint32_t reg, const uint8_t* p, size_t count, const FramePatch* patch) {
  return FoldFrame<Kind, 4>(reg, p, count * (Kind::kBlockBytes / 16), patch);
}

// The same on 256-bit registers: each half of a register is one 128-bit block.

template <class Kind>
VX_WIDE_INLINE __m256i ArrangeWide(__m256i block) {
  if constexpr (Kind::kReflected) {
    return block;
  } else if constexpr (Kind::kDwords) {
    return _mm256_shuffle_epi32(block, 0x1B);
  } else {
    return _mm256_shuffle_epi8(block, _mm256_broadcastsi128_si256(ReverseBytesMask()));
  }
}

template <class Kind>
VX_WIDE_INLINE __m256i LoadWide(const uint8_t* p) {
  return ArrangeWide<Kind>(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)));
}

VX_WIDE_INLINE __m256i CarryWide(__m256i block, FoldPair k) {
  const __m256i m = _mm256_broadcastsi128_si256(Pair(k));
  return _mm256_clmulepi64_epi128(block, m, 0x00) ^ _mm256_clmulepi64_epi128(block, m, 0x11);
}

// Folds whole 256-bit steps from `p` onto `wide`, which stands for everything before `p`, then
// its halves into one block for Finish.
template <class Kind>
VX_WIDE_INLINE uint32_t FinishWide(__m256i wide, const uint8_t* p, const uint8_t* end) {
  for (; end - p >= 32; p += 32) wide = CarryWide(wide, kFold<Kind, 256>) ^ LoadWide<Kind>(p);
  const __m128i block =
      Carry(_mm256_castsi256_si128(wide), kFold<Kind, 128>) ^ _mm256_extracti128_si256(wide, 1);
  return Finish<Kind>(block, p, end);
}

constexpr int kWideVectors = 4;

template <class Kind, int Vectors>
VX_WIDE_KERNEL uint32_t WideClmulCrc(uint32_t reg, const uint8_t* p, size_t count, const FramePatch* patch) {
  static_assert(Kind::kBlockBytes == 16, "256-bit loads take two blocks of 16 memory bytes");
  if (count < 32 * Vectors) return FoldFrame<Kind, 4>(reg, p, count, patch);
  const uint8_t* const end = p + count;
  __m256i vectors[Vectors];
  const __m256i firstTwo = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
  vectors[0] = ArrangeWide<Kind>(
                   _mm256_inserti128_si256(firstTwo, Patched(_mm256_castsi256_si128(firstTwo), patch), 0)) ^
               _mm256_zextsi128_si256(RegisterBlock<Kind>(reg));
  VX_UNROLL
  for (int i = 1; i < Vectors; ++i) vectors[i] = LoadWide<Kind>(p + 32 * i);
  for (p += 32 * Vectors; end - p >= 32 * Vectors; p += 32 * Vectors) {
    VX_UNROLL
    for (int i = 0; i < Vectors; ++i) {
      vectors[i] = CarryWide(vectors[i], kFold<Kind, 256 * Vectors>) ^ LoadWide<Kind>(p + 32 * i);
    }
  }
  static constexpr auto kMerge = MergeFolds<Kind, 256, Vectors - 1>();
  __m256i wide = vectors[Vectors - 1];
  VX_UNROLL
  for (int i = 0; i < Vectors - 1; ++i) wide ^= CarryWide(vectors[i], kMerge[i]);
  return FinishWide<Kind>(wide, p, end);
}

// The same on 512-bit registers: each quarter of a register is one 128-bit block.

// GCC 12's AVX-512 intrinsics fill their unused merge source with a self-initialized value,
// which -Wmaybe-uninitialized reports where they are inlined.
#if !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

template <class Kind>
VX_512_INLINE __m512i Arrange512(__m512i block) {
  if constexpr (Kind::kReflected) {
    return block;
  } else if constexpr (Kind::kDwords) {
    return _mm512_shuffle_epi32(block, static_cast<_MM_PERM_ENUM>(0x1B));
  } else {
    return _mm512_shuffle_epi8(block, _mm512_broadcast_i32x4(ReverseBytesMask()));
  }
}

// In each 16-bit word the first byte's high nibble kept in place and the second's moved
// below it: (word & 0x00F0) | (word >> 12), the ternary truth table of (A & C) | B.
VX_512_INLINE __m512i PairHighNibbles(__m512i words) {
  return _mm512_ternarylogic_epi32(words, _mm512_srli_epi16(words, 12), _mm512_set1_epi16(0x00F0), 0xEC);
}

// The 64 bytes that 128 memory bytes make, picked by `order` from the low bytes of the paired
// words (byte 2i of the two registers is the i-th made byte).
VX_512_INLINE __m512i PackHighNibbles(__m512i first, __m512i second, const std::array<uint8_t, 64>& order) {
  return _mm512_permutex2var_epi8(PairHighNibbles(first), _mm512_loadu_si512(order.data()),
                                  PairHighNibbles(second));
}

constexpr std::array<uint8_t, 64> kMadeInOrder = [] {
  std::array<uint8_t, 64> index{};
  for (unsigned i = 0; i < index.size(); ++i) index[i] = static_cast<uint8_t>(2 * i);
  return index;
}();

// The same with the bytes of each block reversed, as an MSB-first register wants them.
constexpr std::array<uint8_t, 64> kMadeArranged = [] {
  std::array<uint8_t, 64> index{};
  for (unsigned i = 0; i < index.size(); ++i)
    index[i] = static_cast<uint8_t>(2 * (i / 16 * 16 + 15 - i % 16));
  return index;
}();

VX_512_INLINE __m512i LoadNibbles512(const uint8_t* p) {
  return PackHighNibbles(_mm512_loadu_si512(p), _mm512_loadu_si512(p + 64), kMadeArranged);
}

template <class Kind>
VX_512_INLINE __m512i Load512(const uint8_t* p) {
  if constexpr (Kind::kNibbles) {
    return LoadNibbles512(p);
  } else {
    return Arrange512<Kind>(_mm512_loadu_si512(p));
  }
}

VX_512_INLINE __m512i Carry512(__m512i block, FoldPair k) {
  const __m512i m = _mm512_broadcast_i32x4(Pair(k));
  return _mm512_clmulepi64_epi128(block, m, 0x00) ^ _mm512_clmulepi64_epi128(block, m, 0x11);
}

using LaneFolds = std::array<FoldPair, 4>;

// Each block of a register carried by its own pair of multipliers: the carry-less products
// cost the same on one block as on four.
VX_512_INLINE __m512i CarryLanes(__m512i wide, const LaneFolds& folds) {
  const __m512i m = _mm512_loadu_si512(folds.data());
  return _mm512_clmulepi64_epi128(wide, m, 0x00) ^ _mm512_clmulepi64_epi128(wide, m, 0x11);
}

VX_512_INLINE __m128i XorLanes(__m512i wide) {
  const __m256i half = _mm512_castsi512_si256(wide) ^ _mm512_extracti64x4_epi64(wide, 1);
  return _mm256_castsi256_si128(half) ^ _mm256_extracti128_si256(half, 1);
}

// The first three blocks carried onto the last, which stays where it is.
template <class Kind>
constexpr LaneFolds kOntoLastLane{Kind::Fold(384), Kind::Fold(256), Kind::Fold(128), FoldPair{0, 0}};

template <class Kind>
VX_512_INLINE __m512i OntoLastLane(__m512i wide) {
  return CarryLanes(wide, kOntoLastLane<Kind>) ^ _mm512_maskz_mov_epi64(0xC0, wide);
}

// The blocks of a register followed by a tail of `stream` bytes (1 to 64), each carried over
// the blocks after it and the tail.
template <class Kind>
constexpr auto kOverTail = [] {
  std::array<LaneFolds, 65> folds{};
  for (unsigned stream = 1; stream < folds.size(); ++stream) {
    for (unsigned lane = 0; lane < 4; ++lane) folds[stream][lane] = Kind::Fold(128 * (3 - lane) + 8 * stream);
  }
  return folds;
}();

// The `bytes` memory bytes before `end` (1 to 64) in a register, placed so that the
// `stream` - `bytes` zero bytes that pad them follow up to its end; zeros lead, which add
// nothing to a CRC. A masked load: the bytes outside are neither read nor able to fault.
VX_512_INLINE __m512i LoadEnding(const uint8_t* end, unsigned bytes, unsigned stream) {
  const __mmask64 taken = (bytes == 64 ? ~uint64_t{0} : (uint64_t{1} << bytes) - 1) << (64 - stream);
  const auto base = reinterpret_cast<uintptr_t>(end) - bytes - (64 - stream);
  return _mm512_maskz_loadu_epi8(taken, reinterpret_cast<const void*>(base));
}

// The bytes that the `bytes` memory bytes before `end` make (1 to 64 of them, from up to 128
// memory bytes of nibbles), in memory order at the end of a register, as LoadEnding places them.
template <class Kind>
VX_512_INLINE __m512i MadeEnding(const uint8_t* end, unsigned bytes) {
  if constexpr (Kind::kNibbles) {
    const uint64_t all = ~uint64_t{0};
    const __mmask64 second = bytes >= 64 ? all : all << (64 - bytes);
    const __mmask64 first = bytes > 64 ? all << (128 - bytes) : 0;
    const auto base = reinterpret_cast<uintptr_t>(end) - 128;
    return PackHighNibbles(_mm512_maskz_loadu_epi8(first, reinterpret_cast<const void*>(base)),
                           _mm512_maskz_loadu_epi8(second, reinterpret_cast<const void*>(base + 64)),
                           kMadeInOrder);
  } else {
    return LoadEnding(end, bytes, Kind::StreamBytes(bytes));
  }
}

// The register as the bytes XORed into the first four memory bytes of a frame.
template <class Kind>
VX_512_INLINE __m512i MemoryRegister(uint32_t reg) {
  const uint32_t wide = Kind::Widen(reg);
  const uint32_t bytes = Kind::kReflected || Kind::kDwords ? wide : __builtin_bswap32(wide);
  return _mm512_zextsi128_si512(_mm_cvtsi32_si128(static_cast<int>(bytes)));
}

// 0, 1, ..., 63: byte permutation indices that leave a register as it is.
constexpr std::array<uint8_t, 64> kIota64 = [] {
  std::array<uint8_t, 64> iota{};
  for (unsigned i = 0; i < iota.size(); ++i) iota[i] = static_cast<uint8_t>(i);
  return iota;
}();

// A frame that makes 16 to 63 bytes, read as one register that it ends. Its first bytes, where
// the register is XORed in and the patch applies, sit `stream` bytes before that end; one byte
// permutation moves the register and the patch there.
template <class Kind>
VX_512_INLINE uint32_t ShortFrame512(uint32_t reg, const uint8_t* p, size_t count, const FramePatch* patch) {
  const auto bytes = static_cast<unsigned>(count * (Kind::kBlockBytes / 16));
  const unsigned stream = Kind::StreamBytes(bytes);
  const __m512i toStart =
      _mm512_add_epi8(_mm512_loadu_si512(kIota64.data()), _mm512_set1_epi8(static_cast<char>(stream)));
  __m512i frame = MadeEnding<Kind>(p + bytes, bytes);
  if (patch != nullptr) {
    // Only the patch's bytes are replaced: an all-ones fill around `keep` would be made from
    // a register's old value, which ties this call to the one before.
    const __m512i keep = _mm512_zextsi128_si512(LoadUnaligned(patch->keep.data()));
    const __m512i set = _mm512_zextsi128_si512(LoadUnaligned(patch->set.data()));
    // (frame & keep) | set: the ternary truth table of (A & B) | C.
    const __m512i patched = _mm512_ternarylogic_epi64(frame, _mm512_permutexvar_epi8(toStart, keep),
                                                      _mm512_permutexvar_epi8(toStart, set), 0xEA);
    constexpr uint64_t kPatchBytes = (uint64_t{1} << FramePatch::kBytes) - 1;
    frame = _mm512_mask_mov_epi8(frame, kPatchBytes << (64 - stream), patched);
  }
  frame ^= _mm512_permutexvar_epi8(toStart, MemoryRegister<Kind>(reg));
  return Kind::Narrow(Reduce<Kind>(XorLanes(OntoLastLane<Kind>(Arrange512<Kind>(frame)))));
}

// Carries `wide`, which stands for everything before `p`, over the rest of the frame (less than
// one register's worth) and reduces: the rest is read as one register ending with the frame.
template <class Kind>
VX_512_INLINE uint32_t Finish512(__m512i wide, const uint8_t* p, const uint8_t* end) {
  const auto rest = static_cast<unsigned>(end - p);
  __m512i sum;
  if (rest == 0) {
    sum = OntoLastLane<Kind>(wide);
  } else {
    sum = CarryLanes(wide, kOverTail<Kind>[Kind::StreamBytes(rest)]) ^
          OntoLastLane<Kind>(Arrange512<Kind>(MadeEnding<Kind>(end, rest)));
  }
  return Kind::Narrow(Reduce<Kind>(XorLanes(sum)));
}

// The first register of a frame: its first block patched where there is a patch.
template <class Kind>
VX_512_INLINE __m512i LoadFirst512(const uint8_t* p, const FramePatch* patch) {
  if constexpr (Kind::kNibbles) {
    return Load512<Kind>(p);
  } else {
    const __m512i firstFour = _mm512_loadu_si512(p);
    return Arrange512<Kind>(
        _mm512_inserti32x4(firstFour, Patched(_mm512_castsi512_si128(firstFour), patch), 0));
  }
}

template <class Kind, int Vectors>
VX_512_KERNEL uint32_t Wide512ClmulCrc(uint32_t reg, const uint8_t* p, size_t count,
                                       const FramePatch* patch) {
  constexpr unsigned kStep = 4 * Kind::kBlockBytes;  // memory bytes behind one register
  const size_t memoryBytes = count * (Kind::kBlockBytes / 16);
  // The nibbles are packed before a patch could apply; the 128-bit kernel patches them.
  if (Kind::kNibbles && patch != nullptr) return ClmulCrc<Kind>(reg, p, count, patch);
  if (memoryBytes < kStep) return ShortFrame512<Kind>(reg, p, count, patch);
  const uint8_t* const end = p + memoryBytes;
  __m512i wide = LoadFirst512<Kind>(p, patch) ^ _mm512_zextsi128_si512(RegisterBlock<Kind>(reg));
  if (end - p >= kStep * Vectors) {
    __m512i vectors[Vectors];
    vectors[0] = wide;
    VX_UNROLL
    for (int i = 1; i < Vectors; ++i) vectors[i] = Load512<Kind>(p + kStep * i);
    for (p += kStep * Vectors; end - p >= kStep * Vectors; p += kStep * Vectors) {
      VX_UNROLL
      for (int i = 0; i < Vectors; ++i) {
        vectors[i] = Carry512(vectors[i], kFold<Kind, 512 * Vectors>) ^ Load512<Kind>(p + kStep * i);
      }
    }
    static constexpr auto kMerge = MergeFolds<Kind, 512, Vectors - 1>();
    wide = vectors[Vectors - 1];
    VX_UNROLL
    for (int i = 0; i < Vectors - 1; ++i) wide ^= Carry512(vectors[i], kMerge[i]);
  } else {
    p += kStep;
  }
  for (; end - p >= kStep; p += kStep) wide = Carry512(wide, kFold<Kind, 512>) ^ Load512<Kind>(p);
  return Finish512<Kind>(wide, p, end);
}
#if !defined(__clang__)
#pragma GCC diagnostic pop
#endif

using Crc32Reflected = CrcKind<32, 0x04C11DB7, FeedOrder::kReflected>;
using Crc16Reflected = CrcKind<16, 0x100B, FeedOrder::kReflected>;
using Crc32WiMedia = CrcKind<32, 0x04C11DB7, FeedOrder::kMsbFirst, Grouping::kBytes, true>;
using Crc32Dwords = CrcKind<32, 0x04C11DB7, FeedOrder::kMsbFirst, Grouping::kDwords>;
using Crc16MsbFirst = CrcKind<16, 0x1021, FeedOrder::kMsbFirst>;
using Crc24FlexRay = CrcKind<24, 0x5D6DCB, FeedOrder::kMsbFirst>;
using Crc15Can = CrcKind<15, 0x4599, FeedOrder::kMsbFirst>;
using Crc11FlexRayNibbles = CrcKind<11, 0x385, FeedOrder::kMsbFirst, Grouping::kHighNibbles>;

constexpr FoldKernelSet kClmulKernels{
    &ClmulCrc<Crc32Reflected>, &ClmulCrc<Crc16Reflected>,      &ClmulCrc<Crc32WiMedia>,
    &ClmulCrc<Crc32Dwords>,    &ClmulCrc<Crc16MsbFirst>,       &ClmulCrc<Crc24FlexRay>,
    &ClmulCrc<Crc15Can>,       &ClmulCrc<Crc11FlexRayNibbles>,
};

constexpr FoldKernelSet kWideClmulKernels{
    &WideClmulCrc<Crc32Reflected, kWideVectors>,
    &WideClmulCrc<Crc16Reflected, kWideVectors>,
    &WideClmulCrc<Crc32WiMedia, kWideVectors>,
    &WideClmulCrc<Crc32Dwords, kWideVectors>,
    &WideClmulCrc<Crc16MsbFirst, kWideVectors>,
    &WideClmulCrc<Crc24FlexRay, kWideVectors>,
    &WideClmulCrc<Crc15Can, kWideVectors>,
    // Two bytes to one: the 128-bit kernel already runs at twice the memory speed it folds.
    &ClmulCrc<Crc11FlexRayNibbles>,
};

constexpr int k512Vectors = 4;

constexpr FoldKernelSet kWide512ClmulKernels{
    &Wide512ClmulCrc<Crc32Reflected, k512Vectors>, &Wide512ClmulCrc<Crc16Reflected, k512Vectors>,
    &Wide512ClmulCrc<Crc32WiMedia, k512Vectors>,   &Wide512ClmulCrc<Crc32Dwords, k512Vectors>,
    &Wide512ClmulCrc<Crc16MsbFirst, k512Vectors>,  &Wide512ClmulCrc<Crc24FlexRay, k512Vectors>,
    &Wide512ClmulCrc<Crc15Can, k512Vectors>,       &Wide512ClmulCrc<Crc11FlexRayNibbles, k512Vectors>,
};

}  // namespace

const FoldKernelSet* ClmulKernels() { return &kClmulKernels; }
const FoldKernelSet* WideClmulKernels() { return &kWideClmulKernels; }
const FoldKernelSet* Wide512ClmulKernels() { return &kWide512ClmulKernels; }

}  // namespace vx::crc

#else

namespace vx::crc {

const FoldKernelSet* ClmulKernels() { return nullptr; }
const FoldKernelSet* WideClmulKernels() { return nullptr; }
const FoldKernelSet* Wide512ClmulKernels() { return nullptr; }

}  // namespace vx::crc

#endif
