#include "shell/SaveAsTextFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace mrd {

namespace {

constexpr std::string_view kDialogTitle = "Save As...";
constexpr std::string_view kFailureTitle = "mnuFileSaveAsDialog_Click";

// The system error number, or 0 once every byte is on its way to the file and it is closed.
int writeWholeFile(const std::string& path, std::string_view text)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return errno;
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
        if (wrote < 0) {
            if (errno == EINTR)
                continue;
            const int error = errno;
            ::close(fd);
            return error;
        }
        done += static_cast<std::size_t>(wrote);
    }
    // Some file systems only report a full disk or a lost server at close.
    if (::close(fd) != 0)
        return errno;
    return 0;
}

Box failureBox(int error)
{
    return Box{BoxIcon::None, std::string(kFailureTitle),
               "Error: " + std::to_string(error) + " " + std::strerror(error)};
}

}  // namespace

std::string saveStartFolder()
{
    const char* folder = std::getenv("winDir");
    return folder ? std::string(folder) : std::string();
}

bool SaveAsTextFile(Dialogs& dialogs, std::string_view text, const SaveLabels& labels)
{
    SaveFileRequest request;
    request.title = kDialogTitle;
    request.filterName = "Text Files";
    request.pattern = "*.TXT";
    request.defaultSuffix = "TXT";
    request.startFolder = saveStartFolder();
    std::optional<std::string> chosen = dialogs.askSaveFileName(request);
    if (!chosen)
        return false;

    // The file opened is the one the C library sees, which ends at the first NUL; the box names
    // that same file.
    const std::string path = chosen->substr(0, chosen->find('\0'));
    const std::string name = std::filesystem::path(path).filename().string();
    dialogs.showBox(Box{BoxIcon::None, std::string(kDialogTitle),
                        std::string(labels.name) + name + "\r\n" + std::string(labels.path) + path});

    if (const int error = writeWholeFile(path, text); error != 0) {
        dialogs.showBox(failureBox(error));
        return false;
    }
    return true;
}

}  // namespace mrd
