#pragma once

#include "link/MessageBoxes.h"

#include <optional>
#include <string>

namespace mrd {

// The save dialog's settings: one "Text Files" filter, the overwrite question, an existing folder,
// and the default extension added to a name that has none.
struct SaveFileRequest {
    std::string title = "Save As...";
    std::string filterName = "Text Files";
    std::string pattern = "*.TXT";
    std::string defaultSuffix = "TXT";
    std::string startFolder;  // empty: the home folder
};

// A window's modal dialog, as the dialogs service sees it.
class ModalDialog {
public:
    virtual ~ModalDialog() = default;
    virtual std::string name() const = 0;  // the dialog's given name, e.g. "Combot"
    // Shows the dialog and returns once it is closed, with its result code.
    virtual int exec() = 0;
};

// Everything that stops the program to ask the operator.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    // Returns once the operator has closed the box.
    virtual void showBox(const Box& box) = 0;
    // Shows `question` with OK and Cancel; true once the operator has chosen OK. Closing the box
    // any other way is Cancel.
    virtual bool askOkCancel(const Box& question) = 0;
    // The full path chosen, or nullopt when the operator cancels.
    virtual std::optional<std::string> askSaveFileName(const SaveFileRequest& request) = 0;
    virtual int runModal(ModalDialog& dialog) = 0;
};

}  // namespace mrd
