#pragma once

#include "contact/IcGridCells.h"
#include "link/ReplyFrame.h"

#include <array>
#include <string>
#include <vector>

namespace mrd::test {

// The 128 cells as plain texts, for the card commands without a window.
class FakeGrid final : public IcGridCells {
public:
    std::string cellText(std::size_t index) const override { return cells[checked(index)]; }
    void setCellText(std::size_t index, std::string_view text) override
    {
        cells[checked(index)] = std::string(text);
    }

    // Cells 0 to texts.size() - 1 get the texts given; the others are emptied.
    void fill(const std::vector<const char*>& texts)
    {
        cells = {};
        std::size_t i = 0;
        for (const char* text : texts)
            cells[i++] = text;
    }

    std::array<std::string, kCellCount> cells;

private:
    static std::size_t checked(std::size_t index)
    {
        if (index >= kCellCount)
            throw DataFailure("no such cell");
        return index;
    }
};

}  // namespace mrd::test
