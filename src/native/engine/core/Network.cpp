/*
 * Turns the pieces on the board into an integer score and converts the weights to and from file
 * bytes. refresh builds both viewers' accumulators from the biases, update derives the next pair
 * from an earlier one as a move is made, and evaluate reads a pair without changing it. All three
 * fetch their arithmetic through kernels(), which picks one implementation for the process unless
 * the shared portable flag overrides it. An accumulator is only meaningful with the weights it was
 * built from, so refresh has to come before the first update or evaluate.
 */
#include "Network.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "NetworkSimd128.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define CHUHE_X86_KERNELS 1
#endif

namespace chuhe {

namespace {

constexpr char kMagic[8] = {'C', 'H', 'U', 'H', 'E', 'N', 'N', '1'};

// FNV-1a over the file's bytes before the checksum: a damaged or cut file is refused instead of
// evaluating nonsense.
std::uint64_t checksum(std::span<const unsigned char> bytes) {
    // The xor comes before the multiply, which is what makes this the 1a variant; swapping them
    // would reject every existing file. The multiply wraps at 64 bits.
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (const unsigned char byte : bytes) {
        hash ^= byte;
        hash *= 0x100000001b3ull;
    }
    return hash;
}

// Reads fields in sequence and does no bounds check of its own: it relies on fromBytes having
// matched the exact file size first. Each call moves the position on, so calls must follow the
// file's layout.
class Reader {
  public:
    explicit Reader(std::span<const unsigned char> bytes) : bytes_(bytes) {}
    std::uint32_t u32() { return static_cast<std::uint32_t>(little(4)); }
    std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
    std::int16_t i16() { return static_cast<std::int16_t>(static_cast<std::uint16_t>(little(2))); }
    std::uint64_t u64() { return little(8); }

  private:
    // Builds the value lowest byte first, whatever the host's byte order: bytes 2C 01 give 0x2C +
    // (1 << 8) = 300. The 64-bit cast before the shift is needed for shifts of 32 to 56.
    std::uint64_t little(int count) {
        std::uint64_t value = 0;
        for (int i = 0; i < count; ++i)
            value |= std::uint64_t{bytes_[at_ + i]} << (8 * i);
        at_ += static_cast<std::size_t>(count);
        return value;
    }
    std::span<const unsigned char> bytes_;
    std::size_t at_ = sizeof kMagic;
};

// The inverse of Reader::little. Callers cast negative values to the unsigned type of the same
// width first, so a 16-bit -2 is written as FE FF.
void putLittle(std::string& out, std::uint64_t value, int count) {
    for (int i = 0; i < count; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

// --- Kernels ----------------------------------------------------------------------------------
//
// Every kernel computes the same integers: the accumulators wrap at 16 bits and the output sum at
// 32 bits alike in all of them, so the choice of kernel never changes a score.

using Row = const std::int16_t*;

// `in` and `out` may be the same array, as in refresh, because each element is read before it is
// written.
void updatePortable(const std::int16_t* in, std::int16_t* out, Row add, Row sub1, Row sub2) {
    for (int i = 0; i < Network::kHidden; ++i)
        out[i] = static_cast<std::int16_t>(in[i] + add[i] - sub1[i] - sub2[i]);
}

std::int32_t dotPortable(const std::int16_t* accumulator, const std::int16_t* weights) {
    std::uint32_t sum = 0;
    for (int i = 0; i < Network::kHidden; ++i) {
        const int clipped = std::clamp<int>(accumulator[i], 0, Network::kQa);
        // With weights within kMaxOutputWeight the cast loses nothing: 255 * 127 = 32385 fits in
        // 16 bits, while a weight of 129 would give 32895 and wrap to -32641. The cast reproduces
        // the low-half multiply of the vector kernels.
        const auto product = static_cast<std::int16_t>(clipped * weights[i]);
        sum += static_cast<std::uint32_t>(product * clipped);
    }
    return static_cast<std::int32_t>(sum);
}

#ifdef CHUHE_X86_KERNELS
void updateSse2(const std::int16_t* in, std::int16_t* out, Row add, Row sub1, Row sub2) {
    // Eight lanes a step with no tail loop, so kHidden must stay a multiple of 8 (of 16 for the
    // AVX2 kernels). The loads are unaligned since the weight rows carry no alignment promise.
    for (int i = 0; i < Network::kHidden; i += 8) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        v = _mm_add_epi16(v, _mm_loadu_si128(reinterpret_cast<const __m128i*>(add + i)));
        v = _mm_sub_epi16(v, _mm_loadu_si128(reinterpret_cast<const __m128i*>(sub1 + i)));
        v = _mm_sub_epi16(v, _mm_loadu_si128(reinterpret_cast<const __m128i*>(sub2 + i)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), v);
    }
}

std::int32_t dotSse2(const std::int16_t* accumulator, const std::int16_t* weights) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i top = _mm_set1_epi16(Network::kQa);
    __m128i sum = _mm_setzero_si128();
    for (int i = 0; i < Network::kHidden; i += 8) {
        __m128i clipped = _mm_loadu_si128(reinterpret_cast<const __m128i*>(accumulator + i));
        clipped = _mm_min_epi16(_mm_max_epi16(clipped, zero), top);
        const __m128i product =
            _mm_mullo_epi16(clipped, _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights + i)));
        // Multiplying by the clipped value a second time squares the activation. The instruction
        // also adds neighbouring products, at most 2 * 32385 * 255 = 16516350 per 32-bit lane.
        sum = _mm_add_epi32(sum, _mm_madd_epi16(product, clipped));
    }
    // Folds four lanes into one: swapping the halves turns a,b,c,d into a+c and b+d, and swapping
    // neighbours then leaves the total in lane 0.
    sum = _mm_add_epi32(sum, _mm_shuffle_epi32(sum, 0x4e));
    sum = _mm_add_epi32(sum, _mm_shuffle_epi32(sum, 0xb1));
    return _mm_cvtsi128_si32(sum);
}

