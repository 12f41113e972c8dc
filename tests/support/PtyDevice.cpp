#include "support/PtyDevice.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <map>
#include <stdexcept>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/eventfd.h>
#include <termios.h>
#include <unistd.h>

namespace mrd::test {

namespace {

// The thread re-checks for a stop at least this often even if the wake-up is missed.
constexpr int kPollStepMs = 50;

void makeRaw(int fd)
{
    termios attributes{};
    if (tcgetattr(fd, &attributes) != 0)
        throw std::runtime_error(std::string("tcgetattr: ") + std::strerror(errno));
    cfmakeraw(&attributes);
    if (tcsetattr(fd, TCSANOW, &attributes) != 0)
        throw std::runtime_error(std::string("tcsetattr: ") + std::strerror(errno));
}

int msUntil(std::chrono::steady_clock::time_point due)
{
    const auto left = due - std::chrono::steady_clock::now();
    if (left <= std::chrono::steady_clock::duration::zero())
        return 0;
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
    return static_cast<int>(std::min<std::chrono::milliseconds::rep>(ms, kPollStepMs));
}

}  // namespace

PtyDevice::PtyDevice(SimDevice& device) : device_(device)
{
    if (openpty(&master_, &slave_, nullptr, nullptr, nullptr) != 0)
        throw std::runtime_error(std::string("openpty: ") + std::strerror(errno));
    makeRaw(master_);
    makeRaw(slave_);
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    slavePath_ = ttyname(slave_);
    wakeFd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wakeFd_ < 0)
        throw std::runtime_error(std::string("eventfd: ") + std::strerror(errno));
    thread_ = std::thread([this] { run(); });
}

PtyDevice::~PtyDevice()
{
    stop();
    if (master_ >= 0)
        ::close(master_);
    ::close(slave_);
    ::close(wakeFd_);
}

void PtyDevice::stop()
{
    stopping_ = true;
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto written = ::write(wakeFd_, &one, sizeof one);
    if (thread_.joinable())
        thread_.join();
}

void PtyDevice::hangUp()
{
    stop();
    if (master_ >= 0) {
        ::close(master_);
        master_ = -1;
    }
}

void PtyDevice::send(const Bytes& bytes)
{
    writeToMaster(bytes);
}

bool PtyDevice::slaveHasInput(std::chrono::milliseconds timeout) const
{
    pollfd slave{slave_, POLLIN, 0};
    return ::poll(&slave, 1, static_cast<int>(timeout.count())) == 1 && (slave.revents & POLLIN);
}

void PtyDevice::writeToMaster(const Bytes& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const auto n = ::write(master_, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            // The program is not reading and the driver's buffer is full: wait for room, unless
            // we are being stopped, when the rest no longer matters.
            if (stopping_)
                return;
            pollfd out{master_, POLLOUT, 0};
            ::poll(&out, 1, kPollStepMs);
        } else {
            return;
        }
    }
}

void PtyDevice::run()
{
    using Clock = std::chrono::steady_clock;
    // Due time -> bytes; a multimap keeps transmissions due at the same moment in order.
    std::multimap<Clock::time_point, Bytes> pending;
    std::array<std::uint8_t, 4096> buffer{};
    bool masterUsable = true;

    while (!stopping_) {
        const int timeout = pending.empty() ? kPollStepMs : msUntil(pending.begin()->first);
        std::array<pollfd, 2> fds{{{masterUsable ? master_ : -1, POLLIN, 0}, {wakeFd_, POLLIN, 0}}};
        if (::poll(fds.data(), fds.size(), timeout) < 0 && errno != EINTR)
            break;
        if (stopping_)
            break;

        if (fds[0].revents & POLLIN) {
            const auto n = ::read(master_, buffer.data(), buffer.size());
            if (n > 0) {
                const auto received = Clock::now();
                std::scoped_lock lock(deviceMutex_);
                for (auto& t : device_.receive(std::span(buffer.data(), static_cast<std::size_t>(n))))
                    pending.emplace(received + t.after, std::move(t.bytes));
            }
        } else if (fds[0].revents & (POLLHUP | POLLERR)) {
            // Nobody has the slave open (before the program opens it, we do): a hung-up master
            // would report this at once on every poll.
            masterUsable = false;
        }

        while (!pending.empty() && pending.begin()->first <= Clock::now()) {
            writeToMaster(pending.begin()->second);
            pending.erase(pending.begin());
        }
    }
}

}  // namespace mrd::test
