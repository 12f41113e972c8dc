#include "magnetic/TrackReply.h"

#include "link/HexText.h"
#include "reader/Windows1252.h"

#include <algorithm>
#include <string_view>

namespace mrd {

namespace {

constexpr std::uint8_t kSeparator = 0x1F;
constexpr std::uint8_t kGood = 'Y';
constexpr std::uint8_t kReadError = 'N';
constexpr std::uint8_t kNotRead = 'O';
constexpr std::uint8_t kNoOperation = 0x00;

struct ErrorCodeText {
    std::uint8_t code;
    std::string_view text;
    TrackErrorKind kind;
};

constexpr std::array<ErrorCodeText, 5> kErrorCodes{{
    {0xE1, "No start bits (STX)", TrackErrorKind::Stx},
    {0xE2, "No stop bits (ETX)", TrackErrorKind::Etx},
    {0xE3, "Byte Parity Error(Parity))", TrackErrorKind::Parity},
    {0xE4, "Parity Bit Error(LRC)", TrackErrorKind::Lrc},
    {0xE5, "Card Track Data is Blank", TrackErrorKind::Blank},
}};

// Body positions may lie before the body (a separator not found is 0, its track ends at -1) or
// past its end (an error code after a status in the last byte): signed, and read only when there.
using Position = std::ptrdiff_t;

class Body {
public:
    explicit Body(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    Position size() const { return static_cast<Position>(bytes_.size()); }

    std::optional<std::uint8_t> at(Position i) const
    {
        if (i < 0 || i >= size())
            return std::nullopt;
        return bytes_[static_cast<std::size_t>(i)];
    }

    // The first separator among positions `from` to n-2; 0 when there is none.
    Position separatorFrom(Position from) const
    {
        for (Position i = std::max<Position>(from, 0); i <= size() - 2; ++i)
            if (bytes_[static_cast<std::size_t>(i)] == kSeparator)
                return i;
        return 0;
    }

    // Positions `first` to `last`, none when `last` comes before `first`.
    std::span<const std::uint8_t> range(Position first, Position last) const
    {
        first = std::max<Position>(first, 0);
        last = std::min(last, size() - 1);
        if (last < first)
            return {};
        return bytes_.subspan(static_cast<std::size_t>(first),
                              static_cast<std::size_t>(last - first + 1));
    }

private:
    std::span<const std::uint8_t> bytes_;
};

// The track whose section starts at separator `sep` and whose data end at `last`.
TrackShown decodeTrack(const Body& body, Position sep, Position last, bool binMode)
{
    TrackShown shown;
    const auto status = body.at(sep + 1);
    if (!status)
        return shown;
    switch (*status) {
    case kGood: {
        const auto data = body.range(sep + 2, last);
        if (binMode) {
            const std::string_view characters(reinterpret_cast<const char*>(data.data()),
                                              data.size());
            shown.text = ASCII_to_bin(characters);
        } else {
            shown.text = windows1252ToUtf8(data);
        }
        shown.pointSize = 12;
        shown.read = true;
        break;
    }
    case kReadError: {
        shown.text = "Read/Parity Error\r\n";
        if (const auto code = body.at(sep + 2)) {
            const auto known = std::find_if(kErrorCodes.begin(), kErrorCodes.end(),
                                            [&](const ErrorCodeText& e) { return e.code == *code; });
            if (known != kErrorCodes.end()) {
                *shown.text += known->text;
                shown.kind = known->kind;
            }
        }
        shown.read = true;
        shown.error = true;
        break;
    }
    case kNotRead:
        shown.text = "No Read for this Track\r\nCard Track Data is 0xE0";
        break;
    case kNoOperation:
        shown.text = "No Read Operation\r\nCard Track Data is 0x00";
        break;
    default:
        break;
    }
    return shown;
}

}  // namespace

bool DecodedTracks::anyError() const
{
    return std::any_of(tracks.begin(), tracks.end(), [](const TrackShown& t) { return t.error; });
}

DecodedTracks DecodeTrackReply(std::span<const std::uint8_t> bytes, bool binMode)
{
    const Body body(bytes);
    const Position n = body.size();
    const Position s0 = 4;
    const Position s1 = body.separatorFrom(5);
    const Position s2 = body.separatorFrom(s1 + 1);

    DecodedTracks decoded;
    decoded.tracks[0] = decodeTrack(body, s0, s1 - 1, binMode);
    decoded.tracks[1] = decodeTrack(body, s1, s2 - 1, binMode);
    decoded.tracks[2] = decodeTrack(body, s2, n - 3, binMode);
    return decoded;
}

}  // namespace mrd
