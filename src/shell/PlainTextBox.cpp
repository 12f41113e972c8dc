/*
 * Converts between CR LF text and what a plain-text box holds, in both directions.
 */
#include "shell/PlainTextBox.h"

#include <QPlainTextEdit>
#include <QTextDocument>

namespace mrd {

QString boxText(std::string_view utf8)
{
    QString plain = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    // CR LF goes first; replacing a lone CR first would turn each CR LF into two breaks.
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    plain.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return plain;
}

std::string crLfText(const QPlainTextEdit& box)
{
    // The raw text keeps line breaks as paragraph or line separators, and keeps no-break spaces.
    QString raw = box.document()->toRawText();
    raw.replace(QChar(QChar::ParagraphSeparator), QStringLiteral("\r\n"));
    raw.replace(QChar(QChar::LineSeparator), QStringLiteral("\r\n"));
    return raw.toStdString();
}

}  // namespace mrd
