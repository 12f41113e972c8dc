#pragma once

#include <QString>

#include <string>
#include <string_view>

class QPlainTextEdit;

namespace mrd {

// UTF-8 text with CR LF line ends as a plain-text box takes it: each CR LF, and each CR or LF on
// its own, one line break. Nothing in it is markup.
QString boxText(std::string_view utf8);

// What a plain-text box holds, as UTF-8 with a CR LF for each line break and every other
// character as it is (a no-break space stays one, which the box's own plain text would not keep).
std::string crLfText(const QPlainTextEdit& box);

}  // namespace mrd
