/*
 * Builds a catalogue of HDL code templates and offers it as menus. Constructing a TQsmrBlocks
 * parses the template file, then derives VHDL and Verilog instance templates from cells of the
 * engine's technology libraries. The blocks live in one table shared by all instances, so a
 * temporary object is enough to load them. Appending gives a block its command number; the menu
 * item carries that number and GetTemplateText finds the body by it. The file comes first, since
 * reading it creates the catalogue that the cell templates are appended to.
 */
#include "app/textviews/TQsmrBlocks.h"

#include "app/docview/TCommandRouter.h"
#include "app/gui_util/StringLists.h"
#include "app/registry/registry.h"
#include "engine/api/hier.h"
#include "engine/api/zorovure.h"

#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QMenu>
#include <QTextStream>
#include <memory>

namespace {

// The catalogue and its record of sources, shared by every TQsmrBlocks.
struct TTemplateTables {
    // Owns the blocks through raw pointers, which Free deletes. It is null until a template file
    // has been opened, and null again after Free, so users of GetCatalogue have to check for that.
    std::unique_ptr<QList<TQsmrBlock*>> catalogue;
    // Template-file paths and library names: TRUE read, FALSE tried and failed.
    std::unique_ptr<QHash<QString, bool>> loaded;
    // Free leaves this running, so a reload hands out new command numbers, and a menu item made
    // before the reload cannot pick a different template by accident.
    int counter = 0;
    QString dataFolder;

