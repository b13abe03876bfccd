#pragma once

#include "app/toolframe/TDalApi.h"

#include <QStringList>
#include <memory>
#include <vector>

class TCnsClockInfo;
class TCnsModuleInfo;
class TCnsPathInfo;
class TCnsPortInfo;
class TCnsSignalInfo;
class TDalContentBase;
class TGlobalConOptions;
class TOptions;
class cstr_table;

// "API Constraint": the one object through which the front end reads and
// changes the constraints of the present design. It owns the engine's three
// constraint tables of one design view (ports 6 with the paths and the
// global clock, instances 4 and views 3, nets 5), turns what the pages
// changed into the engine's command lines and runs them, and has the engine
// save the constraint file.
class TConsApi : public TDalApi {
public:
    static const QString kName;
    // The tool the constraint pages attach to ("Constraint Tool").
    static const QString kToolName;
    static constexpr int kPortType = 6;
    static constexpr int kNetType = 5;
    static constexpr int kInstanceType = 4;

    TConsApi();
    ~TConsApi() override;

    bool SetDesign(TDalContentBase* design);
    TDalContentBase* GetDesign() const { return m_pDesign; }
    // Binds the tables to the design (a view; anything else leaves them
    // empty) and makes the global constraints and the Tcl variables agree.
    bool RebuildTables(TDalContentBase* design);
    // RebuildTables with the present design, or the library set as design
    // without one (the flow bar's binding).
    bool BindPresentDesign();
    // Empties the tables once; FALSE when they are already reset.
    virtual bool ResetTables();
    // The tables' changes to the engine; with save, the constraint file when
    // constraints were applied since the last save. TRUE when all three
    // tables exist.
    bool Apply(bool save);
    // The engine writes the file; FALSE (with the engine's "Error: ...")
    // when it cannot.
    bool SaveConstraintFile(const QString& path, TDalContentBase* design);
    // Marks every record of the object deleted (type 6, 5 or 4); they leave
    // the engine with the next Apply.
    bool DeleteConstraints(const QString& objectName, int objectType);
    // Runs the lines in the engine with the running flag up, so that the
    // design-change message of the API's own commands is ignored.
    void RunCommands(const QStringList& commands, bool quiet);

    // The global clock and path delays: from the Tcl variables and the port
    // table, and back.
    bool ReadGlobals(TCnsClockInfo& info);
    bool WriteGlobals(TCnsClockInfo& info, bool quiet);

    // The false and multicycle paths of the port table, appended in the
    // table's order; FALSE without a port table.
    bool ReadPaths(TDalContentBase* owner, std::vector<std::unique_ptr<TCnsPathInfo>>& out);
    // Every path of the port table replaced by these, filed under the design
    // prefix; a path without start and end points is left out. With no paths
    // or no prefix the table keeps none. FALSE without a port table.
    bool WritePaths(const QString& designPrefix, const std::vector<const TCnsPathInfo*>& paths);
    // Removes and frees every path record of the port table.
    void ClearPaths();

    // A module's constraints from the instance table, and back: flags
    // written "1" or their records marked deleted, texts likewise; HIERARCHY
    // is only read. FALSE without the table or a key; reading also when the
    // table holds nothing under the key (the record is then unchanged).
    bool ReadModule(TCnsModuleInfo& record);
    bool WriteModule(const TCnsModuleInfo& record);
    // A net's constraints from the net table, and back: PRESERVE_SIGNAL and
    // USELOWSKEWLINES always written ("0" or "1"), LUT_MAX_FANOUT as typed
    // or marked deleted. FALSE as for modules.
    bool ReadSignal(TCnsSignalInfo& record);
    bool WriteSignal(const TCnsSignalInfo& record);

    // A port's or pin's constraints from the port table (attribute names in
    // any case, a later record winning; BUFFER_SIG for inputs only); FALSE
    // without table, key or records of the key.
    bool ReadPort(TCnsPortInfo& record);
    // The record into the port table, attribute by attribute: a value revives
    // or adds its record, an empty one marks the record of the port's side
    // deleted (both sides for a bidirectional port). FALSE without table or key.
    bool WritePort(const TCnsPortInfo& record);

    // Appends the constraint summary; TRUE when out is not empty afterwards.
    bool GetReport(QString& out);
    // The engine's report of the port table; empty without a design view.
    QString GetTableReport() const;

    cstr_table* GetPortTable() const { return m_pPortTable.get(); }
    cstr_table* GetInstTable() const { return m_pInstTable.get(); }
    cstr_table* GetNetTable() const { return m_pNetTable.get(); }
    cstr_table* GetTable(int objectType) const;
    bool IsTablesReset() const { return m_bTablesReset; }
    bool IsRunning() const { return m_bRunning; }
    bool IsSaveNeeded() const { return m_bSaveNeeded; }
    void SetSaveNeeded(bool needed) { m_bSaveNeeded = needed; }

    // The API registered in the running registry, or NULL.
    static TConsApi* Find();

private:
    // The save dialog and the file: FALSE when cancelled or not written.
    bool SaveWithDialog(TOptions& options);
    static void Rebuild(std::unique_ptr<cstr_table>& table, void* view, int type);

    TDalContentBase* m_pDesign = nullptr;
    std::unique_ptr<cstr_table> m_pPortTable;
    std::unique_ptr<cstr_table> m_pInstTable;
    std::unique_ptr<cstr_table> m_pNetTable;
    bool m_bTablesReset = false;
    bool m_bRunning = false;
    bool m_bSaveNeeded = false;
};
