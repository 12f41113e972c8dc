#pragma once

#include "support/SimDevice.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <span>
#include <vector>

namespace mrd::test {

// A small pseudo-random generator that gives the same numbers for the same seed with every
// compiler and library (the standard distributions do not), so a failing run can be replayed.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next();
    // 0 to n - 1; 0 for n = 0.
    std::size_t below(std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(next() % n); }
    std::uint8_t byte() { return static_cast<std::uint8_t>(next()); }
    // True `percent` times in a hundred.
    bool percent(unsigned percent) { return below(100) < percent; }
    template <class T, std::size_t N>
    const T& pick(const std::array<T, N>& items) { return items[below(N)]; }

    // A seed for run `run` of series `series`: each run can be replayed on its own.
    static std::uint64_t seedFor(std::uint64_t seed, std::uint64_t series, std::uint64_t run);

private:
    std::uint64_t state_;
};

// `bytes` from `after` on: at once, or 30 times in a hundred in up to four pieces, each a gap
// drawn from `gaps` after the one before.
std::vector<Transmission> deliverInPieces(Rng& rng, Bytes bytes, std::chrono::milliseconds after,
                                          std::span<const int> gaps);

// A reader that answers every frame and every ENQ with something drawn at random: silence, NAK, a
// stray byte, an ACK with garbage after it; then nothing, random bytes of any length up to a few
// hundred, a frame with random text (often negative, often with a status letter where commands
// look for one), a frame whose LEN promises more or less than it sends, a wrong check byte, more
// bytes after the check byte; all of it at once, late, or in pieces around the deadlines of the
// exchange styles. The host's ACK to an ENQ of the reader's own gets such a reply too.
class RandomReader final : public SimDevice {
public:
    explicit RandomReader(std::uint64_t seed) : rng_(seed) {}

    std::vector<Transmission> receive(std::span<const std::uint8_t> bytes) override;

    // True while every frame got a prompt ACK alone and every ENQ a prompt, whole negative reply
    // (text byte 0 'N', a right check byte, nothing more): what the program read was then a
    // negative reply, and only the reader's refusal may be shown.
    bool onlyPromptNegativeReplies() const { return onlyPromptNegative_ && enqs_ > 0; }

private:
    std::vector<Transmission> firstAnswer();
    std::vector<Transmission> reply();
    Bytes replyText(bool negative);
    // `bytes` from `after` on, at once or in pieces.
    std::vector<Transmission> deliver(Bytes bytes, std::chrono::milliseconds after);

    Rng rng_;
    bool onlyPromptNegative_ = true;
    int enqs_ = 0;
};

}  // namespace mrd::test