    ~TTemplateTables() { Free(); }
    void Free() {
        if (catalogue)
            qDeleteAll(*catalogue);
        catalogue.reset();
        loaded.reset();
        // With the folder cleared, the next LoadTemplateFile works it out again from the current
        // root variable. A folder given to SetDataFolder is therefore forgotten here as well.
        dataFolder.clear();
    }
    QHash<QString, bool>& Loaded() {
        if (!loaded)
            loaded = std::make_unique<QHash<QString, bool>>();
        return *loaded;
    }
    // Takes ownership of the block. The catalogue must exist already, because it is dereferenced
    // without a check.
    void Append(TQsmrBlock* block) {
        block->command = TQsmrBlocks::kFirstCommand + counter++;
        catalogue->append(block);
    }
};

TTemplateTables& Tables() {
    static TTemplateTables tables;
    return tables;
}

// The wait cursor while it lives.
class TWaitCursor {
public:
    // Qt keeps override cursors on a stack, so instances may nest, as they do when
    // LoadTemplateFile calls ReadTemplateFile; each one undoes only its own.
    TWaitCursor() {
        if (qGuiApp)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~TWaitCursor() {
        if (qGuiApp)
            QGuiApplication::restoreOverrideCursor();
    }
    // A copy would restore a cursor that it had not set and upset the stack.
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;
};

bool IsSignificant(const QString& line) {
    const QString trimmed = line.trimmed();
    return !trimmed.isEmpty() && !trimmed.startsWith(u'#');
}

// The value of a key line: what follows the key, trimmed; null when the line
// is no line of that key.
QString KeyValue(const QString& line, const QString& key) {
    return line.startsWith(key) ? line.mid(key.size()).trimmed() : QString();
}

// Inserted before the first one it precedes without regard to case; an exact
// repeat is not added again.
void CollectSorted(QStringList& collected, const QString& text) {
    if (collected.contains(text))
        return;
    // Texts that differ only in case are both kept, the later one after the earlier. Adding "beta"
    // to "Alpha", "Gamma" puts it before "Gamma".
    for (qsizetype i = 0; i < collected.size(); ++i)
        if (text.compare(collected[i], Qt::CaseInsensitive) < 0) {
            collected.insert(i, text);
            return;
        }
    collected.append(text);
}

void AddTemplateItem(QMenu* menu, const TQsmrBlock& block) {
    menu->addAction(TCommandRouter::CreateAction(block.command, block.name, menu));
}

// Calls visit for each element of an engine object's children of a kind.
template <class Visit> void ForEachChild(void* object, int type, int childType, Visit visit) {
    hier_gen_struct* children = hier_gen_create_and_init(object, type, childType);
    // A new generator has to be advanced once before it stands on its first element. The visitor
    // returns false to stop early, and the generator is destroyed on that path too.
    for (hier_gen_advance(children); !hier_gen_is_done(children); hier_gen_advance(children))
        if (!visit(hier_gen_get_current_element(children)))
            break;
    hier_gen_destroy(children);
}

QString EngineText(const char* text) {
    return text ? QString::fromUtf8(text) : QString();
}

// Plain gates get no template unless they are pads, flip-flops or latches.
bool IsGateName(const QString& cell) {
    // These are prefixes, compared without regard to case, so "AND2" and "oai21" both count as
    // gates, and so does any other name that merely begins this way.
    static const char* const kPrefixes[] = {"and", "or",  "nor", "xor",  "xnor", "nand", "ao",   "oa",
                                            "nd",  "nr",  "ax",  "gate", "gnan", "gan",  "gnor", "gor",
                                            "gxo", "gxn", "gmx", "mx",   "maj",  "xa",   "xo"};
    for (const char* prefix : kPrefixes)
        if (cell.startsWith(QLatin1String(prefix), Qt::CaseInsensitive))
            return true;
    return false;
}

QString Joined(const QStringList& list) {
    QString out;
    if (list.isEmpty())
        return out;
    static const QString wrap = QStringLiteral("\n");
    JoinStringsByChar(list, out, u',', false, -1, -1, 40, &wrap);
    return out;
}

} // namespace

// The order matters: without the catalogue made by the first step, the second adds no templates.
// Both steps skip what the shared record lists as read, so further instances cost little.
TQsmrBlocks::TQsmrBlocks() {
    LoadTemplateFile();
    LoadTechnologyTemplates();
}

TQsmrBlocks::~TQsmrBlocks() = default;

const QList<TQsmrBlock*>* TQsmrBlocks::GetCatalogue() {
    return Tables().catalogue.get();
}

void TQsmrBlocks::SetDataFolder(const QString& folder) {
    // The file name is appended to the folder as it is, so the folder needs a trailing slash.
    Tables().dataFolder = folder;
}

void FreeTemplates() {
    Tables().Free();
}

bool TQsmrBlocks::LoadTemplateFile() {
    const TWaitCursor wait;
    QString& folder = Tables().dataFolder;
    if (folder.isEmpty()) {
        QString root = GetQuasmirRootVariable();
        root.replace(u'\\', u'/');
        // Trailing slashes are removed so that exactly one stands before "data".
        while (root.endsWith(u'/'))
            root.chop(1);
        folder = root + QStringLiteral("/data/");
    }
    return ReadTemplateFile(folder + QStringLiteral("qsmrblks.ini"));
}

bool TQsmrBlocks::ReadTemplateFile(const QString& path) {
    const TWaitCursor wait;
    m_lineNumber = 0;
    m_filePath = path;
    TTemplateTables& tables = Tables();
    const auto known = tables.Loaded().constFind(path);
    // False is returned both for a file that was read before and for one that cannot be opened; in
    // the first case the catalogue already holds its blocks.
    if (known != tables.Loaded().cend() && *known)
        return false;
    // A file that failed earlier is tried again on each call, but its error is printed only the
    // first time.
    const bool reported = known != tables.Loaded().cend();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        if (!reported)
            util_printf("Error: Cannot open quasmir blocks file. %s\n",
                        file.errorString().left(255).toUtf8().constData());
        tables.Loaded().insert(path, false);
        return false;
    }
    util_printf("Info: Loading Quasmir Blocks file: %s\n", path.toUtf8().constData());
    if (!tables.catalogue)
        tables.catalogue = std::make_unique<QList<TQsmrBlock*>>();
    QTextStream in(&file);
    // Carries the name line that ended one template over to the call that reads the next one.
    QString pending;
    while (TQsmrBlock* block = ReadTemplate(in, pending))
        tables.Append(block);
    // The file counts as read even when a faulty template ended the loop early; the blocks before
    // it stay in the catalogue, and a second read would add them twice.
    tables.Loaded().insert(path, true);
    return true;
}

