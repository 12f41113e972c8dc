#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace mrd {

// The five kinds of read error a track's error code names, in the order of their counters.
enum class TrackErrorKind : std::size_t { Stx, Etx, Parity, Lrc, Blank };

// What one track section of a track reply changes on the track panel.
struct TrackShown {
    // The box's new text (UTF-8, CR LF line breaks); nullopt: the box keeps the text it has.
    std::optional<std::string> text;
    int pointSize = 9;  // 12 for a track read well, 9 for every other box
    bool read = false;   // the read count goes up by 1, and the rate is worked out again
    bool error = false;  // the error count goes up by 1
    std::optional<TrackErrorKind> kind;  // that kind's counter goes up by 1

    bool operator==(const TrackShown&) const = default;
};

struct DecodedTracks {
    std::array<TrackShown, 3> tracks;

    // At least one track's status was a read error.
    bool anyError() const;
};

// The three track sections of a track reply's body (text, ETX, check byte; body position =
// text position): the status of track 1 at 5, its data up to the first 0x1F, tracks 2 and 3 after
// the first and the second 0x1F (searched among bytes 5 to n-2; a separator not found counts as
// position 0, so its track's status comes from byte 1). A good track shows its data bytes as
// Windows-1252 characters, or with `binMode` the bits of their upper-case hex digits. Every
// position is read from the bytes given: one that is missing (an error code after a status in
// the last bytes) reads as no code, a missing status as an unknown one. Shows nothing itself.
DecodedTracks DecodeTrackReply(std::span<const std::uint8_t> body, bool binMode);

}  // namespace mrd
