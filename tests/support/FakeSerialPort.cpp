#include "support/FakeSerialPort.h"

#include <algorithm>

namespace mrd::test {

FakeSerialPort::FakeSerialPort(FakeClock& clock, SimDevice* device)
    : clock_(clock), device_(device)
{
}

OpenResult FakeSerialPort::open(int portNumber, std::string_view settings)
{
    portNumber_ = portNumber;
    settings_ = std::string(settings);
    open_ = openResult_ == OpenResult::Ok;
    if (open_) {
        deliverDue();
        received_.clear();
    }
    return openResult_;
}

void FakeSerialPort::setOpenResult(OpenResult result, std::string errorText)
{
    openResult_ = result;
    errorText_ = std::move(errorText);
}

void FakeSerialPort::inject(Bytes bytes, std::chrono::milliseconds after)
{
    const Pending item{clock_.monotonic() + after, std::move(bytes)};
    auto at = std::upper_bound(pending_.begin(), pending_.end(), item.at,
                               [](auto t, const Pending& p) { return t < p.at; });
    pending_.insert(at, item);
}

void FakeSerialPort::deliverDue()
{
    while (!pending_.empty() && pending_.front().at <= clock_.monotonic()) {
        const Bytes& bytes = pending_.front().bytes;
        received_.insert(received_.end(), bytes.begin(), bytes.end());
        pending_.pop_front();
    }
}

std::optional<std::size_t> FakeSerialPort::bytesWaiting()
{
    if (!open_)
        return std::nullopt;
    deliverDue();
    return received_.size();
}

std::optional<Bytes> FakeSerialPort::read(std::size_t count)
{
    if (!open_)
        return std::nullopt;
    deliverDue();
    const auto n = static_cast<std::ptrdiff_t>(std::min(count, received_.size()));
    Bytes out(received_.begin(), received_.begin() + n);
    received_.erase(received_.begin(), received_.begin() + n);
    return out;
}

std::optional<Bytes> FakeSerialPort::readAll()
{
    if (!open_)
        return std::nullopt;
    deliverDue();
    return read(received_.size());
}

bool FakeSerialPort::write(std::span<const std::uint8_t> bytes)
{
    if (!open_ || refuseWrites_)
        return false;
    writes_.emplace_back(bytes.begin(), bytes.end());
    if (device_) {
        for (Transmission& t : device_->receive(bytes))
            inject(std::move(t.bytes), t.after);
    }
    return true;
}

bool FakeSerialPort::discardInput()
{
    if (!open_)
        return false;
    deliverDue();
    received_.clear();
    return true;
}

bool FakeSerialPort::waitForData(std::chrono::milliseconds timeout)
{
    ++waitCalls_;
    if (!open_)
        return false;
    const auto now = clock_.monotonic();
    const auto until = now + timeout;
    for (const Pending& p : pending_) {
        if (p.at > now && p.at <= until) {
            clock_.advance(p.at - now);
            return true;
        }
    }
    clock_.advance(timeout);
    return false;
}

}  // namespace mrd::test
