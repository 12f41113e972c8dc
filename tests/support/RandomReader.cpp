#include "support/RandomReader.h"

#include "link/CommandFrame.h"
#include "support/SimReader.h"

#include <array>

namespace mrd::test {

using std::chrono::milliseconds;

namespace {

// Pauses in milliseconds around the waits of the exchange styles: the looks after 100, 200, 250,
// 300 and 500 ms, the settling 100 ms, the 3, 5 and 12 s deadlines with their rounding, and
// beyond them all.
constexpr std::array<int, 29> kAroundDeadlines{
    1,    2,    60,   99,   101,  150,   199,   201,   249,   251,   299,   301,   499,   501, 1000,
    2400, 2600, 2900, 3100, 4400, 4600,  5000,  5600,  11400, 11600, 12400, 12600, 16000, 25000};

// Gaps between the pieces of one transmission.
constexpr std::array<int, 10> kPieceGaps{1, 50, 90, 110, 200, 300, 2900, 3100, 11900, 12100};

// Bytes the commands look for in a reply text, and the status letters among them, which the
// commands read from the first few text bytes.
constexpr std::array<std::uint8_t, 22> kTextLetters{'Y', 'N', 'E', 'W', 'F', 'Z', 'P', 'A',
                                                     '0', '1', '2', '3', '4', '5', '6', '7',
                                                     '8', '9', ' ', 0x00, 0x06, 0x15};
constexpr std::array<std::uint8_t, 8> kStatusLetters{'Y', 'Y', 'N', 'E', 'W', 'F', 'Z', '0'};

constexpr milliseconds kPrompt{2};

}  // namespace

std::uint64_t Rng::next()
{
    // splitmix64
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint64_t Rng::seedFor(std::uint64_t seed, std::uint64_t series, std::uint64_t run)
{
    Rng mix(seed ^ (series * 0xD1B54A32D192ED03ull));
    mix.state_ ^= run * 0x8CB92BA72F3D8DD7ull;
    return mix.next();
}

std::vector<Transmission> RandomReader::receive(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() == 1 && bytes[0] == ENQ) {
        ++enqs_;
        return reply();
    }
    // The host took an ENQ of the reader's own: the reader sends what it announced.
    if (bytes.size() == 1 && bytes[0] == ACK)
        return reply();
    return firstAnswer();
}

std::vector<Transmission> RandomReader::firstAnswer()
{
    const milliseconds delay = rng_.percent(80)
                                   ? kPrompt
                                   : milliseconds(rng_.pick(kAroundDeadlines));
    Bytes answer;
    const std::size_t kind = rng_.below(100);
    if (kind < 5) {
        onlyPromptNegative_ = false;
        return {};
    }
    if (kind < 10) {
        answer = {0x15};  // NAK
    } else if (kind < 13) {
        answer = {static_cast<std::uint8_t>(rng_.byte() | 0x80)};
    } else {
        answer = {ACK};
        if (kind >= 85)
            for (std::size_t n = 1 + rng_.below(40); n > 0; --n)
                answer.push_back(rng_.byte());
    }
    if (answer != Bytes{ACK} || delay != kPrompt)
        onlyPromptNegative_ = false;
    return deliver(std::move(answer), delay);
}

Bytes RandomReader::replyText(bool negative)
{
    const std::size_t kind = rng_.below(100);
    std::size_t length = kind < 15   ? rng_.below(4)
                         : kind < 70 ? 4 + rng_.below(17)
                         : kind < 90 ? 21 + rng_.below(20)
                                     : 41 + rng_.below(260);
    if (negative && length < 3)
        length = 3;
    Bytes text;
    for (std::size_t i = 0; i < length; ++i) {
        if (i >= 1 && i <= 7 && rng_.percent(60))
            text.push_back(rng_.pick(kStatusLetters));
        else
            text.push_back(rng_.percent(60) ? rng_.pick(kTextLetters) : rng_.byte());
    }
    if (negative) {
        text[0] = 'N';
        if (rng_.percent(70))
            text[2] = static_cast<std::uint8_t>(rng_.below(9));
    } else if (!text.empty() && rng_.percent(70)) {
        text[0] = rng_.percent(80) ? 'P' : 'Y';
    }
    return text;
}

std::vector<Transmission> RandomReader::reply()
{
    const bool prompt = rng_.percent(70);
    const milliseconds delay =
        prompt ? kPrompt : milliseconds(rng_.pick(kAroundDeadlines));
    const std::size_t kind = rng_.below(100);
    const bool negative = kind >= 45 && kind < 60;
    if (!(negative && prompt))
        onlyPromptNegative_ = false;

    Bytes bytes;
    if (kind < 5)
        return {};
    if (kind < 17) {
        const std::size_t size = rng_.percent(40)   ? rng_.below(9)
                                 : rng_.percent(67) ? 9 + rng_.below(32)
                                                    : 41 + rng_.below(260);
        for (std::size_t i = 0; i < size; ++i)
            bytes.push_back(rng_.byte());
        return deliver(std::move(bytes), delay);
    }

    bytes = SimReader::frameFor(replyText(negative));
    if (kind >= 60 && kind < 70) {
        // LEN promising more or less than the text that follows.
        const std::size_t len = std::size_t{bytes[1]} * 256 + bytes[2];
        const std::size_t wrong = rng_.percent(20)   ? rng_.below(0x10000)
                                  : rng_.percent(50) ? len + 1 + rng_.below(20)
                                                     : (len > 0 ? rng_.below(len) : 1);
        bytes[1] = static_cast<std::uint8_t>(wrong >> 8);
        bytes[2] = static_cast<std::uint8_t>(wrong);
    } else if (kind >= 70 && kind < 80) {
        bytes.back() ^= static_cast<std::uint8_t>(1 + rng_.below(255));
    } else if (kind >= 80 && kind < 90) {
        for (std::size_t n = 1 + rng_.below(20); n > 0; --n)
            bytes.push_back(rng_.byte());
    }
    if (negative && prompt)
        return {Transmission{delay, std::move(bytes)}};
    return deliver(std::move(bytes), delay);
}

std::vector<Transmission> RandomReader::deliver(Bytes bytes, milliseconds after)
{
    return deliverInPieces(rng_, std::move(bytes), after, kPieceGaps);
}

std::vector<Transmission> deliverInPieces(Rng& rng, Bytes bytes, milliseconds after,
                                          std::span<const int> gaps)
{
    if (bytes.empty())
        return {};
    if (bytes.size() < 2 || !rng.percent(30))
        return {Transmission{after, std::move(bytes)}};

    std::vector<Transmission> pieces;
    std::size_t from = 0;
    for (std::size_t left = 1 + rng.below(3); left > 0 && from < bytes.size(); --left) {
        const std::size_t size = 1 + rng.below(bytes.size() - from);
        pieces.push_back({after, Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(from),
                                       bytes.begin() + static_cast<std::ptrdiff_t>(from + size))});
        from += size;
        after += milliseconds(gaps[rng.below(gaps.size())]);
    }
    if (from < bytes.size())
        pieces.push_back({after, Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(from),
                                       bytes.end())});
    return pieces;
}

}  // namespace mrd::test
