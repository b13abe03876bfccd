#pragma once

#include <QBitArray>
#include <QColor>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <array>

// One colour group of a language: the colours of a kind of text (comments,
// keywords, ...). An automatic colour follows the system's window colours.
struct TColorGroup {
    QString name;
    QString displayName;
    bool configurable = true;
    QColor foreground;
    bool foregroundAutomatic = true;
    QColor background = Qt::white;
    bool backgroundAutomatic = true;
    // Kept with the group and copied unchanged: the group's style number.
    quint16 number = 0;

    bool operator==(const TColorGroup&) const = default;
};

// A region of text that opens with one text and closes with another
// (comments, strings), coloured by its group.
struct TLanguageTag {
    QString colorGroup;
    QString beginTag;
    QString endTag;
    QChar escapeChar;
    bool multiLine = false;

    bool operator==(const TLanguageTag&) const = default;
};

// A language configuration: what colours a text window's text. Character
// classes, keywords and their colour groups, tagged regions, the colour
// groups, the font and the editing options. One object per language name is
// shared by every text model that uses the name (TLanguageManager); a change
// is announced through Changed, so every window of the language follows.
class TSECEditLangConfig : public QObject {
    Q_OBJECT
public:
    // The five character classes.
    enum CharClassId { KeywordStart = 0, KeywordMiddle, KeywordEnd, Delimiters, Operators, CharClassCount };
    // The highest character code a class may hold.
    static constexpr int kMaxCharCode = 65534;
    // The four groups every configuration has, in their places.
    static inline const QString kTextGroup = QStringLiteral("Text");
    static inline const QString kSelectionGroup = QStringLiteral("Text Selection");
    static inline const QString kNumberGroup = QStringLiteral("Number");
    static inline const QString kOperatorGroup = QStringLiteral("Operator");

    struct Font {
        QString faceName;
        int pointSize = 10;
        bool italic = false;
        bool bold = false;
        bool operator==(const Font&) const = default;
    };
    struct EditorOptions {
        int tabSize = 4;
        bool autoIndent = false;
        bool showWhitespace = false;
        bool virtualWhitespace = false;
        bool replaceTabs = false;
        bool matchCase = true;
        bool operator==(const EditorOptions&) const = default;
    };

    explicit TSECEditLangConfig(const QString& name = QString(), QObject* parent = nullptr);

    const QString& GetName() const { return m_name; }
    void SetName(const QString& name) { m_name = name; }

    // Back to what a configuration holds before its file is read: "Courier"
    // 10 pt, tab size 4, the four standard groups, no classes, tags or keywords.
    void ResetToDefaults();

    // Whether character code c belongs to the class; no code above 65534 does.
    bool IsInClass(uint c, CharClassId id) const;
    void AddToClass(uint c, CharClassId id);
    // The class's characters in ascending order of their codes.
    QString ClassText(CharClassId id) const;
    // The class becomes the text's characters.
    void SetClassText(CharClassId id, const QString& text);

    Font font;
    EditorOptions options;

    const QList<TColorGroup>& GetGroups() const { return m_groups; }
    QList<TColorGroup>& Groups() { return m_groups; }
    // The group's position, -1 when there is none of that name (exact).
    int FindGroup(const QString& name) const;
    const TColorGroup* GetGroup(const QString& name) const;
    // A group of a name already held replaces it; a new one goes at the end.
    void SetGroup(const TColorGroup& group);

    const QList<TLanguageTag>& GetTags() const { return m_tags; }
    // Removes every earlier tag whose begin text equals the new one's or is a
    // leading part of it, then appends. An undefined group becomes "Text".
    void AddTag(TLanguageTag tag);

    // Keywords and their colour groups in the order they were added.
    const QList<QPair<QString, QString>>& GetKeywords() const { return m_keywords; }
    // Ignored when either text is empty or the group is undefined.
    bool AddKeyword(const QString& keyword, const QString& group);

    // Everything but the name equal.
    bool SameContent(const TSECEditLangConfig& other) const;
    void CopyContentFrom(const TSECEditLangConfig& other);

    // Tells every window of the language that it changed.
    void NotifyChanged() { emit Changed(); }

signals:
    void Changed();

private:
    QString m_name;
    std::array<QBitArray, CharClassCount> m_classes;
    QList<TColorGroup> m_groups;
    QList<TLanguageTag> m_tags;
    QList<QPair<QString, QString>> m_keywords;
};
