#include "link/TraceLine.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

namespace mrd {
namespace {

// 00, 01, 02, ...: every byte's trace text tells its position, so a misplaced break shows.
Bytes counting(std::size_t n) {
    Bytes bytes(n);
    std::iota(bytes.begin(), bytes.end(), std::uint8_t{0});
    return bytes;
}

Bytes countingEndingIn(std::size_t n, std::uint8_t last) {
    Bytes bytes = counting(n);
    bytes.back() = last;
    return bytes;
}

// Runs of counting bytes as the trace writes them, each byte with its blank.
constexpr const char* k01To17 =
    "01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 10 11 12 13 14 15 16 17 ";
constexpr const char* k01To18 =
    "01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 10 11 12 13 14 15 16 17 18 ";
constexpr const char* k00To18 =
    "00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 10 11 12 13 14 15 16 17 18 ";
constexpr const char* k19To31 =
    "19 1A 1B 1C 1D 1E 1F 20 21 22 23 24 25 26 27 28 29 2A 2B 2C 2D 2E 2F 30 31 ";
constexpr const char* k00To14 = "00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 10 11 12 13 14 ";
constexpr const char* k00To15 =
    "00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 10 11 12 13 14 15 ";
constexpr const char* k16To2E =
    "16 17 18 19 1A 1B 1C 1D 1E 1F 20 21 22 23 24 25 26 27 28 29 2A 2B 2C 2D 2E ";

TEST(TraceLineTest, ByteIsTwoUpperCaseDigits) {
    const std::vector<std::pair<std::uint8_t, std::string>> cases{
        {0x00, "00"}, {0x0A, "0A"}, {0x10, "10"}, {0xAB, "AB"}, {0xFF, "FF"}};
    for (const auto& [byte, text] : cases) EXPECT_EQ(TraceLine::hexByte(byte), text) << int(byte);
}

TEST(TraceLineTest, SendLine) {
    struct Case {
        const char* name;
        Bytes frame;
        bool breakLines;
        std::string expected;
    };
    const std::vector<Case> cases{
        {"short frame", {0x02, 0x00, 0x02, 0x34, 0x33, 0x03, 0x04}, false,
         "SD: 02 00 02 34 33 03 04 \r\n"},
        {"short frame, breaking", {0x02, 0x00, 0x02, 0x34, 0x33, 0x03, 0x04}, true,
         "SD: 02 00 02 34 33 03 04 \r\n"},
        {"first byte is always traced as 02", {0xFF, 0x00, 0x02, 0x31, 0x2E, 0x03, 0x1C}, false,
         "SD: 02 00 02 31 2E 03 1C \r\n"},
        {"25 bytes, no breaking", counting(25), false, "SD: 02 " + std::string(k01To18) + "\r\n"},
        {"26 bytes, no breaking", counting(26), false,
         "SD: 02 " + std::string(k01To18) + "19 \r\n"},
        {"exactly 25 bytes, breaking", counting(25), true,
         "SD: 02 " + std::string(k01To18) + "\r\n       \r\n"},
        {"26 bytes, breaking", counting(26), true,
         "SD: 02 " + std::string(k01To18) + "\r\n       19 \r\n"},
        {"51 bytes, breaking twice", counting(51), true,
         "SD: 02 " + std::string(k01To18) + "\r\n       " + k19To31 + "\r\n       32 \r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TraceLine::send(c.frame, c.breakLines), c.expected);
    }
}

TEST(TraceLineTest, EnqHasNoBlankAfterItsByte) { EXPECT_EQ(TraceLine::enq(), "SD: 05\r\n"); }

TEST(TraceLineTest, EndOfOperationIsOneLineEnd) { EXPECT_EQ(TraceLine::endOfOperation(), "\r\n"); }

TEST(TraceLineTest, AckLine) {
    struct Case {
        const char* name;
        Bytes bytes;
        std::string expected;
    };
    const std::vector<Case> cases{
        {"ACK alone", {0x06}, "RD: 06 \r\n"},
        {"every byte of the read", {0x15, 0x0A, 0xAB}, "RD: 15 0A AB \r\n"},
        {"25 bytes end in a broken line", counting(25), "RD: " + std::string(k00To18) + "\r\n    \r\n"},
        {"26th byte on the next line", counting(26), "RD: " + std::string(k00To18) + "\r\n    19 \r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TraceLine::ack(c.bytes), c.expected);
    }
}

TEST(TraceLineTest, SplitReplyStartWritesHeaderBytes) {
    EXPECT_EQ(TraceLine::splitReplyStart(Bytes{0x02, 0x00, 0x03}), "RD: 02 00 03 ");
}

TEST(TraceLineTest, SplitReplyBody) {
    struct Case {
        const char* name;
        Bytes body;
        std::string expected;
    };
    const std::vector<Case> cases{
        {"short body", {0x50, 0x30, 0x59, 0x03, 0x3B}, "50 30 59 03 3B \r\n\r\n"},
        {"empty body", {}, "\r\n\r\n"},
        {"21 bytes stay on the first line", counting(21), std::string(k00To14) + "\r\n\r\n"},
        {"22 bytes fill the first line", counting(22),
         std::string(k00To15) + "\r\n        \r\n\r\n"},
        {"23rd byte opens the second line", counting(23),
         std::string(k00To15) + "\r\n        16 \r\n\r\n"},
        {"second line holds 25 bytes", counting(47),
         std::string(k00To15) + "\r\n        " + k16To2E + "\r\n        \r\n\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TraceLine::splitReplyBody(c.body), c.expected);
    }
}

TEST(TraceLineTest, SplitReplyBodyInTheReadTestsForms) {
    struct Case {
        const char* name;
        Bytes body;
        TraceLine::SplitBodyFormat format;
        std::string expected;
    };
    const TraceLine::SplitBodyFormat record852{4, 0};
    const TraceLine::SplitBodyFormat record617{7, 3};
    const std::vector<Case> cases{
        {"24 body bytes on one line, header not counted", counting(24), record852,
         std::string(k00To18).substr(0, 72) + "\r\n\r\n"},
        {"the 25th body byte breaks alone", counting(25), record852,
         std::string(k00To18) + "\r\n    \r\n\r\n"},
        {"30 body bytes: 25 and 5", counting(30), record852,
         std::string(k00To18) + "\r\n    19 1A 1B 1C 1D \r\n\r\n"},
        {"header counted, 7 blanks", counting(23), record617,
         std::string(k00To15) + "\r\n       16 \r\n\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TraceLine::splitReplyBody(c.body, c.format), c.expected);
    }
}

TEST(TraceLineTest, WholeReplyAsReceivedWritesEveryByteAsRead) {
    const TraceLine::WholeReplyFormat asReceived{.asReceived = true};
    EXPECT_EQ(TraceLine::wholeReply(Bytes{0x02, 0x00, 0x03, 0x50, 0x30, 0x59, 0x03, 0x3B}, asReceived),
              "RD: 02 00 03 50 30 59 03 3B \r\n");
    EXPECT_EQ(TraceLine::wholeReply(counting(26), asReceived), TraceLine::received(counting(26)));
}

TEST(TraceLineTest, WholeReply) {
    struct Case {
        const char* name;
        Bytes bytes;
        TraceLine::WholeReplyFormat format;
        std::string expected;
    };
    const std::vector<Case> cases{
        {"single byte is first and last", {0x06}, {}, "RD: 02  06\r\n"},
        {"single byte unpadded", {0x06}, {.padLast = false}, "RD: 02  6\r\n"},
        {"first byte not STX", {0x15, 0x00, 0x03}, {}, "RD: 02  00 03\r\n"},
        {"last byte padded", {0x02, 0x00, 0x0A}, {}, "RD: 02  00 0A\r\n"},
        {"last byte unpadded below 0x10", {0x02, 0x00, 0x0A}, {.padLast = false},
         "RD: 02  00 A\r\n"},
        {"last byte unpadded zero", {0x02, 0x00, 0x00}, {.padLast = false}, "RD: 02  00 0\r\n"},
        {"last byte unpadded 0x10", {0x02, 0x00, 0x10}, {.padLast = false}, "RD: 02  00 10\r\n"},
        {"last byte unpadded 0xAB", {0x02, 0x00, 0xAB}, {.padLast = false}, "RD: 02  00 AB\r\n"},
        {"inner bytes always padded", {0x02, 0x05, 0x0A}, {.padLast = false},
         "RD: 02  05 A\r\n"},
        {"sensor status report",
         {0x02, 0x00, 0x0A, 0x50, 0x2E, 0x31, 0x31, 0x31, 0x31, 0x31, 0x31, 0x31, 0x31, 0x03, 0x75},
         {},
         "RD: 02  00 0A 50 2E 31 31 31 31 31 31 31 31 03 75\r\n"},
        {"25 bytes on one line", counting(25), {}, "RD: 02  " + std::string(k01To17) + "18\r\n"},
        {"26 bytes, indent 4", counting(26), {.indent = 4},
         "RD: 02  " + std::string(k01To18) + "\r\n    19\r\n"},
        {"26 bytes, indent 6", counting(26), {.indent = 6},
         "RD: 02  " + std::string(k01To18) + "\r\n      19\r\n"},
        {"26 bytes, indent 7", counting(26), {.indent = 7},
         "RD: 02  " + std::string(k01To18) + "\r\n       19\r\n"},
        {"27 bytes, indent 7", counting(27), {.indent = 7},
         "RD: 02  " + std::string(k01To18) + "\r\n       19 1A\r\n"},
        {"unpadded last after a break", countingEndingIn(26, 0x05), {.padLast = false},
         "RD: 02  " + std::string(k01To18) + "\r\n    5\r\n"},
        {"51 bytes break twice", counting(51), {.indent = 6},
         "RD: 02  " + std::string(k01To18) + "\r\n      " + k19To31 + "\r\n      32\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TraceLine::wholeReply(c.bytes, c.format), c.expected);
    }
}

TEST(TraceLineTest, DispenserSendShowsEveryByteAndBreaksWithFourBlanks) {
    EXPECT_EQ(TraceLine::dispenserSend(Bytes{0x02, 0x52, 0x53, 0x03, 0x00}),
              "SD: 02 52 53 03 00 \r\n");
    EXPECT_EQ(TraceLine::dispenserSend(counting(26)),
              "SD: " + std::string(k00To18) + "\r\n    19 \r\n");
}

TEST(TraceLineTest, DispenserReply) {
    const Bytes ap{0x02, 0x53, 0x46, 0x30, 0x30, 0x30, 0x30, 0x03, 0x05};
    struct Case {
        const char* name;
        Bytes bytes;
        bool lastAsValue;
        std::string expected;
    };
    const std::vector<Case> cases{
        {"status reply", ap, false, "RD: 02 53 46 30 30 30 30 03 05 \r\n"},
        {"last byte short", ap, true, "RD: 02 53 46 30 30 30 30 03 5\r\n"},
        {"first byte not STX, byte 1 short", {0x41, 0x06, 0x0A}, false, "RD: 02 6 0A \r\n"},
        {"two bytes", {0x02, 0x0B}, false, "RD: 02 B \r\n"},
        {"two bytes, byte 1 is the last", {0x02, 0x0B}, true, "RD: 02 B\r\n"},
        {"one byte", {0x06}, false, "RD: 06 \r\n"},
        {"one byte, last short", {0x06}, true, "RD: 06 \r\n"},
        {"nothing", {}, true, "RD: \r\n"},
        {"26 bytes", counting(26), false,
         "RD: 02 1 " + std::string(k01To18).substr(3) + "\r\n    19 \r\n"},
        {"26 bytes, last short", countingEndingIn(26, 0x05), true,
         "RD: 02 1 " + std::string(k01To18).substr(3) + "\r\n    5\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TraceLine::dispenserReply(c.bytes, c.lastAsValue), c.expected);
    }
}

TEST(TraceLineTest, SplitStyleExchangeLeavesTwoEmptyLines) {
    const Bytes frame{0x02, 0x00, 0x02, 0x34, 0x33, 0x03, 0x04};
    const Bytes ack{0x06};
    const Bytes header{0x02, 0x00, 0x03};
    const Bytes body{0x50, 0x30, 0x59, 0x03, 0x3B};

    const std::string trace = TraceLine::send(frame) + TraceLine::ack(ack) + TraceLine::enq() +
                              TraceLine::splitReplyStart(header) +
                              TraceLine::splitReplyBody(body) + TraceLine::endOfOperation();

    EXPECT_EQ(trace,
              "SD: 02 00 02 34 33 03 04 \r\n"
              "RD: 06 \r\n"
              "SD: 05\r\n"
              "RD: 02 00 03 50 30 59 03 3B \r\n"
              "\r\n"
              "\r\n");
}

}  // namespace
}  // namespace mrd
