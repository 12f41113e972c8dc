#include "support/RandomDispenser.h"

#include "link/CommandFrame.h"
#include "support/SimMrd762.h"

#include <array>

namespace mrd::test {

using std::chrono::milliseconds;

namespace {

constexpr std::uint8_t NAK = 0x15;

// The MRD-762's acknowledgement around its 5 s whole-second deadline (4.5 to 5.5 s), and beyond.
constexpr std::array<int, 10> kAroundAckDeadline{1000, 3000, 4400, 4499, 4501,
                                                 4999, 5001, 5499, 5501, 6000};
// Its replies around the 200 ms and 500 ms pauses and the door look's 2 s (1.5 to 2.5 s).
constexpr std::array<int, 15> kAroundReplyWaits762{100,  199,  201,  300,  499,  501,  700, 1499,
                                                   1501, 1999, 2001, 2499, 2501, 3000, 6000};
constexpr std::array<int, 9> kPieceGaps762{1, 50, 150, 199, 250, 350, 499, 1000, 2000};
// The MRD-781's answers around its 100 ms and 250 ms pauses.
constexpr std::array<int, 13> kAroundWaits781{50,  90,  99,  101, 110, 150, 240,
                                              249, 251, 260, 300, 500, 1000};
constexpr std::array<int, 8> kPieceGaps781{1, 20, 60, 90, 110, 150, 200, 300};

// The status characters the units send, the common ones more often; errors rarer, so a test
// started on the unit runs a few cycles before one stops it.
constexpr std::array<char, 6> kBin762{'0', '0', '0', '0', '1', '2'};
constexpr std::array<char, 12> kOperation762{'0', '0', '0', '0', '8', '8',
                                             '8', '4', '4', '1', '2', '5'};
constexpr std::array<char, 9> kStacker762{'0', '0', '0', '1', '2', '3', '4', '8', '9'};
constexpr std::array<char, 18> kPosition762{'0', '0', '1', '1', '1', '2', '3', '4', '6',
                                            '8', '9', '9', 'A', 'B', 'C', 'E', '5', 'D'};
constexpr std::array<char, 5> kDoor762{'0', '1', '1', '\0', 'x'};
constexpr std::array<char, 14> kDispense781{'0', '0', '1', '1', '2', '2', '3',
                                            '3', '3', '3', '3', '4', '5', '6'};
constexpr std::array<char, 7> kStacker781{'0', '0', '0', '0', '1', '2', '3'};

constexpr milliseconds kPrompt762{1};
constexpr milliseconds kReplyAfter762{20};
constexpr milliseconds kPrompt781{5};

bool isStatusCommand762(const std::string& command)
{
    return command == "AP" || command == "RF" || command == "SI";
}

}  // namespace

std::vector<Transmission> RandomDispenser::receive(std::span<const std::uint8_t> bytes)
{
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
    return model_ == Model::Mrd762 ? takeMrd762() : takeMrd781();
}

std::vector<Transmission> RandomDispenser::takeMrd762()
{
    const auto enq = [this](Bytes& buffer, std::vector<Transmission>& out) {
        if (buffer.front() != ENQ)
            return SimMrd762::Lead::NotMine;
        buffer.erase(buffer.begin());
        if (awaitingEnq_)
            for (Transmission& t : reply762(*awaitingEnq_))
                out.push_back(std::move(t));
        awaitingEnq_.reset();
        return SimMrd762::Lead::Taken;
    };
    return SimMrd762::readHostBytes(buffer_, enq, [this](const Bytes& frame) {
        awaitingEnq_ = std::string(frame.begin() + 1, frame.end() - 2);
        return firstAnswer762();
    });
}

std::vector<Transmission> RandomDispenser::firstAnswer762()
{
    const std::size_t kind = rng_.below(100);
    if (kind < 62)
        return {{kPrompt762, {ACK}}};
    if (kind < 70)
        return {{milliseconds(rng_.pick(kAroundAckDeadline)), {ACK}}};
    if (kind < 78) {
        Bytes bytes{ACK};
        const Bytes more = rng_.percent(50) ? randomBytes(12)
                                            : formedReply762("SF", statusCharacters762("AP"));
        bytes.insert(bytes.end(), more.begin(), more.end());
        return deliver(std::move(bytes), delay(kAroundAckDeadline, 20), kPieceGaps762);
    }
    if (kind < 85)
        return {{delay(kAroundAckDeadline, 20), {NAK}}};
    if (kind < 90) {
        Bytes stray = randomBytes(4);
        if (stray.empty() || stray.front() == ACK)
            stray.insert(stray.begin(), 0x80);
        return deliver(std::move(stray), delay(kAroundAckDeadline, 30), kPieceGaps762);
    }
    return {};
}

std::vector<Transmission> RandomDispenser::reply762(const std::string& command)
{
    const milliseconds after = delay(kAroundReplyWaits762, 40) + kReplyAfter762;
    const std::size_t kind = rng_.below(100);
    if (!isStatusCommand762(command)) {
        // The commands that do something send nothing back, as a rule.
        if (kind < 80)
            return {};
        return deliver(kind < 90 ? randomBytes(12)
                                 : formedReply762("SF", statusCharacters762("AP")),
                       after, kPieceGaps762);
    }
    if (kind < 8)
        return {};
    if (kind < 15)
        return deliver(randomBytes(20), after, kPieceGaps762);
    return deliver(formedReply762(command == "SI" ? "SI" : "SF", statusCharacters762(command)),
                   after, kPieceGaps762);
}

std::string RandomDispenser::statusCharacters762(const std::string& command)
{
    if (command == "SI")
        return {rng_.pick(kDoor762), rng_.pick(kDoor762)};
    std::string characters;
    if (command != "RF")
        characters += rng_.pick(kBin762);
    characters += rng_.pick(kOperation762);
    characters += rng_.pick(kStacker762);
    characters += rng_.pick(kPosition762);
    return characters;
}

Bytes RandomDispenser::formedReply762(const std::string& marker, std::string characters)
{
    const std::size_t kind = rng_.below(100);
    if (kind >= 65 && kind < 72)
        for (char& c : characters)
            c = static_cast<char>(rng_.byte());
    std::string text = marker;
    if (kind >= 72 && kind < 78)
        text[rng_.below(2)] = rng_.percent(50) ? 'X' : static_cast<char>(rng_.byte());
    Bytes reply = SimMrd762::frameFor(text + characters);
    // The check byte is never compared: a wrong one is still a reply of the right form.
    if (rng_.percent(10))
        reply.back() ^= static_cast<std::uint8_t>(1 + rng_.below(255));
    if (kind >= 78 && kind < 86) {
        reply.pop_back();
    } else if (kind >= 86 && kind < 93) {
        reply.push_back(rng_.byte());
    } else if (kind >= 93) {
        const std::size_t length = rng_.percent(50) ? rng_.below(reply.size() - 1)
                                                    : reply.size() + 2 + rng_.below(10);
        reply.resize(length, rng_.byte());
    }
    return reply;
}

std::vector<Transmission> RandomDispenser::takeMrd781()
{
    // The host's answer to a status reply: ACK and the address, three bytes.
    const auto answer = [](Bytes& buffer, std::vector<Transmission>&) {
        if (buffer.front() != ACK)
            return SimMrd762::Lead::NotMine;
        if (buffer.size() < 3)
            return SimMrd762::Lead::Coming;
        buffer.erase(buffer.begin(), buffer.begin() + 3);
        return SimMrd762::Lead::Taken;
    };
    return SimMrd762::readHostBytes(buffer_, answer, [this](const Bytes& frame) {
        return answer781(std::string(frame.begin() + 1, frame.end() - 2));
    });
}

std::vector<Transmission> RandomDispenser::answer781(const std::string& text)
{
    const std::string address = text.substr(0, 2);
    if (text.substr(address.size()) == "AP")
        return status781(address);
    const auto from = [&](std::uint8_t first, const std::string& unit) {
        Bytes bytes{first};
        bytes.insert(bytes.end(), unit.begin(), unit.end());
        return bytes;
    };
    const std::size_t kind = rng_.below(100);
    Bytes answer;
    if (kind < 60)
        answer = from(ACK, address);
    else if (kind < 68)
        answer = from(NAK, address);
    else if (kind < 74)
        answer = from(ACK, otherAddress(address));
    else if (kind < 78)
        answer = from(static_cast<std::uint8_t>(rng_.byte() | 0x80), address);
    else if (kind < 83)
        answer = from(ACK, address.substr(0, 1));
    else if (kind < 88)
        answer = from(ACK, address + static_cast<char>(rng_.byte()));
    else if (kind < 93)
        answer = randomBytes(12);
    else
        return {};
    return deliver(std::move(answer), delay(kAroundWaits781, 40), kPieceGaps781);
}

std::vector<Transmission> RandomDispenser::status781(const std::string& address)
{
    const std::size_t kind = rng_.below(100);
    std::string acknowledged = address;
    std::string replying = address;
    std::string characters{rng_.pick(kDispense781), rng_.pick(kStacker781)};
    std::uint8_t first = ACK;
    if (kind >= 55 && kind < 62) {
        // Bytes the program does not examine: the acknowledgement's address, STX, ETX, check.
        acknowledged = {static_cast<char>(rng_.byte()), static_cast<char>(rng_.byte())};
    } else if (kind >= 62 && kind < 67) {
        characters = {static_cast<char>(rng_.byte()), static_cast<char>(rng_.byte())};
    } else if (kind >= 67 && kind < 72) {
        replying = otherAddress(address);
        acknowledged = replying;
    } else if (kind >= 72 && kind < 76) {
        first = NAK;
    }
    Bytes reply{first};
    reply.insert(reply.end(), acknowledged.begin(), acknowledged.end());
    if (kind >= 86 && kind < 90) {
        // The acknowledgement alone.
        return deliver(std::move(reply), delay(kAroundWaits781, 40), kPieceGaps781);
    }
    const Bytes status = SimMrd762::frameFor(replying + characters);
    reply.insert(reply.end(), status.begin(), status.end());
    if (kind >= 55 && kind < 62) {
        reply[3] = rng_.percent(50) ? reply[3] : rng_.byte();
        reply[8] = rng_.percent(50) ? reply[8] : rng_.byte();
        reply[9] = rng_.byte();
    }
    if (kind >= 76 && kind < 81)
        reply.pop_back();
    else if (kind >= 81 && kind < 86)
        reply.push_back(rng_.byte());
    else if (kind >= 90 && kind < 95)
        reply = randomBytes(20);
    else if (kind >= 95)
        return {};
    return deliver(std::move(reply), delay(kAroundWaits781, 40), kPieceGaps781);
}

Bytes RandomDispenser::randomBytes(std::size_t most)
{
    Bytes bytes;
    for (std::size_t n = rng_.below(most + 1); n > 0; --n)
        bytes.push_back(rng_.byte());
    return bytes;
}

std::string RandomDispenser::otherAddress(const std::string& own)
{
    for (;;) {
        const std::size_t n = rng_.below(16);
        std::string address = (n < 10 ? "0" : "") + std::to_string(n);
        if (address != own)
            return address;
    }
}

milliseconds RandomDispenser::delay(std::span<const int> around, unsigned latePercent)
{
    if (!rng_.percent(latePercent))
        return model_ == Model::Mrd762 ? kPrompt762 : kPrompt781;
    return milliseconds(around[rng_.below(around.size())]);
}

std::vector<Transmission> RandomDispenser::deliver(Bytes bytes, milliseconds after,
                                                   std::span<const int> gaps)
{
    return deliverInPieces(rng_, std::move(bytes), after, gaps);
}

}  // namespace mrd::test
