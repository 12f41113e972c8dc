// The reset after port setup that confirms the chosen model from the reader's own reply.
#include "shell/ModelCheck.h"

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
using test::SimReader;

// The reset command, sent framed as 02 00 02 30 30 03 03.
const Bytes kReset{0x30, 0x30};
const Box kWrongModel{BoxIcon::Exclamation, "Auto-test the model",
                      "The model you choose is not fit for the unit you are using now\r\n\r\n"
                      "Please re-choose a proper model"};

// The arguments of the last callback from CheckUnitModel, left empty if it was not called.
struct Applied {
    std::size_t model;
    bool found;
    bool operator==(const Applied&) const = default;
};

class ModelCheck : public LinkFixture {
protected:
    // Runs the check for `typeLabel` against a reader whose reset reply text is `text`.
    void check(const std::string& typeLabel, const Bytes& text)
    {
        reader.on(kReset).reply(text);
        dialogs.clear();
        applied.reset();
        // Each check starts ten simulated seconds after the last.
        clock.advance(10s);
        CheckUnitModel(link, typeLabel, detected,
                       [this](std::size_t model, bool found) { applied = Applied{model, found}; });
    }
    static Bytes textOf(const std::string& s) { return Bytes(s.begin(), s.end()); }

    // CheckUnitModel changes this only when it finds the model, so each case starts it again at
    // "MRD-617".
    std::string detected = "MRD-617";  // confirmed by an earlier check
    std::optional<Applied> applied;
};

// The model number must lie wholly within text bytes 2 to 14, counting from 0. "852" at 12 to 14
// counts, while at 1 to 3 or at 13 to 15 it does not. "MRD-743/745" matches 743 and records
// "MRD-745", but does not match 745. Lower-case "mrd617" still counts for MRD-617.
TEST_F(ModelCheck, LooksForTheModelNumberInTextBytesTwoToFourteen)
{
    struct Case {
        const char* typeLabel;
        std::string text;  // the reply text; bytes 2 to 14 carry the model
        bool found;
        std::string detected;
    };
    const std::vector<Case> cases{
        {"MRD-852", "P0MRD-852 V2.10", true, "MRD-852"},
        {"MRD-954", "P0MRD-852 V2.10", false, "MRD-617"},
        {"MRD-852", "P0xxxxxxxxxx852", true, "MRD-852"},    // at positions 12 to 14
        {"MRD-852", "P852xxxxxxxxxxx", false, "MRD-617"},   // begins at position 1
        {"MRD-852", "P0xxxxxxxxxxx852", false, "MRD-617"},  // begins at position 13
        {"MRD-743/745", "P0MRD-743 V1.00", true, "MRD-745"},
        {"MRD-743/745", "P0MRD-745 V1.00", false, "MRD-617"},
        {"MRD-925", "P0MRD-925 V1.00", true, "MRD-925"},
        {"MRD-617", "P0mrd617       ", true, "MRD-617"},
        // A reply long enough for the model text counts whatever its marker says.
        {"MRD-954", "N0MRD-954 V1.00", true, "MRD-954"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typeLabel) + " / " + c.text);
        detected = "MRD-617";
        check(c.typeLabel, textOf(c.text));
        ASSERT_TRUE(applied);
        EXPECT_EQ(applied->found, c.found);
        EXPECT_EQ(detected, c.detected);
        // The callback runs whether or not the model is found, and only a miss raises the box.
        EXPECT_EQ(dialogs.boxes(), c.found ? std::vector<Box>{} : std::vector<Box>{kWrongModel});
    }
}

// In these cases no callback runs and detected is unchanged. A negative reply raises its reply box
// except code 3, a bare positive reply raises nothing, and bodies of 6 or 14 are data errors.
TEST_F(ModelCheck, ShortNegativeAndFailedRepliesSetNothing)
{
    struct Case {
        const char* what;
        Bytes text;
        std::vector<Box> boxes;
    };
    const std::vector<Case> cases{
        {"negative, body of 5", {'N', '0', 0x00}, {ReplyErrorBox(0).value()}},
        {"negative with code 3", {'N', '0', 0x03}, {}},
        {"positive, body of 5", {'P', '0', 'Y'}, {}},
        {"body of 6", {'P', '0', 'M', 'R'}, {DataErrorBox()}},
        {"body of 14", textOf("P0MRD-852 V2"), {DataErrorBox()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        check("MRD-852", c.text);
        EXPECT_FALSE(applied);
        EXPECT_EQ(detected, "MRD-617");
        EXPECT_EQ(dialogs.boxes(), c.boxes);
    }
}

TEST_F(ModelCheck, FailuresEndInTheirBoxes)
{
    reader.on(kReset).reply("P0MRD-852 V2.10").wrongCheckByte();
    // The callback must not run on any failure, so it fails the test if it is called.
    CheckUnitModel(link, "MRD-852", detected, [&](std::size_t, bool) { FAIL(); });
    EXPECT_EQ(dialogs.boxes(), std::vector<Box>{BccErrorBox()});

    // The unary plus turns each lambda into a function pointer so that both fit one list.
    for (auto misbehave : {+[](SimReader::Rule& r) { r.silent(); },
                           +[](SimReader::Rule& r) { r.noHeader(); }}) {
        // A fresh SimReader drops the rules of the previous case.
        reader = SimReader();
        misbehave(reader.on(kReset));
        dialogs.clear();
        clock.advance(30s);
        CheckUnitModel(link, "MRD-852", detected, [&](std::size_t, bool) { FAIL(); });
        EXPECT_EQ(dialogs.boxes(), std::vector<Box>{CommErrorBox()});
    }

    reader = SimReader();
    // A reply split after 5 bytes with a 3.6-second gap ends in the data error box, not the
    // communication one.
    reader.on(kReset).reply("P0MRD-852 V2.10").splitReply(5, 3600ms);
    dialogs.clear();
    clock.advance(30s);
    CheckUnitModel(link, "MRD-852", detected, [&](std::size_t, bool) { FAIL(); });
    EXPECT_EQ(dialogs.boxes(), std::vector<Box>{DataErrorBox()});
    EXPECT_EQ(detected, "MRD-617");
}

TEST_F(ModelCheck, TraceGetsNoClosingLineAndKeepsItsCaret)
{
    reader.on(kReset).reply("P0MRD-852 V2.10").ackAfter(100ms);
    CheckUnitModel(link, "MRD-852", detected, [](std::size_t, bool) {});
    // Each line is the direction and the bytes. The acknowledgement 06 is followed by the 05 sent
    // back, and then the 15-byte reply frame. The trace ends with one blank line and no closing
    // line.
    EXPECT_EQ(trace.text(),
              "SD: 02 00 02 30 30 03 03 \r\n"
              "RD: 06 \r\n"
              "SD: 05\r\n"
              "RD: 02 00 0F 50 30 4D 52 44 2D 38 35 32 20 56 32 2E 31 30 03 4C \r\n\r\n");
    EXPECT_EQ(trace.caretMoves(), 0);
    EXPECT_EQ(port.writes().front(), (Bytes{0x02, 0x00, 0x02, 0x30, 0x30, 0x03, 0x03}));
}

}  // namespace
}  // namespace mrd