// The target attribute enables AVX2 for this function alone, so the rest still runs on older
// processors. Call it only once the processor check in fastestKernels has passed.
__attribute__((target("avx2"))) void updateAvx2(const std::int16_t* in, std::int16_t* out, Row add, Row sub1,
                                                Row sub2) {
    for (int i = 0; i < Network::kHidden; i += 16) {
        __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + i));
        v = _mm256_add_epi16(v, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(add + i)));
        v = _mm256_sub_epi16(v, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(sub1 + i)));
        v = _mm256_sub_epi16(v, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(sub2 + i)));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), v);
    }
}

__attribute__((target("avx2"))) std::int32_t dotAvx2(const std::int16_t* accumulator,
                                                     const std::int16_t* weights) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i top = _mm256_set1_epi16(Network::kQa);
    __m256i sum = _mm256_setzero_si256();
    for (int i = 0; i < Network::kHidden; i += 16) {
        __m256i clipped = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(accumulator + i));
        clipped = _mm256_min_epi16(_mm256_max_epi16(clipped, zero), top);
        const __m256i product =
            _mm256_mullo_epi16(clipped, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(weights + i)));
        sum = _mm256_add_epi32(sum, _mm256_madd_epi16(product, clipped));
    }
    // Adds the upper 128 bits to the lower, after which the folding is that of dotSse2.
    __m128i half = _mm_add_epi32(_mm256_castsi256_si128(sum), _mm256_extracti128_si256(sum, 1));
    half = _mm_add_epi32(half, _mm_shuffle_epi32(half, 0x4e));
    half = _mm_add_epi32(half, _mm_shuffle_epi32(half, 0xb1));
    return _mm_cvtsi128_si32(half);
}
#endif

struct Kernels {
    void (*update)(const std::int16_t*, std::int16_t*, Row, Row, Row);
    std::int32_t (*dot)(const std::int16_t*, const std::int16_t*);
    const char* name;
};

constexpr Kernels kPortable{updatePortable, dotPortable, "portable"};

Kernels fastestKernels() {
#ifdef CHUHE_X86_KERNELS
    if (__builtin_cpu_supports("avx2")) return {updateAvx2, dotAvx2, "avx2"};
    return {updateSse2, dotSse2, "sse2"};
#elif defined(CHUHE_WASM_SIMD)
    return {simd128::update, simd128::dot, "simd128"};
#else
    return kPortable;
#endif
}

// Relaxed order is enough: the flag guards no other data, and switching midway is harmless because
// the kernels agree on every result.
std::atomic<bool> portableForced{false};

// The processor is queried once, on the first call, but the flag is read on each call. Both
// possible results live for the whole program, so callers may hold the reference.
const Kernels& kernels() {
    static const Kernels fastest = fastestKernels();
    return portableForced.load(std::memory_order_relaxed) ? kPortable : fastest;
}

// Stands in for an absent row, so the kernels need no separate form for plain moves or for adding
// a single piece.
const std::int16_t kZeroRow[Network::kHidden] = {};

}  // namespace

const char* Network::kernelName() {
    return kernels().name;
}

void Network::forcePortableKernels(bool on) {
    portableForced.store(on, std::memory_order_relaxed);
}

// Checks run from cheap to costly, and the size test must be first since the later reads depend on
// it. On failure the half-filled network is freed and only `error` is left.
std::unique_ptr<Network> Network::fromBytes(std::span<const unsigned char> bytes, std::string& error) {
    if (bytes.size() != Network::kFileBytes) {
        error = "a network file is " + std::to_string(Network::kFileBytes) + " bytes, this one " +
                std::to_string(bytes.size());
        return nullptr;
    }
    if (std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
        error = "not a network file (its first bytes are not CHUHENN1)";
        return nullptr;
    }
    Reader reader(bytes);
    const std::uint64_t expected = checksum(bytes.first(bytes.size() - 8));
    const std::uint32_t features = reader.u32();
    const std::uint32_t hidden = reader.u32();
    const std::uint32_t qa = reader.u32();
    const std::uint32_t qb = reader.u32();
    const std::uint32_t scale = reader.u32();
    if (features != kFeatures || hidden != kHidden || qa != kQa || qb != kQb || scale != kScale) {
        error = "the network's shape or scales are not this engine's";
        return nullptr;
    }
    auto network = std::make_unique<Network>();
    for (auto& row : network->featureWeights)
        for (auto& weight : row)
            weight = reader.i16();
    for (auto& bias : network->hiddenBias)
        bias = reader.i16();
    // The range test upholds the 16-bit bound the dot kernels need. Weights set directly in memory
    // do not pass through it.
    for (auto& weight : network->outputWeights) {
        weight = reader.i16();
        if (weight > kMaxOutputWeight || weight < -kMaxOutputWeight) {
            error = "an output weight is out of range";
            return nullptr;
        }
    }
    network->outputBias = reader.i32();
    // Compared last because the stored checksum follows the weights; a damaged file may therefore
    // be refused earlier with another message.
    if (reader.u64() != expected) {
        error = "the network file is damaged (its checksum does not match)";
        return nullptr;
    }
    return network;
}

