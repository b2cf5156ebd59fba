#pragma once
// How a person sees two colours apart, for the palette tests: a colour on the screen as a
// person with a colour vision deficiency sees it (Machado, Oliveira and Fernandes, "A
// Physiologically-based Model for Simulation of Color Vision Deficiency", IEEE TVCG 15(6),
// 2009: their matrices at full severity, on linear sRGB), in CIELAB (D65), and the difference
// of two colours by CIEDE2000 (Sharma, Wu and Dalal, Color Research and Application 30(1),
// 2005). Also WCAG 2's contrast ratio of two colours.
#include <cstdint>

namespace zv::test {

enum class Deficiency { kNone, kProtanopia, kDeuteranopia, kTritanopia };
const char* DeficiencyName(Deficiency deficiency);

struct LinearRgb {
  double r, g, b;  // 0 to 1, linear light
};
struct Lab {
  double l, a, b;
};

LinearRgb Linear(std::uint32_t rgb);  // 0xRRGGBB in sRGB
LinearRgb SimulatedAs(LinearRgb colour, Deficiency deficiency);
Lab LabOf(LinearRgb colour);
double Ciede2000(const Lab& first, const Lab& second);
// The CIEDE2000 difference of two screen colours as a person with `deficiency` sees them.
double SeenDifference(std::uint32_t first, std::uint32_t second, Deficiency deficiency);
// (L1 + 0.05) / (L2 + 0.05) of the relative luminances, the lighter first: 1 to 21.
double ContrastRatio(std::uint32_t first, std::uint32_t second);

}  // namespace zv::test