std::optional<QString> TQsmrBlocks::ReadNextTemplateLine(QTextStream& in, bool raw) {
    // The empty pending text makes this read from the stream every time. Use it where no line can
    // be waiting.
    QString pending;
    return ReadTemplateLine(in, pending, raw);
}

// A waiting line is handed out before the stream is read, and is cleared by that. Raw lines come
// back unchanged, with blank and # lines included; otherwise those are skipped and the line is
// trimmed. No value means the end of the file.
std::optional<QString> TQsmrBlocks::ReadTemplateLine(QTextStream& in, QString& pending, bool raw) {
    if (raw && !pending.isEmpty())
        return std::exchange(pending, QString());
    if (!raw && IsSignificant(pending))
        return std::exchange(pending, QString());
    while (!in.atEnd()) {
        const QString line = in.readLine();
        // Skipped lines are counted too, so that the number in an error message is the line's
        // place in the file.
        ++m_lineNumber;
        m_lastLine = line;
        if (raw)
            return line;
        if (IsSignificant(line))
            return line.trimmed();
    }
    return std::nullopt;
}

void TQsmrBlocks::ReportTemplateError() {
    util_printf("Error reading Quasmir Blocks Initialization file: %s at line %d\n",
                m_filePath.toUtf8().constData(), m_lineNumber);
    if (!m_lastLine.isEmpty())
        util_printf("Error:\tAt or about: %s\n", m_lastLine.toUtf8().constData());
}

// A failed name, type or section step keeps the record (it may then have no
// menu place); a missing variables or structure line, or the end of the
// file, ends the reading.
TQsmrBlock* TQsmrBlocks::ReadTemplate(QTextStream& in, QString& pending) {
    auto block = std::make_unique<TQsmrBlock>();
    // Leaves nothing waiting for a later call; the unfinished block is freed by its unique_ptr.
    const auto fail = [&pending] {
        pending.clear();
        return nullptr;
    };
    std::optional<QString> line = ReadTemplateLine(in, pending, false);
    if (!line)
        return fail();
    bool ok = line->startsWith(kNameKey);
    if (ok)
        block->name = KeyValue(*line, kNameKey);
    else
        ReportTemplateError();
    if (ok) {
        if (!(line = ReadNextTemplateLine(in, false)))
            return fail();
        const QString type = KeyValue(*line, kTypeKey);
        // Language 2 is VHDL and 3 is Verilog throughout this class. A type that is neither leaves
        // the block out of the menus, which are built for these two numbers.
        if (type.compare(QLatin1String("VHDL"), Qt::CaseInsensitive) == 0)
            block->language = 2;
        else if (type.compare(QLatin1String("VERILOG"), Qt::CaseInsensitive) == 0)
            block->language = 3;
        ok = block->language != 0;
        if (!ok)
            ReportTemplateError();
    }
    if (ok) {
        if (!(line = ReadNextTemplateLine(in, false)))
            return fail();
        if (line->startsWith(kSectionKey)) {
            const QString section = KeyValue(*line, kSectionKey);
            block->section = section.isEmpty() ? kNoSection : section;
        } else {
            ReportTemplateError();
        }
    }
    // The subsection line is optional. If another line stands in its place, the block gets
    // kNoSubsection and the line is kept here, so that the next read returns it as the expected
    // variables line.
    QString local;
    if (!(line = ReadNextTemplateLine(in, false)))
        return fail();
    const QString subsection = KeyValue(*line, kSubsectionKey);
    block->subsection = subsection.isEmpty() ? kNoSubsection : subsection;
    if (!line->startsWith(kSubsectionKey))
        local = *line;
    if (!(line = ReadTemplateLine(in, local, false)))
        return fail();
    if (!line->startsWith(kVariablesKey)) {
        ReportTemplateError();
        return fail();
    }
    for (;;) {
        if (!(line = ReadNextTemplateLine(in, false)))
            return fail();
        if (line->startsWith(kStructureKey))
            break;
        // A variable line is "name;description;prompt". With "A;B;C" the rest is "B;C", which
        // splits into B and C. With "A;B" both description and prompt become B, and with "A" alone
        // all three are A. Each line adds one entry to each list, which keeps the three lists
        // parallel.
        const qsizetype first = line->indexOf(u';');
        const QString name = first < 0 ? *line : line->left(first).trimmed();
        const QString rest = first < 0 ? *line : line->mid(first + 1);
        const qsizetype second = rest.indexOf(u';');
        block->variableNames << name;
        block->variableDescriptions << (second < 0 ? rest : rest.left(second)).trimmed();
        block->variablePrompts << (second < 0 ? rest : rest.mid(second + 1)).trimmed();
    }
    for (;;) {
        // The body is read raw, because indentation, blank lines and lines that begin with #
        // belong to the template text.
        if (!(line = ReadNextTemplateLine(in, true)))
            return fail();
        if (line->trimmed().startsWith(kNameKey)) {
            // This line already belongs to the next template, so it waits in pending instead of
            // being lost. The caller takes ownership of the released block.
            pending = *line;
            return block.release();
        }
        block->body += *line + u'\n';
    }
}

