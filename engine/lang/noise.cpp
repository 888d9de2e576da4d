#include "engine/lang/noise.hpp"

#include <cmath>
#include <cstdint>

namespace sys {

namespace {

// The classic reference permutation of 0..255.
constexpr unsigned char kPermutation[256] = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,  69,  142,
    8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,  94,  252, 219, 203,
    117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136, 171, 168, 68,  175, 74,  165,
    71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,
    55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,
    18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250,
    124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189,
    28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,
    129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,
    242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114,
    67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

constexpr std::int64_t kOne = 1 << 16;  // 1.0 in the fixed-point form

// The lattice cell (0..255) and the fraction in the fixed-point form (0..kOne - 1). Both steps
// are exact in floating point: floor, the remainder and the scaling by a power of two.
void Split(float v, int& cell, std::int64_t& fraction) {
    float whole = std::floor(v);
    float cellValue = std::fmod(whole, 256.0f);
    if (cellValue < 0.0f) cellValue += 256.0f;
    cell = static_cast<int>(cellValue) & 255;
    fraction = static_cast<std::int64_t>((v - whole) * 65536.0f);
    if (fraction >= kOne) fraction = kOne - 1;  // a fraction just under 1 that rounded up
}

// 6t^5 - 15t^4 + 10t^3 in the fixed-point form.
std::int64_t Fade(std::int64_t t) {
    std::int64_t inner = ((t * (t * 6 - 15 * kOne)) >> 16) + 10 * kOne;
    std::int64_t cube = (((t * t) >> 16) * t) >> 16;
    return (cube * inner) >> 16;
}

std::int64_t Lerp(std::int64_t a, std::int64_t b, std::int64_t t) { return a + (((b - a) * t) >> 16); }

// The dot product of one of eight gradients with the offset (x, y) from its lattice point.
std::int64_t Gradient(int hash, std::int64_t x, std::int64_t y) {
    switch (hash & 7) {
        case 0: return x + y;
        case 1: return -x + y;
        case 2: return x - y;
        case 3: return -x - y;
        case 4: return x;
        case 5: return -x;
        case 6: return y;
        default: return -y;
    }
}

int Hash(int x, int y) { return kPermutation[(kPermutation[x & 255] + y) & 255]; }

}  // namespace

float PerlinNoise(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
    int cx = 0, cy = 0;
    std::int64_t fx = 0, fy = 0;
    Split(x, cx, fx);
    Split(y, cy, fy);
    std::int64_t u = Fade(fx), v = Fade(fy);
    std::int64_t bottom = Lerp(Gradient(Hash(cx, cy), fx, fy), Gradient(Hash(cx + 1, cy), fx - kOne, fy), u);
    std::int64_t top =
        Lerp(Gradient(Hash(cx, cy + 1), fx, fy - kOne), Gradient(Hash(cx + 1, cy + 1), fx - kOne, fy - kOne), u);
    std::int64_t n = Lerp(bottom, top, v);  // about -1..1
    // (n + 1) / 2: an integer of at most 18 bits divided by a power of two, exact in a float.
    return static_cast<float>(n + kOne) / static_cast<float>(2 * kOne);
}

}  // namespace sys
