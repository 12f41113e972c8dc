#pragma once

#include "link/SerialPort.h"

#include <memory>
#include <string>

class QSerialPort;

namespace mrd {

// The serial line over QSerialPort, used without an event loop: every call blocks on the port for
// at most its own bounded time, so it can run on the window's thread between events.
//
// Guarantees beyond SerialPort's: a port held by another QtSerialPort, in this process or another,
// opens as InUse (QSerialPort keeps a lock file per device for as long as it is open); so does a
// device we may not open. A wait on a port whose other end has hung up sleeps out its timeout
// instead of returning at once, and such a line never wakes the thread's event loop. Does not
// guarantee that written bytes have left the UART, only that the kernel has taken them.
class QtSerialPort final : public SerialPort {
public:
    QtSerialPort();
    ~QtSerialPort() override;

    QtSerialPort(const QtSerialPort&) = delete;
    QtSerialPort& operator=(const QtSerialPort&) = delete;

    OpenResult open(int portNumber, std::string_view settings) override;
    std::string errorText() const override { return errorText_; }
    void close() override;
    bool isOpen() const override;

    std::optional<std::size_t> bytesWaiting() override;
    std::optional<Bytes> read(std::size_t count) override;
    std::optional<Bytes> readAll() override;
    bool write(std::span<const std::uint8_t> bytes) override;
    bool discardInput() override;
    bool waitForData(std::chrono::milliseconds timeout) override;

private:
    void pullKernelBytes();
    void stopBackgroundReads();
    // Ends a write that failed: the reason kept, the bytes not sent dropped; false.
    bool writeFailed();

    std::unique_ptr<QSerialPort> port_;
    std::string errorText_;
};

}  // namespace mrd
