#pragma once
// Whether the tests run in the sanitizer build (tools/run-tests --sanitize),
// where the sanitizers' own needs make a few limits of the host untestable.

#ifdef KELMO_SANITIZED
constexpr bool SanitizedBuild = true;
#else
constexpr bool SanitizedBuild = false;
#endif
