#include "platform/QtSerialPort.h"

#include "link/FrameExchange.h"
#include "link/MessageBoxes.h"
#include "platform/SystemClock.h"
#include "support/PtyDevice.h"
#include "support/RecordingDialogs.h"
#include "support/StringTrace.h"
#include "support/SimReader.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>

#include <unistd.h>

namespace mrd {
namespace {

using test::PtyDevice;
using test::SimReader;
using namespace std::chrono_literals;

constexpr int kPortNumber = 3;
const Bytes kStatusFrame{0x02, 0x00, 0x02, 0x31, 0x30, 0x03, 0x02};
constexpr std::uint8_t kAck = 0x06;
constexpr std::uint8_t kEnq = 0x05;

// QSerialPort's read notifier wants the thread's event dispatcher, which only an application
// object provides; without one Qt warns on every open. No event loop ever runs.
void ensureQtApplication()
{
    if (QCoreApplication::instance() != nullptr)
        return;
    static int argc = 1;
    static char name[] = "platform_tests";
    static char* argv[] = {name, nullptr};
    static auto* application = new QCoreApplication(argc, argv);
    (void)application;
}

std::chrono::nanoseconds cpuTime(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

std::chrono::nanoseconds processCpuTime()
{
    return cpuTime(CLOCK_PROCESS_CPUTIME_ID);
}

// Runs the thread's event loop for `wall` of real time, as the window's timers do between their
// ticks: the CPU time the thread used meanwhile.
std::chrono::nanoseconds threadCpuTimeOfEventLoop(std::chrono::milliseconds wall)
{
    QEventLoop loop;
    QTimer::singleShot(wall, &loop, &QEventLoop::quit);
    const auto start = cpuTime(CLOCK_THREAD_CPUTIME_ID);
    loop.exec();
    return cpuTime(CLOCK_THREAD_CPUTIME_ID) - start;
}

// Waits (in real time, bounded) until `count` bytes are waiting, then takes them all.
Bytes readAtLeast(SerialPort& port, std::size_t count, std::chrono::milliseconds limit = 1s)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (port.bytesWaiting().value_or(0) < count && std::chrono::steady_clock::now() < end)
        port.waitForData(10ms);
    return port.readAll().value_or(Bytes{});
}

// Polls `condition` in real time, bounded, without touching the port under test.
template <class Condition>
bool eventually(Condition condition, std::chrono::milliseconds limit = 1s)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

class QtSerialPortTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensureQtApplication(); }
    void SetUp() override { setenv("MRD_COM3", pty.slavePath().c_str(), 1); }
    void TearDown() override { unsetenv("MRD_COM3"); }

    // Sends bytes from the device and makes sure the driver holds them before the test goes on.
    void deviceSends(const Bytes& bytes)
    {
        pty.send(bytes);
        ASSERT_TRUE(pty.slaveHasInput(1s));
    }

    SimReader reader;
    PtyDevice pty{reader};
    QtSerialPort port;
};

TEST_F(QtSerialPortTest, StatusExchangeOverARealTty)
{
    pty.locked([&] { reader.on({0x31, 0x30}).reply("P0Y"); });
    ASSERT_EQ(port.open(kPortNumber, "9600n81"), OpenResult::Ok) << port.errorText();

    ASSERT_TRUE(port.write(kStatusFrame));
    // Nothing but write() itself may send the frame: no event loop runs in the program either.
    ASSERT_TRUE(eventually([&] { return pty.locked([&] { return !reader.commands().empty(); }); }));
    EXPECT_EQ(readAtLeast(port, 1), Bytes{kAck});
    ASSERT_TRUE(port.write(Bytes{kEnq}));
    const Bytes expected = SimReader::frameFor({'P', '0', 'Y'});
    EXPECT_EQ(readAtLeast(port, expected.size()), expected);

    pty.locked([&] {
        EXPECT_THAT(reader.commands(), ::testing::ElementsAre(Bytes{0x31, 0x30}));
        EXPECT_EQ(reader.enqCount(), 1);
    });
}

