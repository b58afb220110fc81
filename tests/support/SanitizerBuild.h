#pragma once
// Whether this test binary was built with a sanitizer: the unoptimised, instrumented build
// runs several times slower, and AddressSanitizer keeps freed memory in quarantine (256 MiB
// by default), so bounds of time and memory meant for the release build are widened there.

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool sanitizerBuild = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
inline constexpr bool sanitizerBuild = true;
#else
inline constexpr bool sanitizerBuild = false;
#endif
#else
inline constexpr bool sanitizerBuild = false;
#endif
