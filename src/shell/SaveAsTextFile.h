#pragma once

#include "link/Dialogs.h"

#include <string>
#include <string_view>

namespace mrd {

// The two texts of the box that names the chosen file: the name label before the file's name,
// and the path label before its full path.
struct SaveLabels {
    std::string_view name;
    std::string_view path;
};

// The reader window's trace and track-data saves.
inline constexpr SaveLabels kReaderSaveLabels{"File Name is ", "Full path and file is "};
// The dispenser window's trace save, with its own capitals.
inline constexpr SaveLabels kDispenserSaveLabels{"File Name Is ", "Full path and file Is "};

// The folder the save dialog opens in: the value of "winDir" when it is set and not empty,
// otherwise the empty text (the dialogs service then starts in the home folder).
std::string saveStartFolder();

// Asks for a text file name, names the chosen file in a box, then writes `text` to it byte for
// byte (the text brings its own CR LF line ends). Returns true once every byte is written and the
// file closed. Cancelling writes nothing, shows nothing and returns false. A failure to open,
// write or close shows the system's error number and description in a box and returns false;
// the file may then be missing or incomplete. An existing file is overwritten in place.
bool SaveAsTextFile(Dialogs& dialogs, std::string_view text, const SaveLabels& labels);

}  // namespace mrd
