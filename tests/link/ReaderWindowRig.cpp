#include "link/ReaderWindowRig.h"

#include "magnetic/AutoTestLog.h"

#include <fstream>
#include <iterator>

namespace mrd::anyreply {

// What the window holds on to for its whole life passes each call on to the bench of the run.
class ReaderWindowRig::Port final : public SerialPort {
public:
    SerialPort* to = nullptr;

    OpenResult open(int number, std::string_view settings) override
    {
        return to->open(number, settings);
    }
    std::string errorText() const override { return to->errorText(); }
    void close() override { to->close(); }
    bool isOpen() const override { return to->isOpen(); }
    std::optional<std::size_t> bytesWaiting() override { return to->bytesWaiting(); }
    std::optional<Bytes> read(std::size_t count) override { return to->read(count); }
    std::optional<Bytes> readAll() override { return to->readAll(); }
    bool write(std::span<const std::uint8_t> bytes) override { return to->write(bytes); }
    bool discardInput() override { return to->discardInput(); }
    bool waitForData(std::chrono::milliseconds timeout) override
    {
        return to->waitForData(timeout);
    }
};

class ReaderWindowRig::Time final : public Clock {
public:
    Clock* to = nullptr;

    double secondsSinceMidnight() override { return to->secondsSinceMidnight(); }
    std::uint32_t tickMs() override { return to->tickMs(); }
    std::chrono::nanoseconds monotonic() override { return to->monotonic(); }
    void sleepFor(std::chrono::nanoseconds duration) override { to->sleepFor(duration); }
};

class ReaderWindowRig::Boxes final : public Dialogs {
public:
    Dialogs* to = nullptr;

    void showBox(const Box& box) override { to->showBox(box); }
    bool askOkCancel(const Box& question) override { return to->askOkCancel(question); }
    std::optional<std::string> askSaveFileName(const SaveFileRequest& request) override
    {
        return to->askSaveFileName(request);
    }
    int runModal(ModalDialog& dialog) override { return to->runModal(dialog); }
};

ReaderWindowRig::ReaderWindowRig(const std::string& model)
    : port_(std::make_unique<Port>()),
      clock_(std::make_unique<Time>()),
      dialogs_(std::make_unique<Boxes>()),
      model_(model)
{
    detach();
    window_ = std::make_unique<ReaderMain>(ReaderServices{
        *port_, *clock_, *dialogs_, folder_.path().string(), [] {}, timers_});
    window_->setTypeLabel(model_);
}

ReaderWindowRig::~ReaderWindowRig() = default;

void ReaderWindowRig::attach(Bench& bench)
{
    port_->to = &bench.port;
    clock_->to = &bench.clock;
    dialogs_->to = &bench.dialogs;
    window_->session.PortOpenFlag = true;
    window_->session.DetectedModel = model_;
}

void ReaderWindowRig::detach()
{
    port_->to = &idlePort_;
    clock_->to = &idleClock_;
    dialogs_->to = &idleDialogs_;
}

std::string ReaderWindowRig::record() const
{
    std::ifstream in(folder_.path() / AutoTestLog::kFileName, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace mrd::anyreply