// Searches the catalogue from the start for the command number; an unknown number, or no
// catalogue, gives a null string.
QString TQsmrBlocks::GetTemplateText(int command) const {
    if (const QList<TQsmrBlock*>* catalogue = GetCatalogue())
        for (const TQsmrBlock* block : *catalogue)
            if (block->command == command)
                return block->body + u'\n';
    return QString();
}

bool TQsmrBlocks::AddTemplateMenus(QMenu* menu, int language, bool mnemonic) {
    // Any other language number asks for both menus, Verilog first. When the first call finds no
    // templates, the second is not tried.
    if (language != 2 && language != 3) {
        const bool verilog = AddTemplateMenus(menu, 3, true);
        return verilog && AddTemplateMenus(menu, 2, true);
    }
    // Two menus side by side need different shortcut letters, so the titles are "Insert V&HDL
    // Template" and "Insert V&erilog Template"; a single menu is called "Insert &Template".
    const QString title = QStringLiteral("Insert ") +
                          (mnemonic ? (language == 2 ? QStringLiteral("V&HDL ") : QStringLiteral("V&erilog "))
                                    : QStringLiteral("&")) +
                          QStringLiteral("Template");
    const QList<TQsmrBlock*>* catalogue = GetCatalogue();
    if (!catalogue || catalogue->isEmpty())
        return false;
    menu->addSeparator();
    QStringList sections;
    for (const TQsmrBlock* block : *catalogue)
        if (block->language == language)
            CollectSorted(sections, block->section);
    auto* popup = new QMenu(title, menu);
    // Templates without a section stand directly in the popup, in catalogue order and ahead of the
    // sorted section menus.
    for (const TQsmrBlock* block : *catalogue)
        if (block->language == language && block->section == kNoSection)
            AddTemplateItem(popup, *block);
    for (const QString& section : sections) {
        if (section == kNoSection)
            continue;
        // Adding a QMenu to another does not pass on ownership; the parent given here is what
        // frees it. An empty one is deleted at once.
        auto* sectionMenu = new QMenu(section, popup);
        if (BuildSectionMenu(sectionMenu, section, language))
            popup->addMenu(sectionMenu);
        else
            delete sectionMenu;
    }
    menu->addMenu(popup);
    return true;
}

bool TQsmrBlocks::BuildSectionMenu(QMenu* popup, const QString& section, int language) {
    QList<const TQsmrBlock*> blocks;
    QStringList subsections;
    // The catalogue is dereferenced unchecked, so the caller must have made sure that it exists,
    // as AddTemplateMenus does.
    for (const TQsmrBlock* block : *GetCatalogue())
        if (block->language == language && block->section == section) {
            blocks.append(block);
            CollectSorted(subsections, block->subsection);
        }
    // Subsection menus come first in sorted order, followed by the templates that have no
    // subsection.
    for (const QString& subsection : subsections) {
        if (subsection == kNoSubsection)
            continue;
        QMenu* subsectionMenu = popup->addMenu(subsection);
        for (const TQsmrBlock* block : blocks)
            if (block->subsection == subsection)
                AddTemplateItem(subsectionMenu, *block);
    }
    for (const TQsmrBlock* block : blocks)
        if (block->subsection == kNoSubsection)
            AddTemplateItem(popup, *block);
    return !popup->actions().isEmpty();
}

