#include "options/OptionText.h"

#include <QDir>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace optiontext {

namespace {

bool ParseLong(const QByteArray& bytes, int base, long long& out) {
    if (bytes.isEmpty())
        return false;
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(bytes.constData(), &end, base);
    if (errno != 0 || end == bytes.constData() || *end != '\0')
        return false;
    out = value;
    return true;
}

bool IsHexPrefix(const QString& text) { return text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive); }

bool ParseInteger(const QString& text, long long& out) {
    const QString trimmed = text.trimmed();
    if (IsHexPrefix(trimmed))
        return ParseLong(trimmed.mid(2).toLatin1(), 16, out);
    return ParseLong(trimmed.toLatin1(), 10, out);
}

} // namespace

bool TextToInt(const QString& text, int& value) {
    long long parsed = 0;
    if (!ParseInteger(text, parsed) || parsed < INT32_MIN || parsed > UINT32_MAX)
        return false;
    value = static_cast<int>(static_cast<unsigned int>(parsed));
    return true;
}

bool TextToIntHex(const QString& text, int& value) {
    const QString trimmed = text.trimmed();
    if (trimmed.endsWith(QLatin1String(" (hex)"))) {
        long long parsed = 0;
        if (!ParseLong(trimmed.chopped(6).trimmed().toLatin1(), 16, parsed) || parsed < 0 ||
            parsed > UINT32_MAX)
            return false;
        value = static_cast<int>(static_cast<unsigned int>(parsed));
        return true;
    }
    return TextToInt(text, value);
}

bool TextToShort(const QString& text, short& value) {
    long long parsed = 0;
    if (!ParseInteger(text, parsed) || parsed < INT16_MIN || parsed > UINT16_MAX)
        return false;
    value = static_cast<short>(static_cast<unsigned short>(parsed));
    return true;
}

bool TextToDouble(const QString& text, double& value) {
    const QByteArray bytes = text.toLatin1();
    const char* begin = bytes.constData();
    while (*begin == ' ' || *begin == '\t')
        ++begin;
    if (*begin == '\0')
        return false;
    char* end = nullptr;
    const double parsed = std::strtod(begin, &end);
    if (end == begin)
        return false;
    for (const char* rest = end; *rest; ++rest)
        if (*rest != ' ' && *rest != '\t')
            return false;
    if (parsed == 0.0 && *begin != '0')
        return false;
    value = parsed;
    return true;
}

bool TextToFloat(const QString& text, float& value) {
    double parsed = 0.0;
    if (!TextToDouble(text, parsed))
        return false;
    value = static_cast<float>(parsed);
    return true;
}

QString DoubleToString(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, value >= 2147483647.0 ? "%.1f" : "%.7g", value);
    return QString::fromLatin1(buffer);
}

QString FormatHex(int value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%08X", static_cast<unsigned int>(value));
    return QString::fromLatin1(buffer);
}

void SplitString(const QString& text, QStringList& out, QChar separator, bool trim, bool quoteAware,
                 bool dropEmpty) {
    QString part;
    bool quoted = false;
    auto flush = [&] {
        const QString piece = trim ? part.trimmed() : part;
        if (!dropEmpty || !piece.isEmpty())
            out.append(piece);
        part.clear();
    };
    for (const QChar c : text) {
        if (quoteAware && c == QLatin1Char('"'))
            quoted = !quoted;
        if (c == separator && !quoted)
            flush();
        else
            part.append(c);
    }
    flush();
}

QString ConvertPathSeparators(const QString& text, QChar from, QChar to, bool quote) {
    QString result = text;
    result.replace(from, to);
    const bool isQuoted = result.size() >= 2 && result.startsWith(QLatin1Char('"')) &&
                          result.endsWith(QLatin1Char('"'));
    if (quote && result.contains(QLatin1Char(' ')) && !isQuoted)
        result = QLatin1Char('"') + result + QLatin1Char('"');
    return result;
}

QString MakeAbsolutePath(const QString& path) {
    QString bare = path;
    if (bare.size() >= 2 && bare.startsWith(QLatin1Char('"')) && bare.endsWith(QLatin1Char('"')))
        bare = bare.mid(1, bare.size() - 2);
    if (QDir::isAbsolutePath(bare))
        return bare;
    return QDir::cleanPath(QDir::currentPath() + QLatin1Char('/') + bare);
}

QString GetFileNamePart(const QString& path) {
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(cut + 1);
}

} // namespace optiontext
