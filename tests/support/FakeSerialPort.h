#pragma once

#include "link/SerialPort.h"
#include "support/FakeClock.h"
#include "support/SimDevice.h"

#include <chrono>
#include <deque>
#include <string>
#include <vector>

namespace mrd::test {

// Joins the program to a simulated device on fake time: what the program writes reaches the
// device at once; what the device sends arrives at the fake time it chose. Waiting for data moves
// the clock straight to the next arriving byte or to the end of the timeout.
class FakeSerialPort final : public SerialPort {
public:
    FakeSerialPort(FakeClock& clock, SimDevice* device = nullptr);

    OpenResult open(int portNumber, std::string_view settings) override;
    std::string errorText() const override { return errorText_; }
    void close() override { open_ = false; }
    bool isOpen() const override { return open_; }
    std::optional<std::size_t> bytesWaiting() override;
    std::optional<Bytes> read(std::size_t count) override;
    std::optional<Bytes> readAll() override;
    bool write(std::span<const std::uint8_t> bytes) override;
    bool discardInput() override;
    bool waitForData(std::chrono::milliseconds timeout) override;

    void setDevice(SimDevice* device) { device_ = device; }
    // What the next open() answers (and the reason it gives).
    void setOpenResult(OpenResult result, std::string errorText = {});
    // Opens without going through open(), for tests that start with a set-up port.
    void openNow() { open_ = true; }
    // Every write fails while set, as a port that refuses the bytes.
    void refuseWrites(bool refuse = true) { refuseWrites_ = refuse; }
    // Bytes that arrive `after` from now whatever the program sends, e.g. stale input.
    void inject(Bytes bytes, std::chrono::milliseconds after = {});

    // Everything written, one entry per write.
    const std::vector<Bytes>& writes() const { return writes_; }
    int lastPortNumber() const { return portNumber_; }
    const std::string& lastSettings() const { return settings_; }
    int waitCalls() const { return waitCalls_; }

private:
    struct Pending {
        std::chrono::nanoseconds at;
        Bytes bytes;
    };
    void deliverDue();

    FakeClock& clock_;
    SimDevice* device_;
    bool open_ = false;
    OpenResult openResult_ = OpenResult::Ok;
    std::string errorText_;
    int portNumber_ = 0;
    std::string settings_;
    std::deque<Pending> pending_;  // ordered by arrival time
    Bytes received_;
    std::vector<Bytes> writes_;
    int waitCalls_ = 0;
    bool refuseWrites_ = false;
};

}  // namespace mrd::test
