#pragma once
// The version every program of the game reports with --version; CMake reads it from here for
// the package, the man pages and the metainfo.
namespace zv {

inline constexpr char kGameVersion[] = "1.0";

}  // namespace zv
