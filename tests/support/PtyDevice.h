#pragma once

#include "link/Bytes.h"
#include "support/SimDevice.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <utility>
#include <string>
#include <thread>

namespace mrd::test {

// A simulated device behind a real pseudo-terminal, so the program's real serial port can talk to
// it: the program opens slavePath(); a background thread hands what arrives at the master to the
// device and writes back each of its transmissions at the time it asked for.
//
//     SimReader reader;
//     PtyDevice pty(reader);
//     pty.locked([&] { reader.on({0x31, 0x30}).reply("P0Y"); });
//     setenv("MRD_COM1", pty.slavePath().c_str(), 1);
//
// The device is borrowed, must outlive this object, and may be touched only inside locked() while
// the thread runs.
class PtyDevice {
public:
    explicit PtyDevice(SimDevice& device);
    ~PtyDevice();

    PtyDevice(const PtyDevice&) = delete;
    PtyDevice& operator=(const PtyDevice&) = delete;

    const std::string& slavePath() const { return slavePath_; }

    // Runs `f` with the device to itself.
    template <class F>
    decltype(auto) locked(F&& f)
    {
        std::scoped_lock lock(deviceMutex_);
        return std::forward<F>(f)();
    }

    // Bytes the device sends now, unasked (stale input, noise).
    void send(const Bytes& bytes);
    // True once the slave side has input to read, within `timeout`. Reads nothing, so a test can
    // be sure bytes sent have reached the driver before the program looks.
    bool slaveHasInput(std::chrono::milliseconds timeout) const;
    // Stops answering and closes the master: the program's port sees the line hung up.
    void hangUp();
    // Stops the thread; the pseudo-terminal stays. Safe to call twice.
    void stop();

private:
    void run();
    void writeToMaster(const Bytes& bytes);

    SimDevice& device_;
    std::mutex deviceMutex_;
    int master_ = -1;
    int slave_ = -1;
    int wakeFd_ = -1;  // eventfd: tells the thread to stop at once
    std::string slavePath_;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

}  // namespace mrd::test
