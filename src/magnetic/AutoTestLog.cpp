#include "magnetic/AutoTestLog.h"

#include <cerrno>
#include <system_error>

namespace mrd {

namespace {

// The system's reason for the call that has just failed.
std::string lastSystemReason()
{
    return std::generic_category().message(errno != 0 ? errno : EIO);
}

}  // namespace

AutoTestLog::AutoTestLog(const std::filesystem::path& programFolder)
    : path_(programFolder / kFileName)
{
}

AutoTestLog::~AutoTestLog()
{
    close();
}

std::optional<std::string> AutoTestLog::open()
{
    close();
    failure_.reset();
    errno = 0;
    file_ = std::fopen(path_.c_str(), "wb");
    if (!file_)
        return lastSystemReason();
    return std::nullopt;
}

void AutoTestLog::append(std::string_view text)
{
    if (!file_ || failure_ || text.empty())
        return;
    errno = 0;
    // Flushed at once: a record the program has written is in the file, whatever comes next.
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size() || std::fflush(file_) != 0)
        failure_ = lastSystemReason();
}

void AutoTestLog::close()
{
    if (!file_)
        return;
    errno = 0;
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (!closed && !failure_)
        failure_ = lastSystemReason();
}

}  // namespace mrd