TEST_F(QtSerialPortTest, ReaderCommandOverARealTty)
{
    pty.locked([&] { reader.on({0x31, 0x30}).reply("P0Y"); });
    ASSERT_EQ(port.open(kPortNumber, "9600n81"), OpenResult::Ok) << port.errorText();
    SystemClock clock;
    test::StringTrace trace;
    test::RecordingDialogs dialogs;
    LinkContext link{port, clock, trace, dialogs};
    constexpr LetterText texts[] = {{'Y', "Card Inside"}};

    for (const ExchangeStyle& style : {PolledAckExchange(3), DelayedAckExchange(100)}) {
        dialogs.clear();
        const CommandEnd end = runReaderCommand(
            link, {[] { return frameBytes(0x31, 0x30); }, style, MismatchChoice::BccError,
                   [&](const ReplyFrame& reply) {
                       showStatusOutcome(dialogs, reply, 2, "Status", texts);
                   }});
        EXPECT_EQ(end, CommandEnd::Decoded);
        EXPECT_EQ(dialogs.boxes(), std::vector<Box>{ResultBox("Status", "Card Inside")});
        EXPECT_EQ(trace.text(), "SD: 02 00 02 31 30 03 02 \r\nRD: 06 \r\nSD: 05\r\n"
                                "RD: 02 00 03 50 30 59 03 3B \r\n\r\n\r\n");
    }
}

TEST_F(QtSerialPortTest, OpenFailuresAreToldApart)
{
    // Unique: Qt names its lock file after the device's base name, shared by every process.
    std::string notATty = ::testing::TempDir() + "/mrd-not-a-tty-XXXXXX";
    const int file = mkstemp(notATty.data());
    ASSERT_GE(file, 0);
    ::close(file);

    struct Case {
        int portNumber;
        const char* device;  // MRD_COM<n>, or nullptr to keep the pty
        const char* settings;
        OpenResult expected;
    };
    const Case cases[] = {
        {0, nullptr, "9600n81", OpenResult::NoSuchPort},
        {9, nullptr, "9600n81", OpenResult::NoSuchPort},
        {kPortNumber, "/dev/mrd-no-such-device", "9600n81", OpenResult::NoSuchPort},
        {kPortNumber, notATty.c_str(), "9600n81", OpenResult::Failed},
        {kPortNumber, nullptr, "9600x81", OpenResult::Failed},
        {kPortNumber, nullptr, "9600n91", OpenResult::Failed},
        {kPortNumber, nullptr, "9600N81", OpenResult::Failed},
        {kPortNumber, nullptr, "", OpenResult::Failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("COM") + std::to_string(c.portNumber) + " "
                     + (c.device ? c.device : "pty") + " \"" + c.settings + "\"");
        setenv("MRD_COM3", c.device ? c.device : pty.slavePath().c_str(), 1);
        EXPECT_EQ(port.open(c.portNumber, c.settings), c.expected);
        EXPECT_FALSE(port.isOpen());
        EXPECT_FALSE(port.errorText().empty());
    }
    std::remove(notATty.c_str());
}

TEST_F(QtSerialPortTest, SecondPortOnTheSameDeviceIsInUseUntilTheFirstCloses)
{
    ASSERT_EQ(port.open(kPortNumber, "9600n81"), OpenResult::Ok) << port.errorText();

    QtSerialPort other;
    EXPECT_EQ(other.open(kPortNumber, "9600n81"), OpenResult::InUse);
    EXPECT_FALSE(other.isOpen());
    EXPECT_FALSE(other.errorText().empty());

    port.close();
    EXPECT_EQ(other.open(kPortNumber, "9600n81"), OpenResult::Ok) << other.errorText();
}

TEST_F(QtSerialPortTest, ReopeningAnOpenPortClosesItFirst)
{
    ASSERT_EQ(port.open(kPortNumber, "9600n81"), OpenResult::Ok) << port.errorText();
    EXPECT_EQ(port.open(kPortNumber, "38400e72"), OpenResult::Ok) << port.errorText();
    EXPECT_TRUE(port.isOpen());
}

