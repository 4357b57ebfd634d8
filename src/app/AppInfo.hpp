#pragma once
namespace clawline::app {
// The program's version, shown by --version and at start-up.
inline constexpr const char* Version = "0.1.0";
} // namespace clawline::app
