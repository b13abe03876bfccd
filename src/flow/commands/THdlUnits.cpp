/*
 * Reads the engine's listing of HDL units, a text of braced groups whose first word tells the
 * kind. Groups splits the text into words once, and the public readers each filter those groups by
 * kind. They keep no state, so the same result text can be passed to each in any order.
 */
#include "flow/commands/THdlUnits.h"

namespace {

bool IsKind(const QStringList& words, const char* kind) {
    return !words.isEmpty() && words.first().compare(QLatin1String(kind), Qt::CaseInsensitive) == 0;
}

} // namespace

bool THdlUnits::IsNothingRead(const QString& result) {
    return result.compare(QLatin1String("Root vhdl library does not exist"), Qt::CaseInsensitive) == 0;
}

QList<QStringList> THdlUnits::Groups(const QString& result) {
    QList<QStringList> groups;
    // Cutting at "}" leaves pieces such as " {module work.cnt", hence the trim before the opening
    // brace is removed. The empty piece after the last group has no words and is dropped.
    for (QString part : result.split(QLatin1Char('}'))) {
        part = part.trimmed();
        if (part.startsWith(QLatin1Char('{')))
            part.remove(0, 1);
        const QStringList words = part.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (!words.isEmpty())
            groups.append(words);
    }
    return groups;
}

QList<THdlUnits::TUnit> THdlUnits::Units(const QString& result) {
    QList<TUnit> units;
    for (const QStringList& words : Groups(result)) {
        const bool entity = IsKind(words, "entity");
        // A group without a name after its kind is skipped, as words[1] is read next.
        if ((!entity && !IsKind(words, "module")) || words.size() < 2)
            continue;
        const QString& fullName = words[1];
        // Without a dot lastIndexOf gives -1, so mid(0) keeps the whole name.
        units.append({fullName.mid(fullName.lastIndexOf(QLatin1Char('.')) + 1), fullName, entity});
    }
    return units;
}

QStringList THdlUnits::Architectures(const QString& result, const QString& entityFullName) {
    QStringList architectures;
    for (const QStringList& words : Groups(result)) {
        if (!IsKind(words, "Architecture") || words.size() < 2)
            continue;
        // In "work.top.rtl" the last dot is at 8: "work.top" is compared with the entity and "rtl"
        // is kept.
        const qsizetype dot = words[1].lastIndexOf(QLatin1Char('.'));
        if (dot > 0 && words[1].left(dot).compare(entityFullName, Qt::CaseInsensitive) == 0)
            architectures.append(words[1].mid(dot + 1));
    }
    return architectures;
}

QStringList THdlUnits::Configurations(const QString& result) {
    QStringList configurations;
    for (const QStringList& words : Groups(result))
        if (IsKind(words, "Configuration"))
            configurations.append(words.mid(1));
    return configurations;
}
