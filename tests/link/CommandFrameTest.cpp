#include "link/CommandFrame.h"

#include <gtest/gtest.h>

#include <vector>

namespace mrd {
namespace {

TEST(FrameBcc, XorOfEveryByteButTheCheckByteSlot)
{
    struct Case {
        Bytes frame;
        std::uint8_t bcc;
    };
    const std::vector<Case> cases{
        {{0x02, 0x00, 0x02, 0x31, 0x30, 0x03, 0x00}, 0x02},
        {{0x02, 0x00, 0x02, 0x31, 0x30, 0x03, 0xFF}, 0x02},  // the slot never counts
        {{0x02, 0x00, 0x02, 0x34, 0x30, 0x03, 0x55}, 0x07},
        {{0xAB}, 0x00},                                      // one element: nothing to XOR
        {{0x5A, 0x00}, 0x5A},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FrameBcc(c.frame), c.bcc);
}

TEST(FrameBcc, EmptyFrameHasNoCheckByte)
{
    EXPECT_EQ(FrameBcc(Bytes{}), std::nullopt);
}

TEST(CommandFrame, BuildsTheFramesTheReaderKnows)
{
    struct Case {
        Bytes text;
        Bytes frame;
    };
    const std::vector<Case> cases{
        {{0x31, 0x30}, {0x02, 0x00, 0x02, 0x31, 0x30, 0x03, 0x02}},        // status
        {{0x34, 0x33}, {0x02, 0x00, 0x02, 0x34, 0x33, 0x03, 0x04}},        // baud rate 9600
        {{0x2F, 0x31, 0x31}, {0x02, 0x00, 0x03, 0x2F, 0x31, 0x31, 0x03, 0x2D}},
        {{0x33, 0x30}, {0x02, 0x00, 0x02, 0x33, 0x30, 0x03, 0x00}},        // contact power on
    };
    for (const Case& c : cases) {
        auto frame = CommandFrame::fromText(c.text);
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->bytes(), c.frame);
    }
    EXPECT_EQ(CommandFrame::build(0x31, 0x2E)->bytes(),
              (Bytes{0x02, 0x00, 0x02, 0x31, 0x2E, 0x03, 0x1C}));
}

TEST(CommandFrame, LengthIsBigEndianAndChecked)
{
    // A page write: 268 bytes of text.
    const Bytes params(266, 0xA5);
    auto frame = CommandFrame::build(0x3C, 0x33, params);
    ASSERT_TRUE(frame);
    const Bytes& bytes = frame->bytes();
    ASSERT_EQ(bytes.size(), 268u + 5);
    EXPECT_EQ(bytes[1], 0x01);
    EXPECT_EQ(bytes[2], 0x0C);
    EXPECT_EQ(bytes[bytes.size() - 2], 0x03);
    EXPECT_EQ(bytes.back(), FrameBcc(bytes));

    EXPECT_TRUE(CommandFrame::fromText(Bytes(65535, 0)));
    EXPECT_FALSE(CommandFrame::fromText(Bytes(65536, 0)));  // LEN would wrap to 0
    EXPECT_FALSE(CommandFrame::fromText(Bytes{}));
}

}  // namespace
}  // namespace mrd
