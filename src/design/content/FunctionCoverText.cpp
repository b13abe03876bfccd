/*
 * Writes a sum-of-products cover as an equation and breaks long equations into lines. A cover is
 * an array of cubes of equal word count; decoding skips each cube's first word and reads two bits
 * per input from the others. Wrapping works on the finished text and looks only for plus signs.
 */
#include "design/content/FunctionCoverText.h"

#include "engine/api/hier.h"

namespace {

constexpr int kWrapWidth = 33;
constexpr int kBitsPerWord = 32;
constexpr unsigned kComplemented = 1;
constexpr unsigned kTrue = 2;

QString CubeText(const unsigned* cube, int words, const QStringList& inputs) {
    QStringList literals;
    for (int i = 0; i < inputs.size(); ++i) {
        // Sixteen inputs share a word: input 15 is read from word 1 at bit 30, input 16 from word
        // 2 at bit 0.
        const int word = 1 + 2 * i / kBitsPerWord;
        if (word >= words) {
            break;
        }
        // The values 0 and 3 match neither test below, so such an input does not appear in the
        // product.
        const unsigned value = (cube[word] >> (2 * i % kBitsPerWord)) & 3U;
        if (value == kComplemented) {
            literals.append(QLatin1Char('~') + inputs[i]);
        } else if (value == kTrue) {
            literals.append(inputs[i]);
        }
    }
    return literals.isEmpty() ? QString()
                              : QLatin1Char('(') + literals.join(QStringLiteral(" * ")) + QLatin1Char(')');
}

// The "+" nearest to the wrap width, searched outward from it; -1 for none.
qsizetype SplitPosition(const QString& text) {
    // Position 0 is left out on purpose: a wrapped rest begins with its "+", and splitting there
    // again would make no progress. At equal distance the left plus wins. The text must be longer
    // than the wrap width, as the first look is at that index.
    for (int distance = 0; kWrapWidth - distance > 0 || kWrapWidth + distance < text.size(); ++distance) {
        if (kWrapWidth - distance > 0 && text[kWrapWidth - distance] == QLatin1Char('+')) {
            return kWrapWidth - distance;
        }
        if (kWrapWidth + distance < text.size() && text[kWrapWidth + distance] == QLatin1Char('+')) {
            return kWrapWidth + distance;
        }
    }
    return -1;
}

} // namespace

QString FormatCover(const hier_sfamily& cover, const QStringList& inputs) {
    QStringList cubes;
    if (cover.data == nullptr || cover.words <= 0) {
        return QString();
    }
    for (int cube = 0; cube < cover.cubes; ++cube) {
        // The index is widened before multiplying, so a large cover does not overflow int.
        cubes.append(CubeText(cover.data + static_cast<qsizetype>(cube) * cover.words, cover.words, inputs));
    }
    return cubes.join(QStringLiteral(" + "));
}

void AppendWrappedEquation(QStringList& lines, const QString& text) {
    QString rest = text;
    bool first = true;
    while (rest.size() > kWrapWidth) {
        const qsizetype split = SplitPosition(rest);
        // Without a plus to split at, the rest stays one line however long it is.
        if (split < 0) {
            break;
        }
        lines.append((first ? QString() : QStringLiteral("\t")) + rest.left(split));
        // The plus stays at the front of the rest. With pluses at 20 and 40 in 70 characters the
        // split falls at 40, as 7 is nearer than 13, and 30 characters remain.
        rest = rest.mid(split);
        first = false;
    }
    lines.append((first ? QString() : QStringLiteral("\t")) + rest);
}
