#include "platform/math/Mathf.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <utility>

// The noise must come out bit for bit the same everywhere: no fused multiply-adds.
#if defined(__clang__)
#pragma STDC FP_CONTRACT OFF
#endif

namespace {

// A whole-valued double to int, saturating instead of undefined behaviour.
int SaturatedInt(double whole) {
    if (std::isnan(whole)) return 0;
    if (whole >= 2147483648.0) return INT_MAX;
    if (whole <= -2147483648.0) return INT_MIN;
    return static_cast<int>(whole);
}

// The noise's permutation of 0..255, shuffled once at compile time (Fisher-Yates driven by
// a fixed xorshift32 sequence) and doubled so that lookups need no wrapping.
constexpr std::array<std::uint8_t, 512> MakePermutation() {
    std::array<std::uint8_t, 256> base{};
    for (int i = 0; i < 256; ++i) base[i] = static_cast<std::uint8_t>(i);
    std::uint32_t s = 0x2545F491u;
    for (int i = 255; i > 0; --i) {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        std::swap(base[i], base[s % static_cast<std::uint32_t>(i + 1)]);
    }
    std::array<std::uint8_t, 512> doubled{};
    for (int i = 0; i < 512; ++i) doubled[i] = base[i & 255];
    return doubled;
}
constexpr std::array<std::uint8_t, 512> noisePermutation = MakePermutation();

double Fade(double t) { return t * t * t * (t * (t * 6 - 15) + 10); }

// One of eight gradients, four diagonal and four along the axes, dotted with (x, y).
double Gradient(int hash, double x, double y) {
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

// c reduced into [0, 256): the lattice cell (0..255) and the offset inside it.
void Reduce(double c, int& cell, double& offset) {
    double r = c - 256.0 * std::floor(c / 256.0);
    if (r >= 256.0) r -= 256.0;  // a tiny negative c rounds up to exactly 256
    double whole = std::floor(r);
    cell = static_cast<int>(whole);
    offset = r - whole;
}

}  // namespace

float Mathf::LerpAngle(float a, float b, float t) {
    float delta = Repeat(b - a, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return a + delta * Clamp01(t);
}

float Mathf::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

namespace {
// Whole turns off an angle too large for the stepwise loop to end in good time (or at all:
// beyond 2^32 a float minus 360 is the same float).
float ReduceHugeAngle(float angle) {
    if (std::fabs(angle) <= 1e6f) return angle;
    return static_cast<float>(std::fmod(static_cast<double>(angle), 360.0));
}
}  // namespace

float Mathf::NormalizeAngle(float angle) {
    if (!std::isfinite(angle)) return angle;
    angle = ReduceHugeAngle(angle);
    while (angle < 0) angle += 360.0f;
    while (angle > 360.0f) angle -= 360.0f;
    return angle;
}

float Mathf::NormalizeAngle180(float angle) {
    if (!std::isfinite(angle)) return angle;
    angle = ReduceHugeAngle(angle);
    while (angle < -180.0f) angle += 360.0f;
    while (angle > 180.0f) angle -= 360.0f;
    return angle;
}

float Mathf::AngleDifference(float a, float b) {
    a = NormalizeAngle(a);
    b = NormalizeAngle(b);
    if (b <= a) {
        const float d = a - b;
        return d <= 180.0f ? d : d - 360.0f;
    }
    const float d = b - a;
    return d <= 180.0f ? -d : 360.0f - d;
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime,
                        float maxSpeed, float deltaTime) {
    // A step of no time moves nothing and keeps the velocity (the general formula would
    // divide 0 by 0 when current already equals target).
    if (!(deltaTime > 0)) return current;
    smoothTime = Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTarget = target;
    float maxChange = maxSpeed * smoothTime;
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        velocity = (output - originalTarget) / deltaTime;
    }
    return output;
}

float Mathf::Repeat(float t, float length) {
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Mathf::PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}

float Mathf::Abs(float f) { return std::fabs(f); }

float Mathf::Min(std::initializer_list<float> values) {
    if (values.size() == 0) return 0;
    float m = *values.begin();
    for (float v : values) m = Min(m, v);
    return m;
}

float Mathf::Max(std::initializer_list<float> values) {
    if (values.size() == 0) return 0;
    float m = *values.begin();
    for (float v : values) m = Max(m, v);
    return m;
}

int Mathf::Min(std::initializer_list<int> values) {
    if (values.size() == 0) return 0;
    int m = *values.begin();
    for (int v : values) m = Min(m, v);
    return m;
}

int Mathf::Max(std::initializer_list<int> values) {
    if (values.size() == 0) return 0;
    int m = *values.begin();
    for (int v : values) m = Max(m, v);
    return m;
}

float Mathf::Sqrt(float f) { return std::sqrt(f); }
float Mathf::Pow(float f, float p) { return std::pow(f, p); }
float Mathf::Exp(float power) { return std::exp(power); }
float Mathf::Log(float f) { return std::log(f); }
float Mathf::Log(float f, float base) { return std::log(f) / std::log(base); }
float Mathf::Log10(float f) { return std::log10(f); }
float Mathf::Sin(float radians) { return std::sin(radians); }
float Mathf::Cos(float radians) { return std::cos(radians); }
float Mathf::Tan(float radians) { return std::tan(radians); }
float Mathf::Asin(float f) { return std::asin(f); }
float Mathf::Acos(float f) { return std::acos(f); }
float Mathf::Atan(float f) { return std::atan(f); }
float Mathf::Atan2(float y, float x) { return std::atan2(y, x); }
float Mathf::Floor(float f) { return std::floor(f); }
float Mathf::Ceil(float f) { return std::ceil(f); }

float Mathf::Round(float f) {
    if (!std::isfinite(f)) return f;
    float whole = std::floor(f);
    float fraction = f - whole;  // exact for every float
    if (fraction < 0.5f) return whole;
    if (fraction > 0.5f) return whole + 1.0f;
    return std::fmod(whole, 2.0f) == 0.0f ? whole : whole + 1.0f;
}

int Mathf::FloorToInt(float f) { return SaturatedInt(std::floor(static_cast<double>(f))); }
int Mathf::CeilToInt(float f) { return SaturatedInt(std::ceil(static_cast<double>(f))); }
int Mathf::RoundToInt(float f) { return SaturatedInt(Round(f)); }

bool Mathf::Approximately(float a, float b) {
    return std::fabs(b - a) < Max(1e-6f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

int Mathf::NextPowerOfTwo(int value) {
    if (value <= 1) return 1;
    if (value > (1 << 30)) return 1 << 30;
    auto v = static_cast<std::uint32_t>(value - 1);
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    v |= v >> 16;
    return static_cast<int>(v + 1);
}

int Mathf::ClosestPowerOfTwo(int value) {
    if (value <= 1) return 1;
    if (value >= (1 << 30)) return 1 << 30;
    int next = NextPowerOfTwo(value);
    int previous = next >> 1;
    return value - previous < next - value ? previous : next;
}

float Mathf::PerlinNoise(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return std::numeric_limits<float>::quiet_NaN();
    int cx, cy;
    double fx, fy;
    Reduce(x, cx, fx);
    Reduce(y, cy, fy);
    const auto& p = noisePermutation;
    int aa = p[p[cx] + cy], ab = p[p[cx] + cy + 1];
    int ba = p[p[cx + 1] + cy], bb = p[p[cx + 1] + cy + 1];
    double u = Fade(fx), v = Fade(fy);
    double bottom = Gradient(aa, fx, fy) + u * (Gradient(ba, fx - 1, fy) - Gradient(aa, fx, fy));
    double top = Gradient(ab, fx, fy - 1) +
                 u * (Gradient(bb, fx - 1, fy - 1) - Gradient(ab, fx, fy - 1));
    double n = bottom + v * (top - bottom);
    // |n| <= 1 exactly (each corner's dot is at most |dx| + |dy|, and the fade weights
    // keep the blend of those at most 1); the clamp only catches rounding.
    return static_cast<float>(std::clamp(0.5 + 0.5 * n, 0.0, 1.0));
}
