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
    // The four path delays adopt the engine's values; what the user gave is
    // then the delays when they differ, else the clock.
    bool ReadFromEngine() override;
    // Register 2 Register differs from Input Port 2 Register or Register 2
    // Output (exact texts).
    bool HasDistinctPathDelays() const;
    // Frequency, period and path delays made consistent with what the user
    // gave ("Which Group": 0 frequency, 1 period, 2 path delays).
    void UpdateClockValues();
    // The clock period in ns; 0 when it is no number.
    double GetClockPeriodValue() const;
    // The non-empty set commands of the four path delays.
    bool GetConstraintCommands(QStringList& list);
    // The constraint file the user chose.
    bool SetConstraintFile(const QString& path);
    // The constraint file named after the output file (".ctr", made unique)
    // unless the user chose one; none without an output file.
    void UpdateConstraintFile(const QString& outputFile);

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
    // As if the user gave this group, whatever "Which Group" holds.
    void UpdateClockValues(int given);
};
