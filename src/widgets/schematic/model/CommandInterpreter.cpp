/*
 * Turns command lines into calls on the document and, for display commands, on the installed
 * display. Run splits text into words while RunWords takes them ready made; both go through
 * Dispatch, which picks a handler by the first word, and then through Log, so failures are
 * recorded as well. Source feeds the lines of a file back into Run, which makes sourcing
 * recursive. The module, clear and greymode handlers call Changed only after the document has its
 * new state.
 */
#include "widgets/schematic/model/CommandInterpreter.h"

#include "widgets/schematic/model/CommandWords.h"

#include <QFileInfo>

namespace schematic {

namespace {

// Sourced files nest at most this deep (a file that sources itself stops).
constexpr int kMaxSourceDepth = 16;
// Larger files are not command files.
constexpr qint64 kMaxSourceSize = 512LL * 1024 * 1024;

// One command after joining; the number is the 1-based physical line it starts on, which Source
// puts into its error messages.
struct SourceLine {
    QString text;
    int number = 0;
};

// Lines joined where a line ends with a backslash; blank lines and "#"
// comments dropped.
QVector<SourceLine> SourceLines(const QString& text) {
    QVector<SourceLine> lines;
    SourceLine current;
    bool continued = false;
    const QStringList physical = text.split(u'\n');
    for (int i = 0; i < physical.size(); ++i) {
        QString line = physical[i];
        // The carriage return goes first, or a backslash before a CRLF line end would not be seen
        // as a continuation.
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (!continued)
            current = SourceLine{QString(), i + 1};
        continued = line.endsWith(u'\\');
        if (continued)
            line.chop(1);
        current.text += line + (continued ? QStringLiteral(" ") : QString());
        if (continued)
            continue;
        // Comments are recognized after joining, so a comment line ending in a backslash takes the
        // next line with it.
        const QString trimmed = current.text.trimmed();
        if (!trimmed.isEmpty() && !trimmed.startsWith(u'#'))
            lines << SourceLine{trimmed, current.number};
    }
    // When the last line of the text ends in a backslash, the loop finishes with the joined
    // command still pending.
    if (continued && !current.text.trimmed().isEmpty())
        lines << SourceLine{current.text.trimmed(), current.number};
    return lines;
}

} // namespace

QString CommandInterpreter::Commandline(int* status, const QString& text) {
    const CommandResult result = Run(text);
    // The status pointer may be null. A failure's message is returned the same way as an answer,
    // so only the status tells them apart.
    if (status)
        *status = result.ok ? 1 : 0;
    return result.answer;
}

QString CommandInterpreter::Command(int* status, const QStringList& words) {
    QStringList used;
    for (const QString& word : words) {
        // The first null word ends the command; a word that is empty but not null stays in as an
        // argument.
        if (word.isNull())
            break;
        used << word;
    }
    const CommandResult result = RunWords(used);
    if (status)
        *status = result.ok ? 1 : 0;
    return result.answer;
}

// A line that does not split never reaches Dispatch, yet it is logged with its syntax error.
CommandResult CommandInterpreter::Run(const QString& text) {
    const CommandWords words = SplitCommandWords(text);
    const CommandResult result = words.ok()
                                     ? Dispatch(words.words)
                                     : CommandResult::Fail(QStringLiteral("syntax error: ") + words.error);
    Log(text.trimmed(), result);
    return result;
}

CommandResult CommandInterpreter::RunWords(const QStringList& words) {
    const CommandResult result = Dispatch(words);
    // The words are logged in list form, so a word holding blanks stays recognizable as one: a b
    // is written as {a b}.
    Log(JoinList(words), result);
    return result;
}

// Matching is exact and case-sensitive. Dispatch asks this before comparing its own keywords, so a
// name added here takes precedence over an equal one there.
bool CommandInterpreter::IsDisplayCommand(const QString& keyword) {
    static const QStringList display = {
        QStringLiteral("show"),     QStringLiteral("fullfit"),        QStringLiteral("fullscreen"),
        QStringLiteral("zoom"),     QStringLiteral("redraw"),         QStringLiteral("regenerate"),
        QStringLiteral("pages"),    QStringLiteral("page"),           QStringLiteral("npages"),
        QStringLiteral("center"),   QStringLiteral("center_objects"), QStringLiteral("pick"),
        QStringLiteral("pickrect"),
    };
    return display.contains(keyword);
}

CommandResult CommandInterpreter::Dispatch(const QStringList& words) {
    // Blank text splits into no words and no error, so it has to be caught before words[0] is
    // read.
    if (words.isEmpty())
        return CommandResult::Fail(QStringLiteral("empty command"));
    const QString& keyword = words[0];
    if (IsDisplayCommand(keyword)) {
        if (!display_)
            return CommandResult::Fail(keyword + QStringLiteral(": no display"));
        // The display gets the whole list, keyword included, and its result becomes the command's
        // result.
        return display_->RunDisplayCommand(words);
    }
    if (keyword == QLatin1String("module"))
        return ModuleCommand(words);
    if (keyword == QLatin1String("clear"))
        return Clear();
    if (keyword == QLatin1String("source"))
        return Source(words);
    if (keyword == QLatin1String("greymode"))
        return GreyMode(words);
    if (keyword == QLatin1String("bind"))
        return Bind(words);
    if (keyword == QLatin1String("load"))
        return Load(words);
    if (keyword == QLatin1String("search"))
        return Search(words);
    if (keyword == QLatin1String("attribute"))
        return Attribute(words);
    if (keyword == QLatin1String("unload"))
        return Unload(words);
    if (keyword == QLatin1String("increment"))
        return Increment();
    if (keyword == QLatin1String("selection"))
        return Selection(words);
    if (keyword == QLatin1String("highlight"))
        return Highlight(words);
    return CommandResult::Fail(QStringLiteral("unknown command \"%1\"").arg(keyword));
}

void CommandInterpreter::Log(const QString& text, const CommandResult& result) {
    // The property is looked up for each command, so a new path switches files and an empty one
    // closes the file in use.
    const QString& path = document_.Props().Logfile();
    if (path.isEmpty()) {
        log_.reset();
        return;
    }
    if (!log_ || log_->fileName() != path) {
        log_ = std::make_unique<QFile>(path);
        // A file that fails to open stays in log_, so later commands stop at the isOpen test below
        // instead of trying again until the path changes.
        if (!log_->open(QIODevice::Append | QIODevice::Text))
            return;
    }
    if (!log_->isOpen())
        return;
    // Newlines in the answer are written as \n to keep the result on a single line behind the "#",
    // the mark by which SourceLines drops comments.
    QString answer = result.answer;
    answer.replace(u'\n', QStringLiteral("\\n"));
    const QString entry = text + QStringLiteral("\n# => ") + QString::number(result.ok ? 1 : 0) +
                          (answer.isEmpty() ? QString() : u' ' + answer) + u'\n';
    log_->write(entry.toUtf8());
    // Flushing after each entry keeps the file current while the program goes on running.
    log_->flush();
}

// Without a display the document is still changed and the notice is dropped.
void CommandInterpreter::Changed(ModelChange change) {
    if (display_)
        display_->ModelChanged(change);
}

CommandResult CommandInterpreter::ModuleCommand(const QStringList& words) {
    // value(1) yields an empty string when the verb is missing, where words[1] would be out of
    // range.
    const QString verb = words.value(1);
    if (verb == QLatin1String("new"))
        return ModuleNew(words);
    if (verb == QLatin1String("list"))
        return CommandResult::Ok(JoinList(document_.Names()));
    // The verbs from here on need a name, so an unknown verb without one is reported as a missing
    // name.
    if (words.size() < 3)
        return CommandResult::Fail(QStringLiteral("module %1: module name missing").arg(verb));
    const QString& name = words[2];
    if (verb == QLatin1String("open")) {
        Module* module = document_.Find(name);
        if (!module)
            return CommandResult::Fail(QStringLiteral("module open: no module %1").arg(name));
        document_.SetCurrent(module);
        Changed(ModelChange::CurrentModule);
        return CommandResult::Ok();
    }
    if (verb == QLatin1String("delete")) {
        // This must be read before Delete, which resets the current module if it is the one
        // removed.
        const bool wasCurrent = document_.Current() && document_.Current()->Name() == name;
        if (!document_.Delete(name))
            return CommandResult::Fail(QStringLiteral("module delete: no module %1").arg(name));
        Changed(ModelChange::ModuleList);
        if (wasCurrent)
            Changed(ModelChange::CurrentModule);
        return CommandResult::Ok();
    }
    return CommandResult::Fail(QStringLiteral("module: unknown option \"%1\"").arg(verb));
}

// All options are parsed and all libraries loaded before the document is touched. Create empties
// an existing module of the same name, so failing after it would lose that module's contents.
CommandResult CommandInterpreter::ModuleNew(const QStringList& words) {
    if (words.size() < 3 || words[2].isEmpty())
        return CommandResult::Fail(QStringLiteral("module new: module name missing"));
    bool noSplit = false;
    QVector<std::shared_ptr<const Symlib>> symlibs;
    for (int i = 3; i < words.size(); ++i) {
        if (words[i] == QLatin1String("-nosplit")) {
            noSplit = true;
        } else if (words[i] == QLatin1String("-symlib") && i + 1 < words.size()) {
            // The loop steps over the file name here: in "module new top -symlib a.lib -nosplit"
            // word 4 is loaded and parsing resumes at word 5. A trailing -symlib without a file
            // fails the i + 1 test and ends as an unknown option.
            QString error;
            std::shared_ptr<const Symlib> library = Symlib::Load(words[++i], error);
            if (!library)
                return CommandResult::Fail(QStringLiteral("module new: ") + error);
            symlibs << library;
        } else {
            return CommandResult::Fail(QStringLiteral("module new: unknown option \"%1\"").arg(words[i]));
        }
    }
    // Create may hand back an existing module, so both settings are written even when no option
    // was given.
    Module& module = document_.Create(words[2]);
    module.SetNoSplit(noSplit);
    module.SetSymlibs(symlibs);
    document_.SetCurrent(&module);
    Changed(ModelChange::ModuleList);
    Changed(ModelChange::CurrentModule);
    return CommandResult::Ok();
}

CommandResult CommandInterpreter::Clear() {
    Module* module = document_.Current();
    if (!module)
        return CommandResult::Fail(QStringLiteral("clear: no current module"));
    module->Clear();
    Changed(ModelChange::Contents);
    return CommandResult::Ok();
}

// Runs the file's commands up to the first failure; what earlier lines did stays done. Each line
// goes through Run, so its log entry comes before that of the source command itself.
CommandResult CommandInterpreter::Source(const QStringList& words) {
    if (words.size() != 2)
        return CommandResult::Fail(QStringLiteral("source: give one file"));
    // The depth counts the files being run at this moment: with 16 of them active, one more source
    // command fails.
    if (sourceDepth_ >= kMaxSourceDepth)
        return CommandResult::Fail(QStringLiteral("source: files nested too deep at %1").arg(words[1]));
    QFile file(words[1]);
    // A file that does not exist has size 0 and passes this test, which leaves the reason to be
    // reported by open.
    if (QFileInfo(file).size() > kMaxSourceSize)
        return CommandResult::Fail(QStringLiteral("source: %1 is too large").arg(words[1]));
    if (!file.open(QIODevice::ReadOnly))
        return CommandResult::Fail(
            QStringLiteral("source: cannot read %1: %2").arg(words[1], file.errorString()));
    const QVector<SourceLine> lines = SourceLines(QString::fromUtf8(file.readAll()));
    // No return may come between this and the decrement, or the depth would stay raised and later
    // source commands would hit the limit early.
    ++sourceDepth_;
    CommandResult result = CommandResult::Ok();
    for (const SourceLine& line : lines) {
        const CommandResult step = Run(line.text);
        if (!step.ok) {
            result = CommandResult::Fail(
                QStringLiteral("%1:%2: %3").arg(words[1]).arg(line.number).arg(step.answer));
            break;
        }
    }
    --sourceDepth_;
    return result;
}

CommandResult CommandInterpreter::GreyMode(const QStringList& words) {
    const QString mode = words.value(1);
    if (mode != QLatin1String("on") && mode != QLatin1String("off"))
        return CommandResult::Fail(QStringLiteral("greymode: on or off expected"));
    document_.SetGrey(mode == QLatin1String("on"));
    Changed(ModelChange::Grey);
    return CommandResult::Ok();
}

CommandResult CommandInterpreter::Bind(const QStringList& words) {
    if (words.size() < 2 || words[1].isEmpty())
        return CommandResult::Fail(QStringLiteral("bind: event name missing"));
    // The empty string is accepted in both lists, so an action or echo type can be given as {}.
    static const QStringList actions = {QString(),
                                        QStringLiteral("goup"),
                                        QStringLiteral("zoom_fit"),
                                        QStringLiteral("zoom_in"),
                                        QStringLiteral("zoom_out"),
                                        QStringLiteral("callback")};
    static const QStringList echoTypes = {QString(), QStringLiteral("none"), QStringLiteral("line"),
                                          QStringLiteral("rectangle")};
    // Document::Bind replaces a stored binding as a whole, so options left out here fall back to
    // the defaults of Binding, not to earlier values for the event.
    Binding binding;
    binding.event = words[1];
    for (int i = 2; i < words.size(); i += 2) {
        // Options come in pairs: "bind X -action" has 3 words, so at i = 2 there is no value to
        // read.
        if (i + 1 >= words.size())
            return CommandResult::Fail(QStringLiteral("bind: %1 needs a value").arg(words[i]));
        const QString& value = words[i + 1];
        if (words[i] == QLatin1String("-action") && actions.contains(value))
            binding.action = value;
        else if (words[i] == QLatin1String("-echo_type") && echoTypes.contains(value))
            binding.echoType = value;
        else if (words[i] == QLatin1String("-echo_text"))
            binding.echoText = value;
        else
            return CommandResult::Fail(QStringLiteral("bind: bad option %1 %2").arg(words[i], value));
    }
    // Reached only when every option was accepted, so a rejected command leaves an earlier binding
    // as it was.
    document_.Bind(binding);
    return CommandResult::Ok();
}

} // namespace schematic
