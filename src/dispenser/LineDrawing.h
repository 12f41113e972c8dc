#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

namespace mrd {

// One line shape of a card path drawing, in twips inside its frame (x to the right, y down).
struct LineShape {
    std::string_view name;
    int x1, y1, x2, y2;
    bool card;          // a card: drawn in the system window colour; otherwise a wall or a mark
    bool shownAtStart;
};

// Which line shapes of a drawing are shown. The shapes never move; only their visibility changes.
class LineDrawing {
public:
    explicit LineDrawing(std::span<const LineShape> shapes);

    std::span<const LineShape> shapes() const { return shapes_; }
    // False for a name the drawing does not have.
    bool visible(std::string_view name) const;
    bool visible(std::size_t index) const { return visible_.at(index); }
    // Which shapes are shown, by index.
    const std::vector<bool>& visibility() const { return visible_; }
    // Does nothing for a name the drawing does not have.
    void show(std::string_view name, bool shown);
    void show(std::span<const std::string_view> names, bool shown);

private:
    std::span<const LineShape> shapes_;
    std::vector<bool> visible_;
};

}  // namespace mrd
