#include "link/DispenserExchanges.h"

#include "link/CommandFrame.h"

#include <algorithm>

namespace mrd::anyreply {

namespace {

bool isFrame(const Bytes& bytes)
{
    return bytes.size() >= 3 && bytes.front() == STX && bytes[bytes.size() - 2] == ETX;
}

}  // namespace

std::vector<DispenserExchange> exchangesOf(
    const std::vector<TimedPort::Event>& events, std::size_t first, std::size_t end,
    const std::function<std::chrono::nanoseconds(std::size_t event)>& stepEnd,
    std::vector<Bytes>& stray)
{
    std::vector<DispenserExchange> exchanges;
    for (std::size_t i = first; i < end && i < events.size(); ++i) {
        const TimedPort::Event& event = events[i];
        DispenserExchange* current = exchanges.empty() ? nullptr : &exchanges.back();
        if (event.write && isFrame(event.bytes)) {
            if (current)
                current->end = std::min(current->end, event.at);
            DispenserExchange next;
            next.text = std::string(event.bytes.begin() + 1, event.bytes.end() - 2);
            next.event = i;
            next.sent = event.at;
            next.end = stepEnd(i);
            exchanges.push_back(std::move(next));
        } else if (event.write && current && event.bytes == Bytes{ENQ} && !current->enqAt) {
            current->enqAt = event.at;
        } else if (event.write && current && event.bytes.size() == 3 && event.bytes[0] == ACK
                   && !current->hostAnswer) {
            current->hostAnswer = event.bytes;
        } else if (event.write) {
            stray.push_back(event.bytes);
        } else if (current && !current->enqAt) {
            if (!current->firstReadAt)
                current->firstReadAt = event.at;
            current->first.insert(current->first.end(), event.bytes.begin(), event.bytes.end());
            ++current->firstReads;
        } else if (current) {
            current->replied.insert(current->replied.end(), event.bytes.begin(),
                                    event.bytes.end());
            ++current->replyReads;
        }
    }
    return exchanges;
}

}  // namespace mrd::anyreply
