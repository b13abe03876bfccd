// The words that option values and paths become inside Tcl commands, read
// back by the real Tcl: each is one word, nothing in it runs, and it gives
// the value back exactly.

#include "app/gui_util/TclValueText.h"
#include "option_fixture.h"

namespace {

class TclValueTextTest : public OptionTest {
protected:
    // The elements Tcl_SplitList reads from a word; an error gives none.
    static QStringList Elements(const QString& word) {
        const QByteArray bytes = word.toUtf8();
        int count = 0;
        const char** elements = nullptr;
        if (Tcl_SplitList(nullptr, bytes.constData(), &count, &elements) != TCL_OK)
            return {QStringLiteral("<error>")};
        QStringList list;
        for (int i = 0; i < count; ++i)
            list << QString::fromUtf8(elements[i]);
        Tcl_Free(reinterpret_cast<char*>(elements));
        return list;
    }

    // The value a command "set v <word>" leaves, with a trap for anything
    // that would run.
    QString SetThrough(const QString& word) {
        Eval(QStringLiteral("set ::hit 0; proc trap args { set ::hit 1 }; unset -nocomplain ::v"));
        const QString script = QStringLiteral("set ::v ") + word;
        EXPECT_EQ(Tcl_EvalEx(m_interp, script.toUtf8().constData(), -1, TCL_EVAL_GLOBAL), TCL_OK)
            << script.toStdString() << ": " << Tcl_GetStringResult(m_interp);
        EXPECT_EQ(TclVar("hit"), QStringLiteral("0")) << script.toStdString();
        return TclVar("v");
    }
};

const char* const kValues[] = {
    "",
    "plain",
    "my design",
    "\vleading vertical tab",
    "trailing vertical tab\v",
    "\fleading form feed",
    "trailing form feed\f",
    "\vtab",
    "feed\f",
    "\r",
    " a}",
    "  two blanks then brace}",
    " a\"",
    "\ttab a}",
    "a}",
    "x } y",
    "a{b} c",
    "{unbalanced open",
    "brace}",
    "{}",
    "{a b} c",
    "\"a\" b",
    "semi;colon",
    "$var [trap] \\back",
    "two\nlines",
    "cr\rhere",
    " ",
    "\\",
    "#hash",
};

TEST_F(TclValueTextTest, EveryValueComesBackExactly) {
    for (const char* text : kValues) {
        const QString value = QString::fromUtf8(text);
        SCOPED_TRACE(text);
        const QString word = TclValueText(value);
        EXPECT_EQ(Elements(word), QStringList{value}) << word.toStdString();
        EXPECT_EQ(SetThrough(word), value) << word.toStdString();
    }
}

// A value that is one braced or quoted word by itself goes as it is, the
// engine taking what the braces or quotes enclose.
TEST_F(TclValueTextTest, WholeBracedOrQuotedWordsGoAsTheyAre) {
    const struct {
        const char* value;
        const char* engine;
    } cases[] = {
        {"{my design}", "my design"}, {"\"my design\"", "my design"}, {"{ a b }", " a b "}, {"{abc}", "abc"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(TclValueText(QString::fromUtf8(c.value)), QString::fromUtf8(c.value));
        EXPECT_EQ(SetThrough(QString::fromUtf8(c.value)), QString::fromUtf8(c.engine));
    }
}

TEST_F(TclValueTextTest, EveryPathComesBackWithSlashes) {
    const char* const paths[] = {"",         "\\",       "/",        "C:\\My Designs\\top.vhd",
                                 "dir\\",    " a}",      "/d/x y}",  "/d/$x [trap].v",
                                 "/d/\vv.v", "\"/d/q\"", "/d/tail\f"};
    for (const char* text : paths) {
        const QString path = QString::fromUtf8(text);
        SCOPED_TRACE(text);
        const QString word = TclPathText(path);
        const QString expected = QString(path).replace(u'\\', u'/');
        EXPECT_FALSE(word.isEmpty());
        // A path already in double quotes is a quoted word itself.
        const bool quoted = expected.size() > 1 && expected.startsWith(u'"') && expected.endsWith(u'"');
        const QString value = quoted ? expected.mid(1, expected.size() - 2) : expected;
        EXPECT_EQ(Elements(word), QStringList{value}) << word.toStdString();
        EXPECT_EQ(SetThrough(word), value) << word.toStdString();
    }
    EXPECT_EQ(TclPathText(QStringLiteral("C:\\My Designs\\top.vhd")),
              QStringLiteral("\"C:/My Designs/top.vhd\""));
    EXPECT_EQ(TclPathText(QStringLiteral("/d/top.vhd")), QStringLiteral("/d/top.vhd"));
}

} // namespace
