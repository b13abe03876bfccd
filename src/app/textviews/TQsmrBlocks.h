#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class QFile;
class QMenu;
class QTextStream;

// One HDL template: a menu label, the text it inserts, where it stands in
// the menus and the variables it names.
struct TQsmrBlock {
    QString name;
    QStringList variableNames;
    QStringList variableDescriptions;
    QStringList variablePrompts;
    QString body;
    QString section;
    QString subsection;
    int command = 0;
    // 2 VHDL, 3 Verilog, 0 when the type line was bad.
    int language = 0;
};

// The HDL template catalogue: the templates of the install root's
// data/qsmrblks.ini and one VHDL and one Verilog template for each suitable
// cell of every technology library the engine has loaded. Constructing one
// loads what is not loaded yet into process-wide tables (each source is read
// once per run); the object itself only carries the reading state. Every
// template takes the command 4000 plus its place in the order of adding.
// Messages go to the transcript through the engine's util_printf.
class TQsmrBlocks {
public:
    static constexpr int kFirstCommand = 4000;
    static inline const QString kNameKey = QStringLiteral("QUASMIR_BLOCKS_NAME:");
    static inline const QString kTypeKey = QStringLiteral("QUASMIR_BLOCKS_TYPE:");
    static inline const QString kSectionKey = QStringLiteral("QUASMIR_BLOCKS_SECTION:");
    static inline const QString kSubsectionKey = QStringLiteral("QUASMIR_BLOCKS_SUBSECTION:");
    static inline const QString kVariablesKey = QStringLiteral("QUASMIR_BLOCKS_VARIABLES:");
    static inline const QString kStructureKey = QStringLiteral("QUASMIR_BLOCKS_STRUCTURE:");
    static inline const QString kNoSection = QStringLiteral("NOSEC");
    static inline const QString kNoSubsection = QStringLiteral("NOSUBSEC");

    TQsmrBlocks();
    virtual ~TQsmrBlocks();

    bool LoadTemplateFile();
    // TRUE when the file was read in this call.
    bool ReadTemplateFile(const QString& path);
    // Appends a separator and the "Insert ... Template" cascade of the
    // language (2 VHDL, 3 Verilog; any other: Verilog's, then VHDL's, both
    // with mnemonics). FALSE without templates.
    bool AddTemplateMenus(QMenu* menu, int language, bool mnemonic);
    // The body of the template with that command, and a line feed; empty when none.
    QString GetTemplateText(int command) const;

    bool LoadTechnologyTemplates();
    bool LoadLibraryTemplates(const QString& library);
    bool LoadLibraryTemplatesByObject(void* library);
    bool AddCellTemplates(const QString& library, void* cell);
    void CollectCellPort(void* port, QStringList& inouts, QStringList& inputs, QStringList& outputs,
                         bool& pad);
    void ScanCellViewName(void* view, bool& pad, bool& sequentialIo, bool& sequential, bool& latch,
                          bool& tristate);
    void AddVhdlCellTemplate(const QString& library, const QString& cell, const QStringList& inouts,
                             const QStringList& inputs, const QStringList& outputs, bool pad,
                             bool sequentialIo, bool sequential, bool latch, bool tristate);
    void AddVerilogCellTemplate(const QString& library, const QString& cell, const QStringList& inouts,
                                const QStringList& inputs, const QStringList& outputs, bool pad,
                                bool sequentialIo, bool sequential, bool latch, bool tristate);
    static QString GetCellTemplateGroup(const QString& cell, bool pad, bool sequentialIo, bool sequential,
                                        bool latch, bool tristate, int& group, int& count);
    static QString BuildCellTemplateText(TQsmrBlock& block, const QString& cell, const QStringList& inouts,
                                         const QStringList& inputs, const QStringList& outputs, bool vhdl);

    // The catalogue in the order of adding, NULL before the template file
    // was first opened.
    static const QList<TQsmrBlock*>* GetCatalogue();
    // The folder (ending in "/") the template file is read from until the
    // next FreeTemplates; by default the install root's "data".
    static void SetDataFolder(const QString& folder);

private:
    // The next line, or nothing at the end of the file. Raw: the pending
    // line, else the next line as read. Otherwise: the pending line when it
    // is significant (as it stands), else the next significant line trimmed.
    std::optional<QString> ReadTemplateLine(QTextStream& in, QString& pending, bool raw);
    std::optional<QString> ReadNextTemplateLine(QTextStream& in, bool raw);
    // One record; NULL ends the reading of the file.
    TQsmrBlock* ReadTemplate(QTextStream& in, QString& pending);
    void ReportTemplateError();
    void AddCellTemplate(const QString& library, const QString& cell, const QStringList& inouts,
                         const QStringList& inputs, const QStringList& outputs, const QString& group,
                         bool vhdl);
    bool BuildSectionMenu(QMenu* popup, const QString& section, int language);

    int m_vhdlGroup = 1;
    int m_vhdlCount = 0;
    int m_verilogGroup = 1;
    int m_verilogCount = 0;
    int m_lineNumber = 0;
    QString m_filePath;
    QString m_lastLine;
};

// Forgets every template and every source read; the next construction starts
// over from the install root. Command numbers keep counting.
void FreeTemplates();
// Start-up: reads the template file and the loaded libraries' templates,
// and reads them all again whenever the user picks another install root.
void LoadHdlTemplates();
