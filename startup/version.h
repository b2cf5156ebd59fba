#pragma once
// The version every program of the game reports with --version.
namespace zv {

inline constexpr char kGameVersion[] = "1.0";

}  // namespace zv
