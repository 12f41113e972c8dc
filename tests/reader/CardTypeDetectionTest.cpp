// Card-type detection: the MRD-852's move to the IC position, the query, and the 21 kinds of card.
#include "reader/CardTypeDetection.h"

#include "link/MessageBoxes.h"
#include "support/LinkFixture.h"

#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <vector>

namespace mrd {
namespace {

using namespace std::chrono_literals;
using test::LinkFixture;

const Bytes kQuery{0x31, 0x31};
const Bytes kMove{0x32, 0x2F};

struct Pages {
    std::optional<int> SSTab1, SSTab2;
    bool operator==(const Pages&) const = default;
};

class CardTypeDetection : public LinkFixture {
protected:
    void detect()
    {
        dialogs.clear();
        pages.reset();
        clock.advance(30s);
        DetectCardType(link, [this](const CardTypeRow& row) {
            EXPECT_TRUE(dialogs.boxes().empty()) << "pages come before the box";
            pages = Pages{row.SSTab1, row.SSTab2};
        });
    }
    bool move()
    {
        dialogs.clear();
        clock.advance(30s);
        return MoveCardToIcPosition(link);
    }

    std::optional<Pages> pages;
};

TEST_F(CardTypeDetection, NamesEveryKnownCardAndBringsItsPagesForward)
{
    struct Case {
        const char* codes;
        const char* text;
        Pages pages;
    };
    const std::vector<Case> cases{
        {"N0", "No Card In The Reader ", {}},
        {"N1", "Unknow Type", {}},
        {"N2", "The card is not on the IC card operation position", {}},
        {"00", "RF Card", {1, std::nullopt}},
        {"10", "CPU CARD(T=0)", {2, 0}}, {"11", "CPU CARD(T=1)", {2, 0}},
        {"20", "24C01", {2, 4}}, {"21", "24C02", {2, 4}}, {"22", "24C04", {2, 4}},
        {"23", "24C08", {2, 4}}, {"24", "24C16", {2, 4}}, {"25", "24C32", {2, 4}},
        {"26", "24C64", {2, 4}},
        {"30", "SLE4442", {2, 3}}, {"31", "SLE4428", {2, 2}},
        {"40", "AT88S102", {2, 8}}, {"41", "AT88S1604", {2, 5}}, {"42", "AT45D041", {2, 7}},
        {"43", "AT88S1608", {2, 6}},
        {"50", "AT93C46", {2, 9}}, {"51", "AT93C46A", {2, 9}},
    };
    ASSERT_EQ(cases.size(), cardTypeTable().size());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codes);
        reader.on(kQuery).reply(std::string("P0") + c.codes + "xx");
        detect();
        EXPECT_EQ(dialogs.boxes(), std::vector<Box>{ResultBox("Auto Test", c.text)});
        EXPECT_EQ(pages, c.pages);
    }
}

