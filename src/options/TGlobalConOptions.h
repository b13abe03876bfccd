#pragma once

#include "options/TDoubleAsStringOption.h"
#include "options/TIntOption.h"
#include "options/TOptionBaseClass.h"
#include "options/TStringOption.h"

// Section "Global Constraints": the clock and the four global path delays
// (an empty delay stands for none, 2147483647), all project options, and the
// constraint file that belongs to the output file.
class TGlobalConOptions : public TOptionBaseClass {
public:
    TGlobalConOptions();
    TGlobalConOptions(const TGlobalConOptions& other);
    TGlobalConOptions& operator=(const TGlobalConOptions& other) {
        AssignFrom(other);
        return *this;
    }

    void RegisterOptions() override;
    void SetDefaults(bool flag) override;
    // The options, and the constraint file; its three flags are not copied.
    void AssignFrom(const TOptionBaseClass& other) override;
    // Pushes the four path delays that differ from the engine's, so a project
    // load hands them to the engine before its own values are read.
    bool LoadGlobal(const QString& file) override;
    // The non-empty set commands of the four path delays.
    bool GetConstraintCommands(QStringList& list);
    bool SetConstraintFile(const QString& path);

    TDoubleAsStringOption m_clockFreq;
    TDoubleAsStringOption m_clockPeriod;
    TDoubleAsStringOption m_input2Register{QStringLiteral("input2register")};
    TDoubleAsStringOption m_register2Register{QStringLiteral("register2register")};
    TDoubleAsStringOption m_register2Output{QStringLiteral("register2output")};
    TDoubleAsStringOption m_input2Output{QStringLiteral("input2output")};
    TIntOption m_whichGroup;
    TStringOption m_constraintFile;
    bool m_constraintFileUserSet = false;
    bool m_constraintFileDerived = true;
    bool m_constraintFilePresent = false;

private:
    std::vector<TDoubleAsStringOption*> PathDelays();
};
