#include "platform/QtSerialPort.h"

#include "link/PortSettings.h"
#include "platform/PortNames.h"

#include <QSerialPort>
#include <QSocketNotifier>
#include <QString>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <climits>
#include <filesystem>
#include <system_error>
#include <thread>

#include <unistd.h>

namespace mrd {

namespace {

// Long enough for a full frame at 1200 baud; a line that takes nothing for this long is stuck.
constexpr int kWriteStallMs = 1000;

std::optional<QSerialPort::Parity> parityFor(char letter)
{
    switch (letter) {
    case 'n': return QSerialPort::NoParity;
    case 'e': return QSerialPort::EvenParity;
    case 'o': return QSerialPort::OddParity;
    default: return std::nullopt;
    }
}

std::optional<QSerialPort::DataBits> dataBitsFor(int bits)
{
    switch (bits) {
    case 7: return QSerialPort::Data7;
    case 8: return QSerialPort::Data8;
    default: return std::nullopt;
    }
}

std::optional<QSerialPort::StopBits> stopBitsFor(int bits)
{
    switch (bits) {
    case 1: return QSerialPort::OneStop;
    case 2: return QSerialPort::TwoStop;
    default: return std::nullopt;
    }
}

OpenResult outcomeFor(QSerialPort::SerialPortError error)
{
    switch (error) {
    case QSerialPort::DeviceNotFoundError: return OpenResult::NoSuchPort;
    // Qt reports a lock file held by another port, TIOCEXCL and EACCES alike as this one;
    // open() tells EACCES apart.
    case QSerialPort::PermissionError: return OpenResult::InUse;
    default: return OpenResult::Failed;
    }
}

}  // namespace

QtSerialPort::QtSerialPort() : port_(std::make_unique<QSerialPort>()) {}

QtSerialPort::~QtSerialPort() = default;

OpenResult QtSerialPort::open(int portNumber, std::string_view settingsText)
{
    close();
    errorText_.clear();

    const auto path = devicePathForPort(portNumber);
    if (!path) {
        errorText_ = "COM" + std::to_string(portNumber) + " is not a port of this program";
        return OpenResult::NoSuchPort;
    }
    const auto settings = parsePortSettings(settingsText);
    const auto parity = settings ? parityFor(settings->parity) : std::nullopt;
    const auto dataBits = settings ? dataBitsFor(settings->dataBits) : std::nullopt;
    const auto stopBits = settings ? stopBitsFor(settings->stopBits) : std::nullopt;
    if (!parity || !dataBits || !stopBits) {
        errorText_ = "Invalid port settings \"" + std::string(settingsText)
                     + "\" (expected baud digits, parity n/e/o, data bits 7/8, stop bits 1/2)";
        return OpenResult::Failed;
    }

    // Qt takes the device's lock file before it looks for the device, so a missing device whose
    // lock name another port happens to hold would come back as in use.
    std::error_code statError;
    if (!std::filesystem::exists(*path, statError) && !statError) {
        errorText_ = *path + ": no such device";
        return OpenResult::NoSuchPort;
    }

    port_->setPortName(QString::fromStdString(*path));
    port_->setBaudRate(settings->baud);
    port_->setParity(*parity);
    port_->setDataBits(*dataBits);
    port_->setStopBits(*stopBits);
    port_->setFlowControl(QSerialPort::NoFlowControl);

    if (!port_->open(QIODevice::ReadWrite)) {
        OpenResult outcome = outcomeFor(port_->error());
        errorText_ = *path + ": " + port_->errorString().toStdString();
        // Qt says "permission" both for a lock held by another program and for a device we may
        // not open; only the first is a port in use. The second the operator must fix himself,
        // so it carries the system's own reason.
        if (outcome == OpenResult::InUse && ::access(path->c_str(), R_OK | W_OK) != 0) {
            outcome = OpenResult::Failed;
            errorText_ = *path + ": " + std::strerror(errno);
        }
        port_->clearError();
        return outcome;
    }
    // Qt keeps whatever the driver buffered before we opened; a reply to an earlier session's
    // command must not be read as the answer to ours.
    port_->clear(QSerialPort::AllDirections);
    port_->clearError();
    stopBackgroundReads();
    return OpenResult::Ok;
}

void QtSerialPort::stopBackgroundReads()
{
    // Every read here is ours, between events, so Qt's read notifier has nothing to do but let
    // the window's event loop read the line behind our back. Once the other end hangs up, the
    // line reads as readable for ever (and gives nothing), and the notifier would wake the loop
    // without end, a core spinning for as long as the window waits between exchanges. Qt turns
    // the notifier on at the open and again whenever its buffer is read, hence after each.
    for (QSocketNotifier* notifier : port_->findChildren<QSocketNotifier*>())
        if (notifier->type() == QSocketNotifier::Read)
            notifier->setEnabled(false);
}

void QtSerialPort::close()
{
    if (port_->isOpen())
        port_->close();
    port_->clearError();
}

bool QtSerialPort::isOpen() const
{
    return port_->isOpen();
}

void QtSerialPort::pullKernelBytes()
{
    // Without an event loop nothing moves the driver's bytes into Qt's buffer but a wait, and
    // bytesAvailable() counts only Qt's buffer. A failing port (hung up) just leaves the count
    // as it is.
    port_->waitForReadyRead(0);
    port_->clearError();
}

std::optional<std::size_t> QtSerialPort::bytesWaiting()
{
    if (!isOpen())
        return std::nullopt;
    pullKernelBytes();
    return static_cast<std::size_t>(port_->bytesAvailable());
}

std::optional<Bytes> QtSerialPort::read(std::size_t count)
{
    if (!isOpen())
        return std::nullopt;
    pullKernelBytes();
    const QByteArray data = port_->read(static_cast<qint64>(count));
    stopBackgroundReads();
    return Bytes(data.begin(), data.end());
}

std::optional<Bytes> QtSerialPort::readAll()
{
    if (!isOpen())
        return std::nullopt;
    pullKernelBytes();
    const QByteArray data = port_->readAll();
    stopBackgroundReads();
    return Bytes(data.begin(), data.end());
}

bool QtSerialPort::write(std::span<const std::uint8_t> bytes)
{
    if (!isOpen())
        return false;
    if (bytes.empty())
        return true;
    const auto size = static_cast<qint64>(bytes.size());
    if (port_->write(reinterpret_cast<const char*>(bytes.data()), size) != size)
        return writeFailed();
    // write() only fills Qt's buffer; with no event loop it leaves only while we wait for it.
    // Each successful wait has moved some bytes, so the loop ends unless the line stalls.
    while (port_->bytesToWrite() > 0) {
        if (!port_->waitForBytesWritten(kWriteStallMs))
            return writeFailed();
    }
    return true;
}

bool QtSerialPort::writeFailed()
{
    errorText_ = port_->errorString().toStdString();
    // What did not leave must not go out later, in the middle of another exchange; and left in
    // Qt's buffer on a line that has hung up, it would keep the event loop trying to write it.
    port_->clear(QSerialPort::Output);
    port_->clearError();
    return false;
}

bool QtSerialPort::discardInput()
{
    if (!isOpen())
        return false;
    pullKernelBytes();
    const bool cleared = port_->clear(QSerialPort::Input);
    port_->clearError();
    return cleared;
}

bool QtSerialPort::waitForData(std::chrono::milliseconds timeout)
{
    const auto start = std::chrono::steady_clock::now();
    if (!isOpen()) {
        // Even here a caller's polling loop must not spin.
        if (timeout > timeout.zero())
            std::this_thread::sleep_for(timeout);
        return false;
    }
    const int timeoutMs = static_cast<int>(std::max<std::chrono::milliseconds::rep>(
        0, std::min<std::chrono::milliseconds::rep>(timeout.count(), INT_MAX)));
    const bool arrived = port_->waitForReadyRead(timeoutMs);
    port_->clearError();
    if (arrived)
        return true;
    // A port whose other end hung up fails the wait at once, and keeps doing so; the callers
    // poll in a loop until their deadline, so returning early would make that loop spin.
    const auto left = timeout - (std::chrono::steady_clock::now() - start);
    if (left > std::chrono::steady_clock::duration::zero())
        std::this_thread::sleep_for(left);
    return false;
}

}  // namespace mrd