TEST_F(CardTypeDetection, TraceStaysOpenOnlyAfterAnAnswerLongEnoughToNameACard)
{
    struct Case {
        const char* what;
        Bytes text;
        bool wrongCheck;
        std::vector<Box> boxes;
        bool closed;
    };
    const std::vector<Case> cases{
        {"known card", {'P', '0', '2', '3'}, false, {ResultBox("Auto Test", "24C08")}, false},
        {"unknown pair", {'P', '0', '6', '0'}, false, {}, false},
        {"three text bytes", {'P', '0', '2'}, false, {}, true},
        {"negative", {'N', '0', 0x01, '0'}, false, {ReplyErrorBox(1).value()}, true},
        {"wrong check byte", {'P', '0', '2', '3'}, true, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reader = test::SimReader();
        auto& rule = reader.on(kQuery).reply(c.text);
        if (c.wrongCheck)
            rule.wrongCheckByte();
        const int caretMoves = trace.caretMoves();
        detect();
        EXPECT_EQ(dialogs.boxes(), c.boxes);
        // The reply line ends in a blank and two line ends; closing adds a third.
        EXPECT_THAT(trace.text(), ::testing::EndsWith(c.closed ? " \r\n\r\n\r\n" : " \r\n\r\n"));
        EXPECT_EQ(trace.caretMoves() - caretMoves, c.closed ? 1 : 0);
    }
    EXPECT_FALSE(pages);
}

TEST_F(CardTypeDetection, QueryPollsForTheAckAndWaitsTwelveSecondsForTheBody)
{
    reader.on(kQuery).reply("P0230").ackAfter(4s).splitReply(3, 11s);
    detect();
    EXPECT_EQ(dialogs.boxes(), std::vector<Box>{ResultBox("Auto Test", "24C08")});
    EXPECT_EQ(port.writes().front(), (Bytes{0x02, 0x00, 0x02, 0x31, 0x31, 0x03, 0x03}));

    reader.on(kQuery).reply("P0230").splitReply(3, 12600ms);
    detect();
    EXPECT_EQ(dialogs.boxes(), std::vector<Box>{DataErrorBox()});
}

TEST_F(CardTypeDetection, MoveReportsEveryAnswerButTheConfirmation)
{
    struct Case {
        Bytes text;
        bool moved;
        std::vector<Box> boxes;
    };
    const std::vector<Case> cases{
        {{'P', '0', 'Y'}, true, {}},
        {{'P', '0', 'N'}, false, {ResultBox("Move Card", "Move Card Error")}},
        {{'P', '0', 'E'}, false, {ResultBox("Move Card", "No Card In The Reader")}},
        {{'P', '0', 'W'}, false,
         {ResultBox("Move Card", "The card is not on the IC card operation position")}},
        {{'P', '0', 'Q'}, false, {}},
        {{'N', '0', 0x02}, false, {ReplyErrorBox(2).value()}},
        {{'N', '0', 'Y'}, false, {}},  // a refusal, whatever its code looks like
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.text));
        reader.on(kMove).reply(c.text);
        EXPECT_EQ(move(), c.moved);
        EXPECT_EQ(dialogs.boxes(), c.boxes);
        EXPECT_EQ(trace.caretMoves(), 0);
    }
    EXPECT_EQ(port.writes().front(), (Bytes{0x02, 0x00, 0x02, 0x32, 0x2F, 0x03, 0x1E}));
    EXPECT_EQ(trace.text(), "SD: 02 00 02 32 2F 03 1E \r\nRD: 06 \r\nSD: 05\r\n"
                            "RD: 02 00 03 4E 30 59 03 25 \r\n\r\n");
}

TEST_F(CardTypeDetection, FailedMoveClosesTheTrace)
{
    struct Case {
        const char* what;
        void (*misbehave)(test::SimReader::Rule&);
        Box box;
    };
    const std::vector<Case> cases{
        {"wrong check byte", [](test::SimReader::Rule& r) { r.wrongCheckByte(); }, BccErrorBox()},
        {"ACK after the look at 300 ms", [](test::SimReader::Rule& r) { r.ackAfter(350ms); },
         CommErrorBox()},
        {"body 12.6 s late", [](test::SimReader::Rule& r) { r.splitReply(3, 12600ms); },
         DataErrorBox()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reader = test::SimReader();
        c.misbehave(reader.on(kMove).reply("P0Y"));
        const int caretMoves = trace.caretMoves();
        EXPECT_FALSE(move());
        EXPECT_EQ(dialogs.boxes(), std::vector<Box>{c.box});
        EXPECT_EQ(trace.caretMoves(), caretMoves + 1);
    }

    // An ACK before the look and a body within 12 s are in time.
    reader = test::SimReader();
    reader.on(kMove).reply("P0Y").ackAfter(250ms).splitReply(3, 11s);
    EXPECT_TRUE(move());
}

}  // namespace
}  // namespace mrd
