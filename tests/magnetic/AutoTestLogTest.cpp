// The read test's record file: created or emptied, written through, closed; its failures as values.
#include "magnetic/AutoTestLog.h"
#include "magnetic/ReadTestRecord.h"
#include "support/StringTrace.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

namespace mrd {
namespace {

std::string contentOf(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(AutoTestLog, EachOpenStartsTheRecordAfreshAndEveryPieceIsInTheFileAtOnce)
{
    test::TempFolder folder;
    const auto file = folder.path() / "AutoTest.txt";
    std::ofstream(file, std::ios::binary) << "an earlier test\r\n";

    AutoTestLog log(folder.path());
    EXPECT_EQ(log.path(), file);
    EXPECT_FALSE(log.isOpen());
    log.append("nothing while closed\r\n");
    EXPECT_EQ(contentOf(file), "an earlier test\r\n");

    ASSERT_EQ(log.open(), std::nullopt);
    EXPECT_EQ(contentOf(file), "");
    log.append("SD: 02 ");
    log.clear();  // a record is never cleared
    log.append("00\r\n");
    EXPECT_EQ(contentOf(file), "SD: 02 00\r\n");
    log.close();
    EXPECT_FALSE(log.isOpen());
    EXPECT_EQ(log.failure(), std::nullopt);

    ASSERT_EQ(log.open(), std::nullopt);
    EXPECT_EQ(contentOf(file), "");
}

TEST(AutoTestLog, FailuresGiveTheSystemsReason)
{
    test::TempFolder folder;
    const auto file = folder.path() / "AutoTest.txt";
    AutoTestLog log(folder.path());

    std::filesystem::create_directory(file);
    EXPECT_EQ(log.open(), std::generic_category().message(EISDIR));
    EXPECT_FALSE(log.isOpen());
    std::filesystem::remove(file);

    // A device that is always full takes the file's place.
    std::filesystem::create_symlink("/dev/full", file);
    ASSERT_EQ(log.open(), std::nullopt);
    log.append("SD: 02 \r\n");
    EXPECT_EQ(log.failure(), std::generic_category().message(ENOSPC));
    log.close();
    EXPECT_EQ(log.failure(), std::generic_category().message(ENOSPC));

    // The next open forgets it.
    std::filesystem::remove(file);
    ASSERT_EQ(log.open(), std::nullopt);
    EXPECT_EQ(log.failure(), std::nullopt);
}

// A run of status polls: the letters each poll brings, and what the record holds afterwards when
// each poll's lines are its letter and a line end.
TEST(PollRepeat, ARunOfOneLetterIsWrittenOnceWithItsLength)
{
    struct Case {
        const char* what;
        std::string letters;
        std::string record;
        std::string stopLine;
    };
    const std::vector<Case> cases{
        {"one poll", "N", "N\r\n", "Same  1 times\r\n\r\n"},
        {"a run of no card", "NNNN", "N\r\n", "Same  4 times\r\n\r\n"},
        {"then a card", "NNNJ", "N\r\nSame  4 times\r\n\r\nJ\r\n\r\n", ""},
        {"after the change, at once again", "NNJJJ", "N\r\nSame  3 times\r\n\r\nJ\r\n\r\nJ\r\n", ""},
        {"no length after a run of J", "JJO", "J\r\nO\r\n\r\n", ""},
        {"a run of another letter", "OOON", "O\r\nSame  4 times\r\n\r\nN\r\n\r\n", ""},
        {"held no-card polls at the stop", "ONNN", "O\r\nSame  2 times\r\n\r\nN\r\n\r\nN\r\n",
         "Same  2 times\r\n\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PollRepeat poll;
        test::StringTrace log;
        for (char letter : c.letters) {
            PollTickTrace tick(log, poll.logsAtOnce());
            tick.append(std::string(1, letter) + "\r\n");
            poll.replyReceived(static_cast<std::uint8_t>(letter), tick.atOnce(), tick.lines(), log);
        }
        EXPECT_EQ(log.text(), c.record);
        test::StringTrace stop;
        poll.writePendingNoCardRun(stop);
        EXPECT_EQ(stop.text(), c.stopLine);
    }
}

}  // namespace
}  // namespace mrd
