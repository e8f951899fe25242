// SPDX-License-Identifier: GPL-3.0-or-later
#include "Output.h"

#include "files/FileWriter.h"

#include <QStringEncoder>

#include <langinfo.h>

namespace cli {

// Converts finished text to bytes and builds the CSV and JSON pieces that the commands put
// together. The strict encoded() can fail and is matched by encodedLoosely(), which always yields
// bytes. In the JSON helpers only names and texts given to jsonString() are escaped: jsonObject()
// and jsonArray() paste their values unchanged, so a caller must prepare them from the inside out.
std::optional<QByteArray> encoded(const QString& text, Encoding encoding)
{
    if (encoding == Encoding::Gbk) {
        return gbkBytes(text);
    }
    return text.toUtf8();
}

QByteArray encodedLoosely(const QString& text, Encoding encoding)
{
    if (encoding == Encoding::Gbk) {
        QStringEncoder encoder("GBK");
        // The converter for GBK may be missing at run time; the message then goes out as UTF-8
        // rather than being lost.
        if (encoder.isValid()) {
            return encoder.encode(text);
        }
    }
    return text.toUtf8();
}

Encoding terminalEncoding()
{
    return encodingOf(nl_langinfo(CODESET));
}

Encoding encodingOf(std::string_view characterSet)
{
    // Case and hyphens are dropped before the lookup, so "euc-cn" becomes "EUCCN" and matches,
    // while "UTF-8" becomes "UTF8", is not in the list and gives Utf8. New names must be listed in
    // this reduced form.
    const QString name =
        QString::fromLatin1(characterSet.data(), static_cast<qsizetype>(characterSet.size()))
            .toUpper()
            .remove(QLatin1Char('-'));
    static const QStringList gbkNames{QStringLiteral("GBK"), QStringLiteral("GB2312"),
                                      QStringLiteral("GB18030"), QStringLiteral("EUCCN"),
                                      QStringLiteral("CP936")};
    return gbkNames.contains(name) ? Encoding::Gbk : Encoding::Utf8;
}

QString csvLine(const QStringList& fields)
{
    QStringList quoted;
    for (const QString& field : fields) {
        if (field.contains(QLatin1Char(',')) || field.contains(QLatin1Char('"')) ||
            field.contains(QLatin1Char('\n')) || field.contains(QLatin1Char('\r'))) {
            QString inner = field;
            // Inner quotes are doubled before the outer ones are added: a,"b" becomes "a,""b""".
            inner.replace(QLatin1String("\""), QLatin1String("\"\""));
            quoted.append(QLatin1Char('"') + inner + QLatin1Char('"'));
        } else {
            quoted.append(field);
        }
    }
    return quoted.join(QLatin1Char(',')) + QLatin1Char('\n');
}

QString jsonString(const QString& text)
{
    QString out = QStringLiteral("\"");
    for (const QChar c : text) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\')) {
            out += QLatin1Char('\\');
            out += c;
        } else if (c.unicode() < 0x20) {
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        } else {
            out += c;
        }
    }
    out += QLatin1Char('"');
    return out;
}

QString jsonObject(const QList<std::pair<QString, QString>>& members)
{
    QStringList parts;
    for (const auto& [name, value] : members) {
        parts.append(jsonString(name) + QStringLiteral(": ") + value);
    }
    return QLatin1Char('{') + parts.join(QStringLiteral(", ")) + QLatin1Char('}');
}

QString jsonArray(const QStringList& values, const QString& indent)
{
    // Without this case an empty list would come out as brackets around a blank line.
    if (values.isEmpty()) {
        return QStringLiteral("[]");
    }
    const QString inner = indent + QStringLiteral("  ");
    // The indent applies to the lines after the first, so the opening bracket can follow a name on
    // its line. Values "1" and "2" without indent give "[", "  1,", "  2" and "]" on four lines.
    return QStringLiteral("[\n") + inner + values.join(QStringLiteral(",\n") + inner) +
           QLatin1Char('\n') + indent + QLatin1Char(']');
}

} // namespace cli
