#pragma once

#include "support/RandomReader.h"
#include "support/SimDevice.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace mrd::test {

// A card dispenser, MRD-762 or MRD-781, that answers every frame with something drawn at random,
// seeded and repeatable like RandomReader.
//
// The MRD-762 answers a frame with a prompt ACK most often, else a late one around its 5 s
// deadline, an ACK with more bytes after it, NAK, a stray byte or nothing; the host's ENQ then
// gets the reply of the command it carried: for AP, RF and SI mostly a reply of the right form
// with status characters the unit really sends (so the decoding and the counting run on them),
// else one with characters of any kind, another marker, a byte short or long, random bytes or
// nothing; for the other commands mostly nothing. The MRD-781 answers a frame with ACK or NAK and
// an address, its own or another unit's, three bytes short or long, random bytes or nothing; to
// AP mostly the ten-byte status reply with real status characters, its unexamined bytes sometimes
// garbled. Any of it comes at once or in pieces, promptly or around the waits of the program: the
// MRD-762's 200 and 500 ms pauses and 2 s door look, the MRD-781's 100 and 250 ms.
class RandomDispenser final : public SimDevice {
public:
    enum class Model { Mrd762, Mrd781 };

    RandomDispenser(Model model, std::uint64_t seed) : model_(model), rng_(seed) {}

    std::vector<Transmission> receive(std::span<const std::uint8_t> bytes) override;

private:
    std::vector<Transmission> takeMrd762();
    std::vector<Transmission> takeMrd781();
    std::vector<Transmission> firstAnswer762();
    std::vector<Transmission> reply762(const std::string& command);
    std::vector<Transmission> answer781(const std::string& text);
    std::vector<Transmission> status781(const std::string& address);

    // A reply of the right form for `marker` ("SF", "SI") with `characters` after it, or one of
    // the ways it can go wrong.
    Bytes formedReply762(const std::string& marker, std::string characters);
    // What an MRD-762 status or door reply carries: `count` characters the unit sends, mostly.
    std::string statusCharacters762(const std::string& command);
    Bytes randomBytes(std::size_t most);
    // Another unit's address, "00" to "15" but `own`.
    std::string otherAddress(const std::string& own);
    // A delay: prompt most often, else one of `around`.
    std::chrono::milliseconds delay(std::span<const int> around, unsigned latePercent);
    // `bytes` from `after` on, at once or in pieces `gaps` apart.
    std::vector<Transmission> deliver(Bytes bytes, std::chrono::milliseconds after,
                                      std::span<const int> gaps);

    Model model_;
    Rng rng_;
    Bytes buffer_;
    // The MRD-762 command the next ENQ carries out.
    std::optional<std::string> awaitingEnq_;
};

}  // namespace mrd::test
