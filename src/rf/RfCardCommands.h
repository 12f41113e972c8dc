#pragma once

#include "link/FrameExchange.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace mrd {

struct ReaderSession;

// RfSector and RfBlock while nothing is chosen.
inline constexpr int kNoRfChoice = 100;

// The command byte of every RF card command.
inline constexpr std::uint8_t kRfCommand = 0x35;

// Block 3 of a sector holds its keys and access bits: a wrong write can lock the sector for good.
inline constexpr int kRfKeyBlock = 3;
inline constexpr std::string_view kWriteProhibited = "Write Prohibit In The Block";

inline constexpr std::size_t kRfKeyBytes = 6;
inline constexpr std::size_t kRfBlockBytes = 16;

// The texts of the key boxes p1 to p6 and of the block data boxes Text2 to Text17, in frame order.
using RfKeyTexts = std::array<std::string, kRfKeyBytes>;
using RfBlockTexts = std::array<std::string, kRfBlockBytes>;
using RfBlockData = std::array<std::uint8_t, kRfBlockBytes>;

// What the RF card commands run on: the window's line and its shared values (RfSector, RfBlock).
struct RfCardContext {
    LinkContext& link;
    const ReaderSession& session;
};

enum class RfKey { A, B };

// The buttons of the RF card page that talk to the reader.
enum class RfButton { CardTest, CardSn, CheckPassword, ChangePassword, ReadData, WriteData };

// What differs between the outcomes of the RF buttons: where the status letter sits, the title of
// every result box and the text for each letter; a letter without a text shows no box.
struct RfOutcome {
    std::size_t statusAt;  // text byte
    std::string_view title;
    std::span<const LetterText> texts;
};

const RfOutcome& rfOutcome(RfButton button);

// The commands below each check, in this order and before anything is sent, what they need of the
// operator (a set-up port; then the chosen sector, key, block; the protected block; the question;
// the data), then run one exchange and show its outcome. Keys and data are strict hex bytes: a box
// that is not one (key) or exactly two (data) hex digits ends in the data error box, nothing sent.
// A negative reply shows only its device error box; a wrong check byte shows nothing.

// The sector gate of the commands on a sector: true when one is chosen, else the caution box.
// "Valve Operation" tests nothing else.
bool RfSectorChosen(RfCardContext& rf);

// "Test RF Card".
void RfCardTest(RfCardContext& rf);

// "Card S/N". `showSerialNumber` gets "" once the port gate is passed and, on success, the four
// serial bytes as eight hex digits, before the success box. A positive reply without all four
// bytes before its ETX ends in the data error box.
void RfCardSerialNumber(RfCardContext& rf,
                        const std::function<void(const std::string&)>& showSerialNumber);

// "Check Password": the key checked as key A or key B of the chosen sector.
void RfCheckPassword(RfCardContext& rf, RfKey key, const RfKeyTexts& keyTexts);

// "Change Password": the key sent as the chosen sector's new key.
void RfChangePassword(RfCardContext& rf, const RfKeyTexts& keyTexts);

// "Read Data": a positive reply hands its 16 bytes to `showData` before its success box; one
// without all 16 before its ETX ends in the data error box and hands over nothing. True when the
// data were handed over.
bool RfReadBlock(RfCardContext& rf, const std::function<void(const RfBlockData&)>& showData);

// "Write Data": the 16 bytes written to the chosen block, after the operator has confirmed a write
// to block 3, which holds the sector's keys and access bits.
void RfWriteBlock(RfCardContext& rf, const RfBlockTexts& dataTexts);

}  // namespace mrd
