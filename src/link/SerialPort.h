#pragma once

#include "link/Bytes.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace mrd {

enum class OpenResult {
    Ok,
    NoSuchPort,  // the port number names no device
    InUse,       // another program holds the port (or we may not open it)
    Failed,      // anything else; errorText() says why
};

// The one serial line of a window. Every operation on a closed port fails in a way the caller sees:
// false, or nullopt; none throws.
class SerialPort {
public:
    virtual ~SerialPort() = default;

    // Opens port `portNumber` (1 for "COM1") with a settings text such as "9600n81". Input that
    // arrived before the open is discarded. A port that is already open is closed first.
    virtual OpenResult open(int portNumber, std::string_view settings) = 0;
    // The system's reason for the last failure, for the operator.
    virtual std::string errorText() const = 0;
    // Closing a closed port does nothing.
    virtual void close() = 0;
    virtual bool isOpen() const = 0;

    // Bytes received and not yet read.
    virtual std::optional<std::size_t> bytesWaiting() = 0;
    // Up to `count` of the bytes waiting, oldest first; never waits.
    virtual std::optional<Bytes> read(std::size_t count) = 0;
    // Every byte waiting; never waits.
    virtual std::optional<Bytes> readAll() = 0;
    // Returns once the bytes have left for the line.
    virtual bool write(std::span<const std::uint8_t> bytes) = 0;
    // Drops every byte received and not yet read.
    virtual bool discardInput() = 0;
    // Blocks until more bytes arrive or `timeout` passes, whichever is first; never returns
    // early without either (a port whose other end hung up sleeps out the timeout).
    // False when nothing new arrived or the port is closed.
    virtual bool waitForData(std::chrono::milliseconds timeout) = 0;
};

}  // namespace mrd
