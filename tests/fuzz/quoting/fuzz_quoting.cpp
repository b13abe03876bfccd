// Values put into Tcl commands and value texts, on any text:
// - TclValueText and TclPathText give one word that Tcl_SplitList and the
//   command parser both read back as the value (the path with "/"
//   separators; a value that is one braced or double-quoted word by itself
//   goes as it is and reads back as what it encloses), and evaluating it runs
//   no command but the one it is given to: every other name, and any
//   substitution, lands in a trap;
// - the number texts read back what they print, and a text they refuse
//   leaves the value as it was.

#include "app/gui_util/ValueText.h"
#include "fuzz/common/fuzz_check.h"
#include "app/gui_util/TclValueText.h"

#include <cmath>
#include <string>
#include <tcl.h>
#include <type_traits>
#include <vector>

namespace {

Tcl_Interp* g_interp = nullptr;
std::vector<std::string> g_words; // the arguments the last `word` call received
int g_calls = 0;
int g_traps = 0;

int WordCommand(ClientData, Tcl_Interp*, int objc, Tcl_Obj* const objv[]) {
    ++g_calls;
    g_words.clear();
    for (int i = 1; i < objc; ++i)
        g_words.emplace_back(Tcl_GetString(objv[i]));
    return TCL_OK;
}

int TrapCommand(ClientData, Tcl_Interp*, int, Tcl_Obj* const[]) {
    ++g_traps;
    return TCL_OK;
}

// An interpreter that knows `word` and nothing else: every other command
// name reaches `unknown`, the trap.
Tcl_Interp* TrapInterpreter() {
    Tcl_Interp* interp = Tcl_CreateInterp();
    Tcl_EvalEx(interp, "info commands", -1, TCL_EVAL_GLOBAL);
    Tcl_Obj* names = Tcl_DuplicateObj(Tcl_GetObjResult(interp));
    Tcl_IncrRefCount(names);
    int count = 0;
    Tcl_Obj** elements = nullptr;
    Tcl_ListObjGetElements(nullptr, names, &count, &elements);
    for (int i = 0; i < count; ++i)
        Tcl_DeleteCommand(interp, Tcl_GetString(elements[i]));
    Tcl_DecrRefCount(names);
    Tcl_CreateObjCommand(interp, "word", WordCommand, nullptr, nullptr);
    Tcl_CreateObjCommand(interp, "unknown", TrapCommand, nullptr, nullptr);
    return interp;
}

std::string Show(const QString& word, const QString& value) {
    return "word: " + word.toStdString() + "\nvalue: " + value.toStdString();
}

bool IsWholeWord(const QString& value) {
    return (value.size() > 2 && value.startsWith(u'{') && value.endsWith(u'}')) ||
           (value.size() > 1 && value.startsWith(u'"') && value.endsWith(u'"'));
}

void CheckWord(const QString& word, const QString& value) {
    const QByteArray expected =
        (word == value && IsWholeWord(value) ? value.mid(1, value.size() - 2) : value).toUtf8();
    const QByteArray text = word.toUtf8();
    int count = 0;
    const char** elements = nullptr;
    FUZZ_CHECK(Tcl_SplitList(nullptr, text.constData(), &count, &elements) == TCL_OK, Show(word, value));
    const bool one = count == 1 && QByteArray(elements[0]) == expected;
    Tcl_Free(reinterpret_cast<char*>(elements));
    FUZZ_CHECK(one, Show(word, value));

    g_calls = 0;
    g_traps = 0;
    const QByteArray command = "word " + text;
    const int code =
        Tcl_EvalEx(g_interp, command.constData(), static_cast<int>(command.size()), TCL_EVAL_GLOBAL);
    FUZZ_CHECK(code == TCL_OK && g_traps == 0 && g_calls == 1, Show(word, value));
    FUZZ_CHECK(g_words.size() == 1 && g_words.front() == expected.toStdString(), Show(word, value));
}

// A whole number comes back from the hexadecimal form the profiles write; one
// that is not negative from its decimal text too.
template <class Number> void CheckNumberText(const QString& text, bool (*parse)(const QString&, Number&)) {
    Number value = Number(7);
    if (!parse(text, value)) {
        FUZZ_CHECK(value == Number(7), "a refused text leaves the value: " + text.toStdString());
        return;
    }
    using Bits = std::make_unsigned_t<Number>;
    Number again = Number(0);
    const QString hex = QStringLiteral("0x") + QString::number(static_cast<Bits>(value), 16);
    FUZZ_CHECK(parse(hex, again) && again == value, text.toStdString());
    if (value >= 0)
        FUZZ_CHECK(parse(ValueToText(value), again) && again == value, text.toStdString());
}

template <class Real> void CheckRealText(const QString& text, bool (*parse)(const QString&, Real&)) {
    Real value = Real(7);
    if (!parse(text, value)) {
        FUZZ_CHECK(value == Real(7), "a refused text leaves the value: " + text.toStdString());
        return;
    }
    if (!std::isfinite(value))
        return;
    Real again = Real(0);
    FUZZ_CHECK(parse(ValueToText(value), again), text.toStdString());
    FUZZ_CHECK(std::fabs(again - value) <= Real(1e-6) * std::fabs(value), text.toStdString());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_interp = TrapInterpreter();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString value =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    // No Linux file name or engine value holds a NUL.
    if (value.contains(QChar(0)))
        return 0;
    CheckWord(TclValueText(value), value);
    CheckWord(TclPathText(value), QString(value).replace(u'\\', u'/'));
    CheckNumberText<int>(value, TextToInt);
    CheckNumberText<int>(value, TextToIntHex);
    CheckNumberText<short>(value, TextToShort);
    CheckNumberText<unsigned short>(value, TextToUShort);
    CheckRealText<double>(value, TextToDouble);
    CheckRealText<float>(value, TextToFloat);
    BinaryTextToHex(value);
    return 0;
}
