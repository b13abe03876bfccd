/*
 * Splits bus names into a base and numbers, and builds names or orders nets from such numbers. The
 * parsers find the brackets with FindBracketPair and read the text between them with ReadNumber,
 * which leaves its output alone when it fails; callers should therefore set their numbers before
 * the call. The SortBusBits that takes only bits gathers their indexes and hands both to the other
 * one, which does the ordering.
 */
#include "design/content/BusNames.h"

#include "design/content/TDalContentNet.h"

#include <QRegularExpression>
#include <algorithm>
#include <limits>
#include <numeric>

namespace {

struct BracketPair {
    qsizetype open = -1;
    qsizetype close = -1;
};

// The last "[" ... "]" pair (or "(" ... ")" when there is no "[" or "]")
// with text between; open is -1 when there is none.
BracketPair FindBracketPair(const QString& text) {
    BracketPair pair;
    pair.open = text.lastIndexOf(QLatin1Char('['));
    if (pair.open < 0) {
        pair.open = text.lastIndexOf(QLatin1Char('('));
    }
    pair.close = text.lastIndexOf(QLatin1Char(']'));
    if (pair.close < 0) {
        pair.close = text.lastIndexOf(QLatin1Char(')'));
    }
    // One test covers a missing end, a wrong order and empty brackets: "a[3]" has open 1 and close
    // 3 and passes, "a[]" has close 2 and fails.
    if (pair.open < 0 || pair.close <= pair.open + 1) {
        pair.open = -1;
    }
    return pair;
}

// A decimal number, or a hexadecimal one after "0x", with an optional sign
// and blanks around; read in place, as every bit name passes here.
bool ReadNumber(QStringView text, int& value) {
    QStringView digits = text.trimmed();
    int base = 10;
    if (digits.startsWith(QLatin1String("0x"))) {
        base = 16;
        digits = digits.mid(2);
    }
    const bool negative = digits.startsWith(QLatin1Char('-'));
    if (negative || digits.startsWith(QLatin1Char('+')))
        digits = digits.mid(1);
    if (digits.isEmpty())
        return false;
    long long read = 0;
    for (const QChar c : digits) {
        const int digit = c.isDigit() && c.unicode() < 128 ? c.unicode() - '0'
                          : base == 16 && c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f')
                              ? c.toLower().unicode() - 'a' + 10
                              : -1;
        if (digit < 0)
            return false;
        read = read * base + digit;
        // Checking after each digit keeps the sum from overflowing. The limit is one above the
        // largest int so that -2147483648 can still be read; the test after the sign is applied
        // refuses the positive 2147483648.
        if (read > std::numeric_limits<int>::max() + 1LL)
            return false;
    }
    read = negative ? -read : read;
    if (read > std::numeric_limits<int>::max())
        return false;
    value = static_cast<int>(read);
    return true;
}

} // namespace

bool ParseBusBitIndex(const QString& name, int& index) {
    const BracketPair pair = FindBracketPair(name);
    if (pair.open < 0) {
        return false;
    }
    int read = 0;
    if (ReadNumber(QStringView(name).mid(pair.open + 1, pair.close - pair.open - 1), read)) {
        // Only the low 16 bits are kept, as a signed number: "a[40000]" gives -25536.
        index = static_cast<qint16>(read);
    }
    // Text before or after the pair means a base that is not empty: TRUE for "a[3]" and "[3]a",
    // FALSE for "[3]". Text that is no number, as in "a[x]", still answers TRUE.
    return pair.open > 0 || pair.close + 1 < name.size();
}

// "a[3]b" gives base "ab" and index 3.
bool ParseBusBitName(const QString& name, QString& base, int& index) {
    const BracketPair pair = FindBracketPair(name);
    if (pair.open < 0) {
        return false;
    }
    ParseBusBitIndex(name, index);
    // Nearly always the bracket ends the name: the base is then shared text.
    base = pair.close + 1 == name.size() ? name.left(pair.open)
                                         : name.left(pair.open) + name.mid(pair.close + 1);
    return !base.isEmpty();
}

bool ParseBusRange(const QString& text, QString& base, int& left, int& right, int& increment) {
    const BracketPair pair = FindBracketPair(text);
    if (pair.open < 0) {
        return false;
    }
    base = text.left(pair.open);
    static const QRegularExpression separators(QStringLiteral("[:,]"));
    const QStringList fields = text.mid(pair.open + 1, pair.close - pair.open - 1).split(separators);
    // A missing field reads as empty text, which ReadNumber refuses. For "d[5]" right thus keeps
    // the caller's number, and the default increment is worked out against it.
    ReadNumber(fields.value(0), left);
    ReadNumber(fields.value(1), right);
    // A written increment is taken as it stands: "d[7:0,2]" gives 2 although the range falls,
    // while "d[7:0]" gives -1.
    if (fields.size() < 3 || !ReadNumber(fields[2], increment)) {
        increment = left < right ? 1 : -1;
    }
    return true;
}

// No closing bracket is needed: "a[3" gives "a", and "[3]" gives an empty text.
QString CutAtLastBracket(const QString& name) {
    qsizetype open = name.lastIndexOf(QLatin1Char('['));
    if (open < 0) {
        open = name.lastIndexOf(QLatin1Char('('));
    }
    return open < 0 ? name : name.left(open);
}

QString FormatBitBusName(const QString& base, const QList<int>& indexes) {
    if (indexes.isEmpty()) {
        return base;
    }
    const int first = indexes.front();
    const int last = indexes.back();
    // Indexes 7, 5, 3, 1 have step 2 and give "[7:1:2]". With a single index the default makes the
    // difference 0.
    const int step = qAbs(indexes.value(1, first) - first);
    return base + (step == 1 ? QStringLiteral("[%1:%2]").arg(first).arg(last)
                             : QStringLiteral("[%1:%2:%3]").arg(first).arg(last).arg(step));
}

void SortBusBits(TDalContentArray<TDalContentNet>& bits) {
    if (bits.GetSize() < 2) {
        return;
    }
    QList<int> indexes;
    indexes.reserve(bits.GetSize());
    for (const TDalContentNet* bit : bits) {
        int index = 0;
        if (bit == nullptr || !bit->GetBusBitIndex(index)) {
            return;
        }
        indexes.append(index);
    }
    SortBusBits(bits, indexes);
}

void SortBusBits(TDalContentArray<TDalContentNet>& bits, const QList<int>& indexes) {
    const int count = bits.GetSize();
    if (count < 2 || indexes.size() != count) {
        return;
    }
    // Indexes 3, 3, 1, 2 first differ at 3 and 1, so the order is descending; when all are equal
    // the stable sort below moves nothing.
    bool ascending = true;
    for (int i = 1; i < count; ++i) {
        if (indexes[i] != indexes[i - 1]) {
            ascending = indexes[i - 1] < indexes[i];
            break;
        }
    }
    // Wide buses are common in gate-level netlists: sort in n log n.
    QList<int> order(count);
    // Positions are sorted instead of bits, so the indexes can stay where they are: 3, 3, 1, 2
    // gives the order 0, 1, 3, 2.
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return ascending ? indexes[a] < indexes[b] : indexes[a] > indexes[b];
    });
    // The loop reads from this copy, since SetAt may overwrite an entry that a later place still
    // needs.
    const TDalContentArray<TDalContentNet> unsorted = bits;
    for (int i = 0; i < count; ++i) {
        bits.SetAt(i, unsorted.GetAt(order[i]));
    }
}
