/*
 * Turns 0xRRGGBB colours into numbers for how far apart they look. SeenDifference takes each
 * colour through Linear, SimulatedAs and LabOf, then compares the two in Ciede2000; the order
 * matters, since the deficiency matrices work on linear light, not on screen bytes. ContrastRatio
 * leaves that path after Linear and weighs the channels into a luminance. The functions share
 * nothing but constant tables.
 */
#include "tests/support/colour_vision.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace zv::test {
namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

// Machado et al. 2009, table of the simulation matrices at severity 1.0.
constexpr Matrix kProtanopia = {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};
constexpr Matrix kDeuteranopia = {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};
constexpr Matrix kTritanopia = {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}};

// Bytes up to 10 fall on the straight part near black (10 / 255 is about 0.039), and 11 upwards on
// the power curve.
double ToLinear(std::uint32_t byte) {
  const double c = static_cast<double>(byte) / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }
double Degrees(double radians) { return radians * 180.0 / std::numbers::pi; }

// The hue angle in degrees, 0 to 360 (0 for a grey).
double Hue(double a, double b) {
  if (a == 0 && b == 0) return 0;
  const double h = Degrees(std::atan2(b, a));
  return h < 0 ? h + 360 : h;
}

}  // namespace

const char* DeficiencyName(Deficiency deficiency) {
  switch (deficiency) {
    case Deficiency::kNone: return "normal vision";
    case Deficiency::kProtanopia: return "protanopia";
    case Deficiency::kDeuteranopia: return "deuteranopia";
    case Deficiency::kTritanopia: return "tritanopia";
  }
  return "?";
}

LinearRgb Linear(std::uint32_t rgb) { return {ToLinear((rgb >> 16) & 0xFF), ToLinear((rgb >> 8) & 0xFF), ToLinear(rgb & 0xFF)}; }

LinearRgb SimulatedAs(LinearRgb colour, Deficiency deficiency) {
  const Matrix* m = deficiency == Deficiency::kProtanopia    ? &kProtanopia
                    : deficiency == Deficiency::kDeuteranopia ? &kDeuteranopia
                    : deficiency == Deficiency::kTritanopia   ? &kTritanopia
                                                              : nullptr;
  if (m == nullptr) return colour;
  const std::array<double, 3> in = {colour.r, colour.g, colour.b};
  std::array<double, 3> out{};
  for (std::size_t i = 0; i < 3; ++i) {
    // Each matrix row gives one output channel. Results can leave the range of the screen: full
    // green under protanopia comes to 1.053, 0.786, -0.048 and is cut to 1, 0.786, 0.
    out[i] = std::clamp((*m)[i][0] * in[0] + (*m)[i][1] * in[1] + (*m)[i][2] * in[2], 0.0, 1.0);
  }
  return {out[0], out[1], out[2]};
}

Lab LabOf(LinearRgb c) {
  // sRGB's primaries to XYZ, then CIELAB against the D65 white.
  const double x = 0.4124564 * c.r + 0.3575761 * c.g + 0.1804375 * c.b;
  const double y = 0.2126729 * c.r + 0.7151522 * c.g + 0.0721750 * c.b;
  const double z = 0.0193339 * c.r + 0.1191920 * c.g + 0.9503041 * c.b;
  constexpr double kEpsilon = 216.0 / 24389.0;  // (6/29)^3
  // The straight piece avoids the cube root's endless slope at zero. Both pieces give 6/29 at
  // kEpsilon, so there is no jump.
  const auto f = [](double t) { return t > kEpsilon ? std::cbrt(t) : t * (841.0 / 108.0) + 4.0 / 29.0; };
  const double fx = f(x / 0.95047), fy = f(y / 1.0), fz = f(z / 1.08883);
  return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

double Ciede2000(const Lab& first, const Lab& second) {
  const double c1 = std::hypot(first.a, first.b), c2 = std::hypot(second.a, second.b);
  const double cMean7 = std::pow((c1 + c2) / 2, 7);
  // Close to 0.5 for near greys and to 0 for strong colours, so a is stretched mainly where there
  // is little chroma.
  const double g = 0.5 * (1 - std::sqrt(cMean7 / (cMean7 + std::pow(25.0, 7))));
  const double a1 = (1 + g) * first.a, a2 = (1 + g) * second.a;
  const double c1p = std::hypot(a1, first.b), c2p = std::hypot(a2, second.b);
  const double h1p = Hue(a1, first.b), h2p = Hue(a2, second.b);
  const double dL = second.l - first.l, dC = c2p - c1p;
  double dh = 0;
  if (c1p * c2p != 0) {
    dh = h2p - h1p;
    // Takes the short way round the circle: from 350 to 10 degrees is -340, which becomes 20.
    if (dh > 180) dh -= 360;
    if (dh < -180) dh += 360;
  }
  const double dH = 2 * std::sqrt(c1p * c2p) * std::sin(Radians(dh / 2));
  const double lMean = (first.l + second.l) / 2, cMean = (c1p + c2p) / 2;
  // With a grey on either side this sum stands as the mean: a grey's hue is 0, which leaves the
  // other colour's hue.
  double hMean = h1p + h2p;
  if (c1p * c2p != 0) {
    if (std::abs(h1p - h2p) <= 180) {
      hMean = (h1p + h2p) / 2;
    } else {
      // The hues lie on both sides of 0: 350 and 10 average to 0, not 180. The choice of sign
      // keeps the mean within 0 to 360.
      hMean = h1p + h2p < 360 ? (h1p + h2p + 360) / 2 : (h1p + h2p - 360) / 2;
    }
  }
  const double t = 1 - 0.17 * std::cos(Radians(hMean - 30)) + 0.24 * std::cos(Radians(2 * hMean)) +
                   0.32 * std::cos(Radians(3 * hMean + 6)) - 0.20 * std::cos(Radians(4 * hMean - 63));
  const double dTheta = 30 * std::exp(-std::pow((hMean - 275) / 25, 2));
  const double cMeanP7 = std::pow(cMean, 7);
  const double rC = 2 * std::sqrt(cMeanP7 / (cMeanP7 + std::pow(25.0, 7)));
  const double sL = 1 + 0.015 * std::pow(lMean - 50, 2) / std::sqrt(20 + std::pow(lMean - 50, 2));
  const double sC = 1 + 0.045 * cMean, sH = 1 + 0.015 * cMean * t;
  // dTheta peaks at 30 where the mean hue is 275, so this term couples chroma and hue differences
  // mostly in the blues.
  const double rT = -std::sin(Radians(2 * dTheta)) * rC;
  return std::sqrt(std::pow(dL / sL, 2) + std::pow(dC / sC, 2) + std::pow(dH / sH, 2) + rT * (dC / sC) * (dH / sH));
}

double SeenDifference(std::uint32_t first, std::uint32_t second, Deficiency deficiency) {
  return Ciede2000(LabOf(SimulatedAs(Linear(first), deficiency)), LabOf(SimulatedAs(Linear(second), deficiency)));
}

double ContrastRatio(std::uint32_t first, std::uint32_t second) {
  const auto luminance = [](std::uint32_t rgb) {
    const LinearRgb c = Linear(rgb);
    return 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b;
  };
  const double a = luminance(first), b = luminance(second);
  // Black against white gives 1.05 / 0.05 = 21, in either order of the arguments.
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

}  // namespace zv::test