bool TQsmrBlocks::LoadTechnologyTemplates() {
    void* libset = hier_get_global_libset();
    if (!libset)
        return false;
    bool result = true;
    // The walk ends at the first technology library that fails to load; other libraries are passed
    // over without touching the result.
    ForEachChild(libset, 0, 1, [this, &result](void* library) {
        if (hier_library_is_technology_library(library))
            result = LoadLibraryTemplates(EngineText(hier_library_get_name(library)));
        return result;
    });
    return result;
}

bool TQsmrBlocks::LoadLibraryTemplatesByObject(void* library) {
    // Goes by name rather than by object, so that the record of loaded libraries applies here too.
    return LoadLibraryTemplates(EngineText(hier_library_get_name(library)));
}

bool TQsmrBlocks::LoadLibraryTemplates(const QString& library) {
    if (library.isEmpty())
        return false;
    const TWaitCursor wait;
    QHash<QString, bool>& loaded = Tables().Loaded();
    // A library that was loaded before is a success, and returning here keeps its cells from being
    // added twice.
    if (loaded.value(library, false))
        return true;
    void* engineLibrary =
        hier_libset_find_library_by_name(hier_get_global_libset(), library.toUtf8().constData());
    if (!engineLibrary)
        return false;
    // Each library numbers its own lists of miscellaneous cells, starting with list 1, separately
    // for the two languages.
    m_vhdlGroup = m_verilogGroup = 1;
    m_vhdlCount = m_verilogCount = 0;
    bool result = true;
    ForEachChild(engineLibrary, 1, 2, [this, &library, &result](void* cell) {
        result = AddCellTemplates(library, cell);
        return result;
    });
    loaded.insert(library, result);
    return result;
}

// Every path returns true, because the caller's walk stops on false and a skipped cell must not
// end it.
bool TQsmrBlocks::AddCellTemplates(const QString& library, void* cell) {
    const QString name = EngineText(hier_cell_get_name(cell));
    const QString lower = name.toLower();
    if (hier_cell_num_of_views(cell) >= 2)
        return true;
    void* view = hier_cell_get_first_view(cell);
    if (!view || EngineText(hier_view_get_name(view)).toLower().contains(QLatin1String("network")) ||
        lower.startsWith(QLatin1String("cell")) || lower.contains(QLatin1String("lut")) ||
        lower.contains(QLatin1String("wire")))
        return true;
    QStringList inouts;
    QStringList inputs;
    QStringList outputs;
    bool pad = false;
    // The ports have to be examined before the view name, since ScanCellViewName needs to know
    // whether the cell is a pad to tell the kinds of flip-flop and tristate cells apart.
    if (hier_view_num_of_ports(view) > 0)
        ForEachChild(view, 3, 6, [&](void* port) {
            CollectCellPort(port, inouts, inputs, outputs, pad);
            return true;
        });
    bool sequentialIo = false;
    bool sequential = false;
    bool latch = false;
    bool tristate = false;
    ForEachChild(cell, 2, 3, [&](void* each) {
        ScanCellViewName(each, pad, sequentialIo, sequential, latch, tristate);
        return true;
    });
    if (!pad && !sequentialIo && !sequential && !latch && IsGateName(name))
        return true;
    AddVhdlCellTemplate(library, name, inouts, inputs, outputs, pad, sequentialIo, sequential, latch,
                        tristate);
    AddVerilogCellTemplate(library, name, inouts, inputs, outputs, pad, sequentialIo, sequential, latch,
                           tristate);
    return true;
}

