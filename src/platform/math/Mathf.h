#pragma once
// The engine's scalar maths: constants, clamping and blending, angles in degrees, rounding,
// powers of two and 2-D Perlin noise. A class of static members; it holds no state.
#include <initializer_list>
#include <limits>

class Mathf {
public:
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    // The smallest positive (denormal) float, as the engine has it.
    static constexpr float Epsilon = 1.40129846e-45f;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

    // value limited to [min, max]; below min gives min, else above max gives max.
    static constexpr float Clamp(float value, float min, float max) {
        return value < min ? min : value > max ? max : value;
    }
    static constexpr int Clamp(int value, int min, int max) {
        return value < min ? min : value > max ? max : value;
    }
    static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

    // a + (b - a) × t, t clamped to [0, 1] (Lerp) or not (LerpUnclamped).
    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
    static constexpr float InverseLerp(float a, float b, float value) {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }
    // Lerp between angles in degrees the short way round; t clamped to [0, 1].
    static float LerpAngle(float a, float b, float t);
    // The shortest turn from current to target in degrees, in (-180, 180].
    static float DeltaAngle(float current, float target);
    // The sailing code's own angle wraps, in degrees. NormalizeAngle adds or subtracts 360
    // until the angle lies in [0, 360], NormalizeAngle180 until it lies in [-180, 180]; both
    // ends are kept (360 stays 360, -180 stays -180). Angles beyond a million degrees are
    // first reduced by whole turns, and a value that is not finite comes back unchanged, so
    // that the loop always ends.
    static float NormalizeAngle(float angle);
    static float NormalizeAngle180(float angle);
    // The signed turn from b to a, in [-180, 180]: both are brought into [0, 360] first;
    // for b <= a it is a - b when that is at most 180, else a - b - 360; for b > a it is
    // -(b - a) when b - a is at most 180, else 360 - (b - a). Unlike DeltaAngle, an exact
    // half turn keeps its sign: AngleDifference(180, 0) is 180, AngleDifference(0, 180) -180.
    static float AngleDifference(float a, float b);
    // Moves at most maxDelta towards target (a negative delta moves away).
    static float MoveTowards(float current, float target, float maxDelta);
    // MoveTowards for angles in degrees, the short way round. The result is not wrapped.
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    // Hermite blend from `from` to `to`, t clamped to [0, 1].
    static constexpr float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }
    // A critically damped spring moving current towards target in about smoothTime seconds
    // over a step of deltaTime seconds, speed limited to maxSpeed; velocity is carried by
    // the caller between steps. It never overshoots the target.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                            float maxSpeed, float deltaTime);
    // t wrapped into [0, length) (length itself may come out for a t just below a multiple).
    static float Repeat(float t, float length);
    // t bounced between 0 and length.
    static float PingPong(float t, float length);

    // 1 for zero and positive values, as the engine has it; -1 otherwise.
    static constexpr float Sign(float f) { return f >= 0 ? 1.0f : -1.0f; }
    static float Abs(float f);
    static constexpr int Abs(int i) { return i < 0 ? -i : i; }
    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    static constexpr int Min(int a, int b) { return a < b ? a : b; }
    static constexpr int Max(int a, int b) { return a > b ? a : b; }
    // The least or greatest of a list; 0 for an empty list.
    static float Min(std::initializer_list<float> values);
    static float Max(std::initializer_list<float> values);
    static int Min(std::initializer_list<int> values);
    static int Max(std::initializer_list<int> values);

    static float Sqrt(float f);
    static float Pow(float f, float p);
    static float Exp(float power);
    static float Log(float f);                 // natural logarithm
    static float Log(float f, float base);
    static float Log10(float f);
    static float Sin(float radians);
    static float Cos(float radians);
    static float Tan(float radians);
    static float Asin(float f);
    static float Acos(float f);
    static float Atan(float f);
    static float Atan2(float y, float x);

    static float Floor(float f);
    static float Ceil(float f);
    // Nearest whole number, halves to the even neighbour (0.5 → 0, 1.5 → 2, -2.5 → -2),
    // whatever the floating-point rounding mode.
    static float Round(float f);
    // The integer forms saturate: beyond the int range they give INT_MIN or INT_MAX, and
    // NaN gives 0 (a plain conversion would be undefined).
    static int FloorToInt(float f);
    static int CeilToInt(float f);
    static int RoundToInt(float f);  // halves to even, as Round

    // As the engine: |a - b| < max(1e-6 × max(|a|, |b|), Epsilon × 8).
    static bool Approximately(float a, float b);

    // Only 1, 2, 4, … 2^30 are powers of two (0 and negative values are not).
    static constexpr bool IsPowerOfTwo(int value) {
        return value > 0 && (value & (value - 1)) == 0;
    }
    // The least power of two >= value: 1 for values up to 1, 2^30 for values above it.
    static int NextPowerOfTwo(int value);
    // The nearest power of two (a tie goes to the greater): 1 for values up to 1, 2^30 for
    // values above it.
    static int ClosestPowerOfTwo(int value);

    // 2-D gradient noise: smooth, deterministic on every platform, 0.5 at whole-number
    // points, within [0, 1], repeating every 256 units on each axis. NaN or infinite input
    // gives NaN.
    static float PerlinNoise(float x, float y);
};
