#include "contact/MemoryCardRows.h"

#include <utility>

namespace mrd {

ContactCardCommand StatusRow(CardCommandCode code, std::vector<CardByte> params,
                             std::string_view title, std::string_view success,
                             std::string_view failure)
{
    return {
        .command = code.command,
        .sub = code.sub,
        .params = std::move(params),
        .statusAt = code.statusAt,
        .title = title,
        .success = success,
        .failure = failure,
    };
}

ContactCardCommand CardResetRow(CardCommandCode code)
{
    return StatusRow(code, {}, "Card Reset", "Reset Success", "Reset Error");
}

ContactCardCommand CheckPasswordRow(CardCommandCode code, std::vector<CardByte> password,
                                    std::string_view success)
{
    ContactCardCommand row =
        StatusRow(code, std::move(password), "Check Password", success, "Check Password Error");
    row.deposit = "Card Deposit";
    return row;
}

ContactCardCommand ChangePasswordRow(CardCommandCode code, std::vector<CardByte> params,
                                     std::string_view success)
{
    return StatusRow(code, std::move(params), "Change Password", success, "Change Password Error");
}

ContactCardCommand GridReadRow(CardCommandCode code, std::vector<CardByte> params,
                               CardReadData data, std::string_view title, std::string_view success,
                               std::string_view failure)
{
    ContactCardCommand row = StatusRow(code, std::move(params), title, success, failure);
    row.read = data;
    row.clearsGrid = true;
    return row;
}

ContactCardCommand GridWriteRow(CardCommandCode code, std::string_view title,
                                std::vector<CardByte> params, std::size_t countParam)
{
    ContactCardCommand row =
        StatusRow(code, std::move(params), title, "Write Success", "Write Error");
    row.dataCountParam = countParam;
    return row;
}

}  // namespace mrd
