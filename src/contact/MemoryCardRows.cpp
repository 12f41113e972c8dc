#include "contact/MemoryCardRows.h"

#include <utility>

namespace mrd {

ContactCardCommand CardResetRow(CardCommandCode code)
{
    return {
        .command = code.command,
        .sub = code.sub,
        .statusAt = code.statusAt,
        .title = "Card Reset",
        .success = "Reset Success",
        .failure = "Reset Error",
    };
}

ContactCardCommand CheckPasswordRow(CardCommandCode code, std::vector<CardByte> password,
                                    std::string_view success)
{
    return {
        .command = code.command,
        .sub = code.sub,
        .params = std::move(password),
        .statusAt = code.statusAt,
        .title = "Check Password",
        .success = success,
        .failure = "Check Password Error",
        .deposit = "Card Deposit",
    };
}

ContactCardCommand ChangePasswordRow(CardCommandCode code, std::vector<CardByte> params,
                                     std::string_view success)
{
    return {
        .command = code.command,
        .sub = code.sub,
        .params = std::move(params),
        .statusAt = code.statusAt,
        .title = "Change Password",
        .success = success,
        .failure = "Change Password Error",
    };
}

ContactCardCommand GridWriteRow(CardCommandCode code, std::string_view title,
                                std::vector<CardByte> params, std::size_t countParam)
{
    return {
        .command = code.command,
        .sub = code.sub,
        .params = std::move(params),
        .dataCountParam = countParam,
        .statusAt = code.statusAt,
        .title = title,
        .success = "Write Success",
        .failure = "Write Error",
    };
}

}  // namespace mrd
