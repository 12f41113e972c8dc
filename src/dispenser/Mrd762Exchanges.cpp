/*
 * Runs the MRD-762's status queries once the handshake is done. Each one sends AP or RF through
 * Mrd762Link, sleeps a fixed pause, takes whatever reply has come and accepts it only when its
 * length fits the query and bytes 1 and 2 are "SF". readStatus762 hands the status characters to
 * the page, CheckCom762 grades the reply for the port setup, and SilentStatusPoll762 serves the
 * background tick without trace. Mrd762Status decodes the accepted replies.
 */
#include "dispenser/Mrd762Exchanges.h"

#include "link/TraceLine.h"

namespace mrd {

namespace {

constexpr std::int32_t kReplyPauseMs = 500;
constexpr std::int32_t kPollPauseMs = 200;
constexpr std::size_t kApLength = 9;
constexpr std::size_t kRfLength = 8;

// A status reply of its query's length with the status marker "SF" at bytes 1 and 2.
bool isStatusReply(const Bytes& reply, std::size_t length)
{
    // The length test comes first, so bytes 1 and 2 are read only from a reply of eight or nine
    // bytes.
    return reply.size() == length && reply[1] == 'S' && reply[2] == 'F';
}

// The status characters of an accepted reply: from byte 3 up to the ETX.
std::string statusCharacters(const Bytes& reply)
{
    // Leaves out the last two bytes, the ETX and the check byte: a nine-byte AP reply gives four
    // characters (bytes 3 to 6) and an eight-byte RF reply gives three.
    return std::string(reply.begin() + 3, reply.end() - 2);
}

}  // namespace

std::optional<std::string> readStatus762(Mrd762Link& link, StatusQuery762 query)
{
    const bool ap = query == StatusQuery762::AP;
    if (link.Host_Command_Unit762(ap ? "AP" : "RF") != CommandResult::Ok)
        return std::nullopt;
    const auto reply = link.line().readAfter(kReplyPauseMs);
    if (!reply || reply->empty())
        return std::nullopt;
    link.line().trace.append(TraceLine::dispenserReply(*reply));
    if (!isStatusReply(*reply, ap ? kApLength : kRfLength))
        return std::nullopt;
    return statusCharacters(*reply);
}

UnitCheck CheckCom762(Mrd762Link& link, Mrd762Status& status)
{
    if (link.Host_Command_Unit762("AP") != CommandResult::Ok)
        return UnitCheck::Error;
    const auto reply = link.line().readAfter(kReplyPauseMs);
    if (!reply)
        return UnitCheck::Failed;
    link.line().trace.append(TraceLine::dispenserReply(*reply, true));
    if (reply->size() < 2)
        return UnitCheck::Failed;
    if (!isStatusReply(*reply, kApLength))
        return UnitCheck::Unreadable;
    const Bytes& r = *reply;
    status.AP_Status_Process762(r[3], r[4], r[5], r[6]);
    return UnitCheck::Ok;
}

void SilentStatusPoll762(Mrd762Link& link, Mrd762Status& status)
{
    if (link.Host_Command_Unit_time762("AP") != CommandResult::Ok)
        return;
    const auto reply = link.line().readAfter(kPollPauseMs);
    if (!reply || !isStatusReply(*reply, kApLength))
        return;
    const Bytes& r = *reply;
    // Byte 6 is AP's fourth status character. A '1', '2', '3' or '9' there raises CardInPath762,
    // and any other character clears it before the decode.
    const char position = static_cast<char>(r[6]);
    status.state.CardInPath762 =
        position == '1' || position == '2' || position == '3' || position == '9';
    status.AP_Status_Process762(r[3], r[4], r[5], r[6]);
}

}  // namespace mrd
