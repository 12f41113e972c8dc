#pragma once

#include "contact/CardByte.h"
#include "contact/ContactCardCommand.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace mrd {

// Which command of which chip family, and the text byte of its reply's status letter.
struct CardCommandCode {
    std::uint8_t command;
    std::uint8_t sub;
    std::size_t statusAt;
};

// The rows the memory-card families have alike but for their codes, parameters and texts.

// A command that shows the reader's answer and nothing else, under `title`.
ContactCardCommand StatusRow(CardCommandCode code, std::vector<CardByte> params,
                             std::string_view title, std::string_view success,
                             std::string_view failure);

// "Card Reset": no parameter.
ContactCardCommand CardResetRow(CardCommandCode code);

// "Check Password" sending `password`; 'F' tells of a deposited card.
ContactCardCommand CheckPasswordRow(CardCommandCode code, std::vector<CardByte> password,
                                    std::string_view success);

// "Change Password" sending `params`.
ContactCardCommand ChangePasswordRow(CardCommandCode code, std::vector<CardByte> params,
                                     std::string_view success);

// A read into the grid, which it empties first: its 'Y' brings the data `data` says.
ContactCardCommand GridReadRow(CardCommandCode code, std::vector<CardByte> params,
                               CardReadData data, std::string_view title, std::string_view success,
                               std::string_view failure);

// A write of grid bytes under `title`: the parameter at `countParam` says how many.
ContactCardCommand GridWriteRow(CardCommandCode code, std::string_view title,
                                std::vector<CardByte> params, std::size_t countParam);

}  // namespace mrd
