// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Output formats and encodings shared by the commands.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <string_view>

namespace cli {

enum class Format { Text, Csv, Json };
enum class Encoding { Utf8, Gbk };

// The bytes of `text` in the encoding; empty when GBK is not available or a
// character has no code in it.
std::optional<QByteArray> encoded(const QString& text, Encoding encoding);

// For messages: characters without a code become "?", never a failure.
QByteArray encodedLoosely(const QString& text, Encoding encoding);

// The terminal's encoding, which messages on standard error are written in
// whatever --encoding asks of the output: that of the locale's character
// set (encodingOf(nl_langinfo(CODESET)), read after the application has
// set the locale up).
Encoding terminalEncoding();
// GBK for the character sets GBK bytes read right in (GBK, GB2312,
// GB18030 and their aliases, in any case), UTF-8 for every other one, the
// C locale's ASCII included: Chinese has no other way to show there.
Encoding encodingOf(std::string_view characterSet);

// One CSV line (LF ended); fields with a comma, quote or line break quoted.
QString csvLine(const QStringList& fields);

// A JSON string literal: quotes, backslashes and control characters escaped.
QString jsonString(const QString& text);

// A JSON object on one line from name/value pairs whose values are already
// JSON ("{"score": 87, "date": "2027-08-08"}").
QString jsonObject(const QList<std::pair<QString, QString>>& members);

// A JSON array of already written values, one per line.
QString jsonArray(const QStringList& values, const QString& indent = QString());

} // namespace cli