std::string Network::toBytes() const {
    std::string out(kMagic, sizeof kMagic);
    out.reserve(Network::kFileBytes);
    for (const int value : {kFeatures, kHidden, kQa, kQb, kScale})
        putLittle(out, static_cast<std::uint32_t>(value), 4);
    for (const auto& row : featureWeights)
        for (const std::int16_t weight : row)
            putLittle(out, static_cast<std::uint16_t>(weight), 2);
    for (const std::int16_t bias : hiddenBias)
        putLittle(out, static_cast<std::uint16_t>(bias), 2);
    for (const std::int16_t weight : outputWeights)
        putLittle(out, static_cast<std::uint16_t>(weight), 2);
    putLittle(out, static_cast<std::uint32_t>(outputBias), 4);
    const auto* data = reinterpret_cast<const unsigned char*>(out.data());
    // The checksum is computed before its own eight bytes are appended, so it covers the same span
    // as in fromBytes.
    putLittle(out, checksum({data, out.size()}), 8);
    return out;
}

void Network::refresh(const Position& position, Accumulator& out) const {
    for (int viewer = kRed; viewer <= kBlack; ++viewer)
        std::copy(std::begin(hiddenBias), std::end(hiddenBias), out.values[viewer]);
    const Kernels& k = kernels();
    for (int side = kRed; side <= kBlack; ++side) {
        const std::uint8_t* list = position.pieceList(side);
        for (int i = 0; i < position.pieceListSize(side); ++i) {
            const int square = list[i];
            const int piece = position.pieceAt(square);
            // Each piece counts for both viewers, under a different feature for each.
            for (int viewer = kRed; viewer <= kBlack; ++viewer)
                k.update(out.values[viewer], out.values[viewer],
                         featureWeights[featureIndex(viewer, piece, square)], kZeroRow, kZeroRow);
        }
    }
}

// A captured piece is removed at `to`, where it stood. For a Red Soldier going from row 3 to row 4
// in column 0, Red's view swaps feature 567 for 576 and Black's swaps 1232 for 1223.
void Network::update(const Accumulator& in, Accumulator& out, int piece, int from, int to,
                     int captured) const {
    const Kernels& k = kernels();
    for (int viewer = kRed; viewer <= kBlack; ++viewer) {
        const std::int16_t* removed =
            captured == kEmpty ? kZeroRow : featureWeights[featureIndex(viewer, captured, to)];
        k.update(in.values[viewer], out.values[viewer], featureWeights[featureIndex(viewer, piece, to)],
                 featureWeights[featureIndex(viewer, piece, from)], removed);
    }
}

int Network::evaluate(const Accumulator& accumulator, int sideToMove) const {
    const Kernels& k = kernels();
    // The first half of the output weights belongs to the side to move, so the same accumulators
    // score differently when the turn changes. Adding as unsigned makes overflow wrap instead of
    // being undefined.
    const auto sum =
        static_cast<std::uint32_t>(k.dot(accumulator.values[sideToMove], outputWeights)) +
        static_cast<std::uint32_t>(k.dot(accumulator.values[sideToMove ^ 1], outputWeights + kHidden));
    // The sum carries kQa twice and kQb once; one division by kQa brings it to the bias's scale. A
    // sum of 4161600 with zero bias gives 16320, then 16320 * 400 / 16320 = 400. The 64-bit type
    // leaves room for the multiplication by kScale.
    const std::int64_t output = static_cast<std::int32_t>(sum) / kQa + std::int64_t{outputBias};
    return static_cast<int>(output * kScale / (std::int64_t{kQa} * kQb));
}

}  // namespace chuhe

extern const char chuheEmbeddedNetwork[];
extern const std::size_t chuheEmbeddedNetworkSize;

namespace chuhe {

// Parsed on the first call and kept, a null result included, so later calls cost little. The
// static keeps ownership; callers must not delete the pointer.
const Network* embeddedNetwork() {
    static const std::unique_ptr<Network> network = [] {
        std::string error;
        const auto* bytes = reinterpret_cast<const unsigned char*>(chuheEmbeddedNetwork);
        return chuheEmbeddedNetworkSize == 0 ? nullptr
                                             : Network::fromBytes({bytes, chuheEmbeddedNetworkSize}, error);
    }();
    return network.get();
}

}  // namespace chuhe
