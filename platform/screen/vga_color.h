#pragma once
// The sixteen colours of the VGA text mode, by their numbers in COLOR. Backgrounds use the
// first eight; a foreground from 16 up blinks (kBlink + the colour).
namespace dos {

enum VgaColor : int {
  kBlack = 0,
  kBlue = 1,
  kGreen = 2,
  kCyan = 3,
  kRed = 4,
  kMagenta = 5,
  kBrown = 6,
  kLightGrey = 7,
  kDarkGrey = 8,
  kLightBlue = 9,
  kLightGreen = 10,
  kLightCyan = 11,
  kLightRed = 12,
  kLightMagenta = 13,
  kYellow = 14,
  kWhite = 15,
};

inline constexpr int kBlink = 16;  // added to a foreground

}  // namespace dos