void TQsmrBlocks::CollectCellPort(void* port, QStringList& inouts, QStringList& inputs, QStringList& outputs,
                                  bool& pad) {
    const QString name = EngineText(hier_port_get_name(port));
    switch (hier_port_get_direction(port)) {
    case 0:
        inputs << name;
        break;
    case 1:
        outputs << name;
        break;
    case 2:
        inouts << name;
        break;
    default:
        break;
    }
    // One port with an attribute named "pad" makes the whole cell a pad. Once that is known, later
    // ports are only sorted by direction.
    if (pad || hier_object_num_of_atts(port) <= 0)
        return;
    ForEachChild(port, 6, 10, [&pad](void* attribute) {
        pad =
            EngineText(hier_att_get_name(attribute)).compare(QLatin1String("pad"), Qt::CaseInsensitive) == 0;
        return !pad;
    });
}

void TQsmrBlocks::ScanCellViewName(void* view, bool& pad, bool& sequentialIo, bool& sequential, bool& latch,
                                   bool& tristate) {
    const QString name = EngineText(hier_view_get_name(view)).toLower();
    // The tests exclude each other in this order, so a name with both "dff" and "lat" counts as a
    // flip-flop.
    if (name.contains(QLatin1String("dff"))) {
        if (pad) {
            sequentialIo = true;
            // GetCellTemplateGroup tests pad first, so the flag has to be dropped for the cell to
            // reach "SEQUENTIAL IO" instead of "IO".
            pad = false;
        } else {
            sequential = true;
        }
    } else if (name.contains(QLatin1String("tri"))) {
        tristate = pad;
    } else if (name.contains(QLatin1String("lat"))) {
        latch = true;
    }
}

QString TQsmrBlocks::GetCellTemplateGroup(const QString& cell, bool pad, bool sequentialIo, bool sequential,
                                          bool latch, bool tristate, int& group, int& count) {
    // The first match wins, and tristate has an effect only on pads. The group and count
    // references are the caller's counters for one language, changed only when no other group
    // fits.
    if (pad)
        return tristate ? QStringLiteral("TRISTATE IO") : QStringLiteral("IO");
    if (sequential)
        return QStringLiteral("SEQUENTIAL");
    if (sequentialIo)
        return QStringLiteral("SEQUENTIAL IO");
    if (latch)
        return QStringLiteral("LATCHES");
    if (cell.startsWith(QLatin1String("ram"), Qt::CaseInsensitive))
        return QStringLiteral("RAMs");
    if (cell.startsWith(QLatin1String("cy"), Qt::CaseInsensitive))
        return QStringLiteral("CARRY CELLS");
    if (cell.startsWith(QLatin1String("rom"), Qt::CaseInsensitive))
        return QStringLiteral("ROMs");
    // The count goes up before the test, so cells 1 to 9 fall in list 1, the tenth opens list 2,
    // and the twentieth opens list 3.
    if (++count % 10 == 0)
        ++group;
    return QStringLiteral("MISC CELLS LIST%1").arg(group);
}

void TQsmrBlocks::AddVhdlCellTemplate(const QString& library, const QString& cell, const QStringList& inouts,
                                      const QStringList& inputs, const QStringList& outputs, bool pad,
                                      bool sequentialIo, bool sequential, bool latch, bool tristate) {
    if (!GetCatalogue())
        return;
    const QString group =
        GetCellTemplateGroup(cell, pad, sequentialIo, sequential, latch, tristate, m_vhdlGroup, m_vhdlCount);
    AddCellTemplate(library, cell, inouts, inputs, outputs, group, true);
}

void TQsmrBlocks::AddVerilogCellTemplate(const QString& library, const QString& cell,
                                         const QStringList& inouts, const QStringList& inputs,
                                         const QStringList& outputs, bool pad, bool sequentialIo,
                                         bool sequential, bool latch, bool tristate) {
    if (!GetCatalogue())
        return;
    const QString group = GetCellTemplateGroup(cell, pad, sequentialIo, sequential, latch, tristate,
                                               m_verilogGroup, m_verilogCount);
    AddCellTemplate(library, cell, inouts, inputs, outputs, group, false);
}

