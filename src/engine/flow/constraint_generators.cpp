/*
 * Estimates from a command's words, before it runs, how many bytes its value could take. Each row
 * of kValueGenerators ties a Tcl command to its bound function; the user of the table compares the
 * bound with its limit and then runs or refuses the command. Bounds are doubles, so huge counts
 * multiply to a huge number instead of wrapping round to a small one. They may be too high, and a
 * negative one leaves the error message to the command itself.
 */
#include "engine/flow/constraint_generators.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace zorovure::flow {

namespace {

// Unlike HeldBytes this makes the text when the word has none yet, so it suits words whose text
// the command needs anyway.
double TextBytes(Tcl_Obj* word) {
    int length = 0;
    Tcl_GetStringFromObj(word, &length);
    return length;
}

bool Count(Tcl_Obj* word, double& count) {
    Tcl_WideInt value = 0;
    if (Tcl_GetWideIntFromObj(nullptr, word, &value) != TCL_OK)
        return false;
    // A negative count makes nothing, so it becomes 0 and cannot turn the bound negative.
    count = std::max<double>(0, static_cast<double>(value));
    return true;
}

// string repeat text count
double RepeatBound(int objc, Tcl_Obj* const objv[]) {
    double count = 0;
    if (objc != 3 || !Count(objv[2], count))
        return -1;
    // "string repeat ab 3" gives 2 * 3 = 6. Tcl passes the subcommand as one word, so the text is
    // objv[1].
    return TextBytes(objv[1]) * count;
}

// lrepeat count ?element ...?: a slot for each element of each round.
double ListRepeatBound(int objc, Tcl_Obj* const objv[]) {
    double count = 0;
    if (objc < 2 || !Count(objv[1], count))
        return -1;
    double round = 0;
    for (int i = 2; i < objc; ++i)
        round += HeldBytes(objv[i]) + sizeof(Tcl_Obj*);
    // With 8-byte pointers "lrepeat 1000 abcd" gives (4 + 8) * 1000 = 12000, provided the word
    // already has its text.
    return round * count;
}

// format pattern ?arg ...?: every field width and precision, a "*" taking its
// number from the next argument.
double FormatBound(int objc, Tcl_Obj* const objv[]) {
    if (objc < 2)
        return -1;
    int length = 0;
    const char* pattern = Tcl_GetStringFromObj(objv[1], &length);
    double bound = length;
    for (int i = 2; i < objc; ++i)
        bound += HeldBytes(objv[i]);
    int next = 2;
    bool inField = false;
    for (const char* c = pattern; *c; ++c) {
        if (!inField) {
            // The character after "%" is looked at inside the field, so "%%" opens a field and
            // closes it again.
            inField = *c == '%';
            continue;
        }
        if (std::isdigit(static_cast<unsigned char>(*c))) {
            char* end = nullptr;
            // "%10.3f" adds 10 and then 3. A number too long for the type becomes its largest
            // value, so the bound stays huge.
            bound += static_cast<double>(std::strtoull(c, &end, 10));
            // The loop's own step then lands on the first character after the number.
            c = end - 1;
        } else if (*c == '*') {
            double width = 0;
            if (next < objc && Count(objv[next++], width))
                bound += width;
        } else if (!std::strchr("-+ #.$hlLjzt", *c)) {
            inField = false;
        }
    }
    return bound;
}

// string map ?-nocase? mapping text: each character may become the longest
// replacement.
double MapBound(int objc, Tcl_Obj* const objv[]) {
    if (objc != 3 && objc != 4)
        return -1;
    int count = 0;
    Tcl_Obj** pairs = nullptr;
    if (Tcl_ListObjGetElements(nullptr, objv[objc - 2], &count, &pairs) != TCL_OK)
        return -1;
    // Starts at 1 because characters without a replacement are kept. The mapping {a xyz} on a text
    // of 10 bytes gives 10 * 3 = 30.
    double longest = 1;
    for (int i = 1; i < count; i += 2)
        longest = std::max(longest, TextBytes(pairs[i]));
    return TextBytes(objv[objc - 1]) * longest;
}

// regsub ?switches? exp text subSpec ?varName?: every match, even an empty
// one, may become subSpec with each "&" the match itself.
double SubstituteBound(int objc, Tcl_Obj* const objv[]) {
    int i = 1;
    for (; i < objc; ++i) {
        const std::string_view word = Tcl_GetString(objv[i]);
        if (word == "--") {
            ++i;
            break;
        }
        if (word.empty() || word[0] != '-')
            break;
        // This switch takes a value, which must be skipped too or it would be read as the
        // expression.
        if (word == "-start")
            ++i;
    }
    if (objc - i < 3)
        return -1;
    const double text = TextBytes(objv[i + 1]);
    // A text of n bytes has at most n + 1 matches, which bounds the plain part of subSpec; the
    // matches together hold at most n bytes, which bounds the "&" copies. With 3 bytes of text and
    // 2 of subSpec this is 3 + 2 * 4 * 2 = 19.
    return text + 2 * (text + 1) * TextBytes(objv[i + 2]);
}

// join list ?joinString?
double JoinBound(int objc, Tcl_Obj* const objv[]) {
    int count = 0;
    Tcl_Obj** elements = nullptr;
    if ((objc != 2 && objc != 3) || Tcl_ListObjGetElements(nullptr, objv[1], &count, &elements) != TCL_OK)
        return -1;
    // Counts one separator too many, which keeps it an upper bound: "join {a bb} ," gives 2 + 3 =
    // 5 for a result of 4 bytes. The default separator is one space.
    double bound = static_cast<double>(count) * (objc == 3 ? TextBytes(objv[2]) : 1);
    for (int i = 0; i < count; ++i)
        bound += TextBytes(elements[i]);
    return bound;
}

// split text ?splitChars?: a word for each field.
double SplitBound(int objc, Tcl_Obj* const objv[]) {
    if (objc != 2 && objc != 3)
        return -1;
    int length = 0;
    const std::string_view text = Tcl_GetStringFromObj(objv[1], &length);
    const std::string_view splitters = objc == 3 ? Tcl_GetString(objv[2]) : " \t\n\r";
    // Bytes can be compared one by one only when all splitters are ASCII. An empty set splits at
    // every character, so both other cases assume a field for each byte and one more.
    const bool plain = !splitters.empty() && std::all_of(splitters.begin(), splitters.end(),
                                                         [](char c) { return (c & 0x80) == 0; });
    const double fields =
        plain ? 1 + std::count_if(text.begin(), text.end(),
                                  [&](char c) { return splitters.find(c) != std::string_view::npos; })
              : length + 1.0;
    // Many short fields cost more in objects than in text: "a,b,c" split at "," counts 5 bytes and
    // three objects.
    return length + fields * sizeof(Tcl_Obj);
}

} // namespace

double HeldBytes(Tcl_Obj* word) {
    return word->bytes ? word->length : 0;
}

// kValueGeneratorCount must change with the rows: one row too many does not compile, one too few
// leaves a null command at the end.
const ValueGenerator kValueGenerators[kValueGeneratorCount] = {
    {"::tcl::string::repeat", "string repeat", RepeatBound},
    {"::lrepeat", "lrepeat", ListRepeatBound},
    {"::format", "format", FormatBound},
    {"::tcl::string::map", "string map", MapBound},
    {"::regsub", "regsub", SubstituteBound},
    {"::join", "join", JoinBound},
    {"::split", "split", SplitBound},
};

} // namespace zorovure::flow
