#include "dispenser/Mrd762Drawing.h"

#include <string_view>

namespace mrd {

namespace {

constexpr LineShape kLines[] = {
    {"Line7621", 1560, 240, 1560, 1920, false, true},    // left wall of the stacker
    {"Line7623", 1560, 240, 2280, 240, false, true},     // top of the stacker
    {"Line7624", 2280, 240, 2280, 1440, false, true},    // right wall of the stacker
    {"Line7622", 1560, 1920, 3360, 1920, false, true},   // floor of the stacker and the path
    {"Line76224", 3360, 1920, 3960, 1920, false, true},  // floor up to the door
    {"Line7625", 2280, 1440, 3360, 1440, false, true},   // roof of the path
    {"Line76223", 3360, 1440, 3960, 1440, false, true},  // roof up to the door
    {"Line7629", 3960, 1440, 3960, 1920, false, true},   // the door
    {"Line7626", 2640, 1440, 2640, 840, false, true},    // sensor 3
    {"Line7627", 3120, 1440, 3120, 1080, false, true},   // sensor 2
    {"Line7628", 3720, 1440, 3720, 1320, false, true},   // sensor 1
    {"Line76210", 1560, 960, 1440, 960, false, true},    // the pre-empty point
    {"Line76211", 1680, 360, 2160, 360, true, true},     // the stack, top card first
    {"Line76212", 1680, 600, 2160, 600, true, true},
    {"Line76213", 1680, 840, 2160, 840, true, true},
    {"Line76214", 1680, 1080, 2160, 1080, true, true},
    {"Line76215", 1680, 1320, 2160, 1320, true, true},
    {"Line76216", 1680, 1560, 2160, 1560, true, true},
    {"Line76217", 2040, 1560, 2640, 1560, true, false},  // leaving the stacker, at sensor 3
    {"Line76218", 2625, 1560, 3225, 1560, true, false},  // across sensors 3 and 2
    {"Line76219", 2880, 1560, 3480, 1560, true, false},  // over sensor 2
    {"Line76220", 3120, 1560, 3720, 1560, true, false},  // from sensor 2 to sensor 1
    {"Line76221", 3360, 1560, 3960, 1560, true, false},  // front edge at the door
    {"Line76222", 3600, 1560, 4200, 1560, true, false},  // reaching out of the door
};

constexpr std::string_view kUpperStack[] = {"Line76211", "Line76212", "Line76213"};
constexpr std::string_view kLowerStack[] = {"Line76214", "Line76215", "Line76216"};
constexpr std::string_view kPathCards[] = {"Line76217", "Line76218", "Line76219",
                                           "Line76220", "Line76221", "Line76222"};

}  // namespace

std::span<const LineShape> Mrd762Lines()
{
    return kLines;
}

void LineHigh_display762(LineDrawing& drawing, bool shown)
{
    drawing.show(kUpperStack, shown);
}

void LineLow_display762(LineDrawing& drawing, bool shown)
{
    drawing.show(kLowerStack, shown);
}

void LINE_display762(LineDrawing& drawing, const std::array<bool, 6>& positions)
{
    for (std::size_t i = 0; i < positions.size(); ++i)
        drawing.show(kPathCards[i], positions[i]);
}

void showCardAt762(LineDrawing& drawing, int position)
{
    std::array<bool, 6> positions{};
    if (position >= 1 && position <= 6)
        positions[static_cast<std::size_t>(position - 1)] = true;
    LINE_display762(drawing, positions);
}

}  // namespace mrd
