/*
 * Keeps one visibility flag per shape, in the shapes' order, starting from shownAtStart. Lookups
 * by name scan the shapes from the first.
 */
#include "dispenser/LineDrawing.h"

namespace mrd {

LineDrawing::LineDrawing(std::span<const LineShape> shapes) : shapes_(shapes)
{
    visible_.reserve(shapes.size());
    for (const LineShape& shape : shapes)
        visible_.push_back(shape.shownAtStart);
}

bool LineDrawing::visible(std::string_view name) const
{
    for (std::size_t i = 0; i < shapes_.size(); ++i)
        if (shapes_[i].name == name)
            return visible_[i];
    return false;
}

void LineDrawing::show(std::string_view name, bool shown)
{
    for (std::size_t i = 0; i < shapes_.size(); ++i)
        if (shapes_[i].name == name)
            visible_[i] = shown;
}

void LineDrawing::show(std::span<const std::string_view> names, bool shown)
{
    for (std::string_view name : names)
        show(name, shown);
}

}  // namespace mrd
