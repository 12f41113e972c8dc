// The three track sections of a track reply: what each status and error code shows and counts,
// the bit view, and replies whose separators are missing or whose last byte is a status.
#include "magnetic/TrackReply.h"

#include "link/Bytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mrd {
namespace {

using namespace std::string_literals;

// A body: the text, ETX and a check byte the decoding never looks at.
Bytes body(const std::string& text)
{
    Bytes bytes(text.begin(), text.end());
    bytes.push_back(0x03);
    bytes.push_back(0x5A);
    return bytes;
}

TrackShown good(std::string text)
{
    return {std::move(text), 12, true, false, std::nullopt};
}

TrackShown readError(std::string text, std::optional<TrackErrorKind> kind)
{
    return {"Read/Parity Error\r\n" + text, 9, true, true, kind};
}

TrackShown shown(std::string text)
{
    return {std::move(text), 9, false, false, std::nullopt};
}

const TrackShown kKept{std::nullopt, 9, false, false, std::nullopt};
const TrackShown kNotRead = shown("No Read for this Track\r\nCard Track Data is 0xE0");
const TrackShown kNoOperation = shown("No Read Operation\r\nCard Track Data is 0x00");

TEST(DecodeTrackReply, EachStatusAndErrorCodeShowsItsTextAndCounts)
{
    struct Case {
        const char* what;
        std::string text;
        bool binMode;
        std::array<TrackShown, 3> tracks;
    };
    const std::vector<Case> cases{
        {"three good tracks", "P0000Y%B12^A?\x1FY;34=5?\x1FY678", false,
         {good("%B12^A?"), good(";34=5?"), good("678")}},
        {"bits of the upper-case hex digits", "P0000Y3F\x1FY3f;G\x1FY", true,
         {good("00111111"), good("0011"), good("")}},
        {"code-page characters", "P0000Y\x80\xE9\x1F\x00\x1FO"s, false,
         {good("\xE2\x82\xAC\xC3\xA9"), kNoOperation, kNotRead}},
        {"STX, ETX, parity", "P0000N\xE1\x1FN\xE2\x1FN\xE3", false,
         {readError("No start bits (STX)", TrackErrorKind::Stx),
          readError("No stop bits (ETX)", TrackErrorKind::Etx),
          readError("Byte Parity Error(Parity))", TrackErrorKind::Parity)}},
        {"LRC, blank, unknown code", "P0000N\xE4\x1FN\xE5\x1FN\x41", false,
         {readError("Parity Bit Error(LRC)", TrackErrorKind::Lrc),
          readError("Card Track Data is Blank", TrackErrorKind::Blank), readError("", {})}},
        {"unknown statuses keep their boxes", "P0000X12\x1F" "A\x1F\x7F", false,
         {kKept, kKept, kKept}},
        // Without separators track 1 has no data, and tracks 2 and 3 take their status from byte
        // 1; track 3's data run from byte 2 to the last text byte.
        {"no separator", "PY00\x00YAB"s, false, {good(""), good(""), good("00\x00YAB"s)}},
        {"no second separator", "P0000Y1\x1FO", false, {good("1"), kNotRead, kKept}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DecodedTracks decoded = DecodeTrackReply(body(c.text), c.binMode);
        for (std::size_t t = 0; t < 3; ++t)
            EXPECT_EQ(decoded.tracks[t], c.tracks[t]) << "track " << t + 1;
    }
}

TEST(DecodeTrackReply, AnErrorCodeBeyondTheLastByteReadsAsNoCode)
{
    // The second separator stands where the ETX belongs, so track 3's status is the last byte.
    const Bytes bytes{'P', '0', '0', '0', '0', 'Y', '1', 0x1F, 'Y', '2', 0x1F, 'N'};
    const DecodedTracks decoded = DecodeTrackReply(bytes, false);
    EXPECT_EQ(decoded.tracks[1], good("2"));
    EXPECT_EQ(decoded.tracks[2], readError("", {}));
    EXPECT_TRUE(decoded.anyError());

    EXPECT_FALSE(DecodeTrackReply(body("P0000Y1\x1FO\x1F\x00"s), false).anyError());
    // Too short to hold track 1's status: nothing is read past the end.
    const DecodedTracks tiny = DecodeTrackReply(Bytes{'P', '0'}, false);
    for (const TrackShown& track : tiny.tracks)
        EXPECT_EQ(track, kKept);
}

}  // namespace
}  // namespace mrd