TEST_F(QtSerialPortTest, EveryOperationOnAClosedPortFails)
{
    auto expectAllFail = [](QtSerialPort& closed) {
        EXPECT_FALSE(closed.isOpen());
        EXPECT_EQ(closed.bytesWaiting(), std::nullopt);
        EXPECT_EQ(closed.read(1), std::nullopt);
        EXPECT_EQ(closed.readAll(), std::nullopt);
        EXPECT_FALSE(closed.write(Bytes{kEnq}));
        EXPECT_FALSE(closed.discardInput());
        EXPECT_FALSE(closed.waitForData(0ms));
        closed.close();
    };
    {
        SCOPED_TRACE("never opened");
        expectAllFail(port);
    }
    ASSERT_EQ(port.open(kPortNumber, "9600n81"), OpenResult::Ok) << port.errorText();
    port.close();
    {
        SCOPED_TRACE("closed after use");
        expectAllFail(port);
    }
}

TEST_F(QtSerialPortTest, BytesWaitingCountsWhatTheDriverHoldsWithoutAWait)
{
    ASSERT_EQ(port.open(kPortNumber, "9600n81"), OpenResult::Ok) << port.errorText();
    deviceSends({0x10, 0x11, 0x12, 0x13, 0x14});

    EXPECT_EQ(port.bytesWaiting(), 5u);
    EXPECT_EQ(port.read(2), (Bytes{0x10, 0x11}));
    EXPECT_EQ(port.bytesWaiting(), 3u);
    EXPECT_EQ(port.readAll(), (Bytes{0x12, 0x13, 0x14}));
    EXPECT_EQ(port.bytesWaiting(), 0u);
}

TEST_F(QtSerialPortTest, InputFromBeforeTheOpenIsDiscarded)
{
    deviceSends({0xAA, 0xBB});
    ASSERT_EQ(port.open(kPortNumber, "9600n81"), OpenResult::Ok) << port.errorText();
    EXPECT_EQ(port.bytesWaiting(), 0u);
}

TEST_F(QtSerialPortTest, DiscardInputDropsWhatTheDriverHoldsToo)
{
    ASSERT_EQ(port.open(kPortNumber, "9600n81"), OpenResult::Ok) << port.errorText();
    deviceSends({0x01});
    ASSERT_EQ(port.bytesWaiting(), 1u);
    deviceSends({0x02, 0x03});

    EXPECT_TRUE(port.discardInput());
    EXPECT_EQ(port.bytesWaiting(), 0u);
}

TEST_F(QtSerialPortTest, WaitOnAHungUpLineSleepsOutItsTimeout)
{
    ASSERT_EQ(port.open(kPortNumber, "9600n81"), OpenResult::Ok) << port.errorText();
    pty.hangUp();

    const auto wallStart = std::chrono::steady_clock::now();
    const auto cpuStart = processCpuTime();
    EXPECT_FALSE(port.waitForData(200ms));
    const auto cpu = processCpuTime() - cpuStart;
    const auto wall = std::chrono::steady_clock::now() - wallStart;

    EXPECT_GE(wall, 200ms);
    EXPECT_LT(cpu, wall / 10);
    // Silent, not failed: the exchange above it decides what a silent line means.
    EXPECT_TRUE(port.isOpen());
    EXPECT_EQ(port.bytesWaiting(), 0u);
}

// The window's event loop runs between the ticks of a poll: a line whose other end has hung up
// reads as readable for ever, and nothing may keep waking the loop for it, before the next tick
// touches the port or after.
TEST_F(QtSerialPortTest, AHungUpLineDoesNotWakeTheEventLoop)
{
    ASSERT_EQ(port.open(kPortNumber, "9600n81"), OpenResult::Ok) << port.errorText();
    pty.locked([&] { reader.on({0x31, 0x30}).reply("P0Y"); });
    ASSERT_TRUE(port.write(kStatusFrame));
    EXPECT_EQ(readAtLeast(port, 1), Bytes{kAck});
    EXPECT_TRUE(port.discardInput());
    pty.hangUp();

    EXPECT_LT(threadCpuTimeOfEventLoop(300ms), 30ms) << "before the next exchange";
    EXPECT_FALSE(port.discardInput());
    EXPECT_FALSE(port.write(kStatusFrame));
    EXPECT_EQ(port.bytesWaiting(), 0u);
    EXPECT_LT(threadCpuTimeOfEventLoop(300ms), 30ms) << "after it";
    EXPECT_TRUE(port.isOpen());
}

}  // namespace
}  // namespace mrd
