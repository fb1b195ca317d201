// Colours of the board view, as red, green and blue components.
#pragma once

#include <array>
#include <cstdint>

struct Rgb {
  uint8_t R = 0, G = 0, B = 0;
  bool operator==(const Rgb&) const = default;
  int Packed() const { return (R << 16) | (G << 8) | B; }  // 0xRRGGBB
};

namespace colours {
inline constexpr Rgb Red{255, 0, 0};
inline constexpr Rgb Blue{0, 0, 255};
inline constexpr Rgb Green{0, 128, 0};
inline constexpr Rgb Aqua{0, 255, 255};
inline constexpr Rgb Black{0, 0, 0};
inline constexpr Rgb White{255, 255, 255};
inline constexpr Rgb Purple{128, 0, 128};
inline constexpr Rgb Gray{128, 128, 128};
inline constexpr Rgb Maroon{128, 0, 0};
inline constexpr Rgb Yellow{255, 255, 0};
inline constexpr Rgb Teal{0, 128, 128};
// The tooltip background the labels and component marks are drawn in.
inline constexpr Rgb Tooltip{255, 255, 225};
// The window text colour of every label.
inline constexpr Rgb WindowText{0, 0, 0};
}  // namespace colours

// Layer colours by role: top, bottom, top overlay, bottom overlay,
// background, keep-out, multilayer, hole.
using LayerColourTable = std::array<Rgb, 8>;
inline constexpr LayerColourTable kLayerColours = {colours::Red,   colours::Blue,   colours::Green, colours::Aqua,
                                                    colours::Black, colours::Purple, colours::Gray,  colours::Maroon};
