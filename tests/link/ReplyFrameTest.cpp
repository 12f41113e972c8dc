#include "link/ReplyFrame.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace mrd {
namespace {

TEST(ReplyFrame, CheckByteIsTheLastByteReceived)
{
    struct Case {
        Bytes bytes;
        bool ok;
    };
    // 02 00 03 50 30 59 03: XOR 3B.
    const std::vector<Case> cases{
        {{0x02, 0x00, 0x03, 0x50, 0x30, 0x59, 0x03, 0x3B}, true},
        {{0x02, 0x00, 0x03, 0x50, 0x30, 0x59, 0x03, 0x3C}, false},
        // STX and ETX are never compared: only the check byte counts.
        {{0x7F, 0x00, 0x03, 0x50, 0x30, 0x59, 0x7E, 0x3B}, true},
        // One byte after the check byte in the same read becomes the check byte, compared with
        // the XOR of everything before it, the real check byte included (which is 00).
        {{0x02, 0x00, 0x03, 0x50, 0x30, 0x59, 0x03, 0x3B, 0x00}, true},
        {{0x02, 0x00, 0x03, 0x50, 0x30, 0x59, 0x03, 0x3B, 0x3B}, false},
        {{0x41}, true},  // a single byte is its own running value
        {{0x41, 0x41}, true},
        {{0x41, 0x42}, false},
        {{}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReplyFrame(c.bytes).checkByteOk(), c.ok) << ::testing::PrintToString(c.bytes);
}

TEST(ReplyFrame, CameWholeWhenEveryByteLenAnnouncesHasCome)
{
    struct Case {
        Bytes bytes;
        std::optional<std::size_t> length;
        bool whole;
    };
    const std::vector<Case> cases{
        {{0x02, 0x00, 0x03, 0x50, 0x30, 0x59, 0x03, 0x3B}, 3, true},
        {{0x02, 0x00, 0x03, 0x50, 0x30, 0x59, 0x03, 0x3B, 0x00}, 3, true},  // more after it
        // Cut where the bytes so far end on their own XOR (3E): still short of LEN's count.
        {{0x02, 0x00, 0x05, 0x50, 0x30, 0x59, 0x3E}, 5, false},
        {{0x02, 0x01, 0x00, 0x50}, 256, false},
        {{0x02, 0x00}, std::nullopt, false},
        {{}, std::nullopt, false},
    };
    for (const Case& c : cases) {
        const ReplyFrame reply(c.bytes);
        EXPECT_EQ(reply.announcedTextLength(), c.length) << ::testing::PrintToString(c.bytes);
        EXPECT_EQ(reply.cameWhole(), c.whole) << ::testing::PrintToString(c.bytes);
    }
}

TEST(ReplyFrame, PositionsAreReadOnlyFromBytesReceived)
{
    const ReplyFrame reply({0x02, 0x00, 0x03, 'N', '0', 0x01, 0x03, 0x4F});
    EXPECT_EQ(reply.text(0), 'N');
    EXPECT_EQ(reply.textAt(2), 0x01);
    EXPECT_EQ(reply.byteAt(5), 0x01);
    EXPECT_EQ(reply.text(4), 0x4F);  // the check byte is body index LEN + 1
    EXPECT_EQ(reply.text(5), std::nullopt);
    EXPECT_EQ(reply.byte(8), std::nullopt);
    EXPECT_EQ(reply.text(std::numeric_limits<std::size_t>::max()), std::nullopt);
    EXPECT_THROW(reply.textAt(5), DataFailure);
    EXPECT_THROW(reply.byteAt(8), DataFailure);
    EXPECT_TRUE(reply.isNegative());
    EXPECT_EQ(reply.errorCode(), 0x01);
    EXPECT_EQ(reply.bodySize(), 5u);

    // Data stop before the ETX and the check byte, whatever LEN says.
    EXPECT_EQ(reply.dataAt(2), 0x01);
    EXPECT_THROW(reply.dataAt(3), DataFailure);
    EXPECT_THROW(reply.dataAt(std::numeric_limits<std::size_t>::max()), DataFailure);

    const ReplyFrame headerOnly({0x02, 0x00, 0x03});
    EXPECT_THROW(headerOnly.dataAt(0), DataFailure);
    EXPECT_THROW(headerOnly.isNegative(), DataFailure);
    EXPECT_EQ(headerOnly.bodySize(), 0u);
}

}  // namespace
}  // namespace mrd
