#include "dispenser/Mrd781Drawing.h"

#include <string_view>

namespace mrd {

namespace {

constexpr LineShape kLines[] = {
    {"Line7811", 1680, 240, 1680, 1920, false, true},    // outer wall
    {"Line7812", 1680, 1920, 3120, 1920, false, true},   // channel floor
    {"Line7813", 1680, 240, 2400, 240, false, true},     // stacker top
    {"Line7814", 2400, 240, 2400, 1440, false, true},    // stacker inner wall
    {"Line7815", 2400, 1440, 3120, 1440, false, true},   // channel roof
    {"Line7816", 2880, 1440, 2880, 1320, false, true},   // sensor 1
    {"Line78125", 3120, 1440, 3120, 1920, false, true},  // the mouth
    {"Line10", 1680, 960, 1560, 960, false, true},       // the pre-empty point
    {"Line78111", 1800, 360, 2280, 360, true, true},     // the stack, top card first
    {"Line78112", 1800, 600, 2280, 600, true, true},
    {"Line78113", 1800, 840, 2280, 840, true, true},
    {"Line78114", 1800, 1080, 2280, 1080, true, true},
    {"Line78115", 1800, 1320, 2280, 1320, true, true},
    {"Line78116", 1800, 1560, 2280, 1560, true, true},
    {"Line78117", 2400, 1560, 2760, 1560, true, false},  // just out of the stacker
    {"Line78118", 2640, 1560, 3000, 1560, true, false},  // moving in the channel
    {"Line78119", 3000, 1560, 3360, 1560, true, false},  // reaching out of the mouth
};

constexpr std::string_view kUpperStack[] = {"Line78111", "Line78112", "Line78113"};
constexpr std::string_view kLowerStack[] = {"Line78114", "Line78115", "Line78116"};

}  // namespace

std::span<const LineShape> Mrd781Lines()
{
    return kLines;
}

void LineHigh_display781(LineDrawing& drawing, bool shown)
{
    drawing.show(kUpperStack, shown);
}

void LineLow_display781(LineDrawing& drawing, bool shown)
{
    drawing.show(kLowerStack, shown);
}

void Line_display781(LineDrawing& drawing, bool first, bool second, bool third)
{
    drawing.show("Line78117", first);
    drawing.show("Line78118", second);
    drawing.show("Line78119", third);
}

}  // namespace mrd
