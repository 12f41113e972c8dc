#pragma once

#include "link/Bytes.h"
#include "link/FrameExchange.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace mrd {

// The reset, APDU exchange and power off of the CPU card window and the SAM window. The two
// windows run the same commands; this is everything in which they differ.
struct CardWindowMember {
    std::uint8_t sendCommand;     // the command byte of the APDU exchange
    std::size_t maxApduBytes;     // the most a frame can carry beside the member's parameters
    std::size_t statusAt;         // text byte of the status letter, after a reset and a send
    std::size_t answerFrom;       // text byte of the card's first answer byte
    std::string_view resetTitle;
    std::string_view notAtPositionTitle;  // the reset's 'W' box
    std::uint8_t powerOffCommand;
    std::uint8_t powerOffSub;
    std::string_view powerOffTitle;
    std::string_view powerOffFailure;  // empty: an 'N' shows nothing
    bool powerOffShowsRefusal;         // whether a negative power-off reply shows its error box
};

extern const CardWindowMember kCpuCardMember;
extern const CardWindowMember kSamCardMember;

// Shows the card's answer as one run of hex digits, two per byte.
using ShowCardAnswer = std::function<void(const std::string&)>;

// The reset frame of the CPU card: cold or warm.
Bytes CpuResetFrame(bool warm);

// The SAM slot byte of an exactly written "SAM 1" to "SAM 14"; CommandRefusal for any other text.
std::uint8_t SamSlotByte(std::string_view slotText);
// The reset frame of a SAM: the voltage from `DialogOption` (1: 5.0 V, 2: 3.0 V, 3: 1.8 V), then
// the slot, which may refuse.
Bytes SamResetFrame(int DialogOption, std::string_view slotText);

// The APDU exchange's frame for the typed `apduText`, read in characters as typed: an odd count
// refuses; too many bytes, or a pair that is no hex number once its blanks are trimmed, is a
// DataFailure. The SAM's slot text is read after the length check and before the pairs.
// `protocol` 1 (T=1) sends subcommand 32, anything else 31.
Bytes ApduFrame(const CardWindowMember& member, int protocol, std::u32string_view apduText,
                std::optional<std::string_view> slotText = std::nullopt);

// Text bytes `from` up to the last one before ETX and the check byte, as two upper-case hex
// digits each without blanks; empty when the reply carries none.
std::string CardAnswerHex(const ReplyFrame& reply, std::size_t from);

// The reset after the window's own checks and the boxes it emptied: a polled exchange on the
// window's own deadlines whose mismatched check byte is a communication failure. 'Y' or 'Z' shows
// the answer to reset and sets `protocol` (0 or 1) before its box; a negative reply shows only its
// device error box.
CommandEnd ResetCard(LinkContext& link, const CardWindowMember& member,
                     const std::function<Bytes()>& frame, int& protocol,
                     const ShowCardAnswer& showAnswer);

// The APDU exchange after the window's own checks: as the reset, but a mismatched check byte
// shows nothing and the send line breaks every 25 bytes. 'Y' shows the card's answer before its
// "C-APDU" box.
CommandEnd SendApdu(LinkContext& link, const CardWindowMember& member,
                    const std::function<Bytes()>& frame, const ShowCardAnswer& showAnswer);

// Power off: a fixed-delay exchange whose reply line writes its check byte unpadded; a mismatched
// check byte shows nothing.
CommandEnd PowerOffCard(LinkContext& link, const CardWindowMember& member);

}  // namespace mrd