void TQsmrBlocks::AddCellTemplate(const QString& library, const QString& cell, const QStringList& inouts,
                                  const QStringList& inputs, const QStringList& outputs, const QString& group,
                                  bool vhdl) {
    auto* block = new TQsmrBlock;
    block->name = cell;
    block->language = vhdl ? 2 : 3;
    // In the menus the library becomes the section and the group the subsection, so a cell is
    // found under library, group, cell name.
    block->section = library;
    block->subsection = group;
    block->body = BuildCellTemplateText(*block, cell, inouts, inputs, outputs, vhdl);
    Tables().Append(block);
}

QString TQsmrBlocks::BuildCellTemplateText(TQsmrBlock& block, const QString& cell, const QStringList& inouts,
                                           const QStringList& inputs, const QStringList& outputs, bool vhdl) {
    block.variableNames << QStringLiteral("__instance");
    block.variableDescriptions << QStringLiteral("The instance Name");
    block.variablePrompts << QStringLiteral("Enter the instance name");
    QStringList placeholders;
    QStringList portMap;
    // Numbering starts at 1 for each kind, so two inputs become __input1 and __input2. The
    // variables, the placeholders and the port map grow together and stay in the same order.
    const auto addPorts = [&](const QStringList& ports, const char* kind) {
        for (int i = 0; i < ports.size(); ++i) {
            const QString placeholder = QStringLiteral("__%1%2").arg(QLatin1String(kind)).arg(i + 1);
            block.variableNames << placeholder;
            block.variableDescriptions << QStringLiteral("The %1 signal").arg(QLatin1String(kind));
            block.variablePrompts << QStringLiteral("enter the $cnt %1 signal name").arg(QLatin1String(kind));
            placeholders << placeholder;
            // Passing both values in one call replaces them in a single step, so a percent
            // sequence inside a port name is not taken for a place marker.
            portMap << QStringLiteral("%1 => %2").arg(ports[i], placeholder);
        }
    };
    // The Verilog text connects ports by position, so this order of outputs, inputs, inouts fixes
    // its argument order. The VHDL port map names each port, as in "Y => __output1", and does not
    // depend on it.
    addPorts(outputs, "output");
    addPorts(inputs, "input");
    addPorts(inouts, "inout");
    if (!vhdl)
        return cell + QStringLiteral(" __instance( ") + Joined(placeholders) + QStringLiteral(" );\n\n");
    QString body = QStringLiteral("COMPONENT ") + cell + QStringLiteral("\n  PORT (\n");
    // Ports are declared as inputs, outputs, inouts. The last group that has any ports closes the
    // list with ");" and the groups before it end in ";". With inputs and outputs only, the
    // outputs close it.
    if (!inputs.isEmpty())
        body += QStringLiteral("    ") + Joined(inputs) + QStringLiteral(" : IN STD_LOGIC") +
                (outputs.isEmpty() && inouts.isEmpty() ? QStringLiteral("\n  );\n") : QStringLiteral(";\n"));
    if (!outputs.isEmpty())
        body += QStringLiteral("    ") + Joined(outputs) + QStringLiteral(" : OUT STD_LOGIC") +
                (inouts.isEmpty() ? QStringLiteral("\n  );\n") : QStringLiteral(";\n"));
    if (!inouts.isEmpty())
        body += QStringLiteral("    ") + Joined(inouts) + QStringLiteral(" : INOUT STD_LOGIC\n  );\n");
    body += QStringLiteral("END COMPONENT;\n\n__instance: ") + cell + QStringLiteral("\nPORT MAP (\n   ") +
            Joined(portMap) + QStringLiteral("\n)\n\n");
    return body;
}

void LoadHdlTemplates() {
    // The constructor does the loading and the results stay in the shared tables, so the temporary
    // object can go at once.
    TQsmrBlocks();
    SetInstallRootChangedHandler([] {
        // Freeing first is what makes the reload work: it clears the record of files and libraries
        // already read, and the folder derived from the old root.
        FreeTemplates();
        TQsmrBlocks();
    });
}
