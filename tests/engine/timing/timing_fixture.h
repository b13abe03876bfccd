#pragma once

// Timing tests: small netlists of technology cells read directly, the
// demonstration design mapped, and the analysis of the present design.

#include "../synth/synth_fixture.h"
#include "engine/timing/timing_session.h"

#include <memory>
#include <string>
#include <vector>

namespace engine_test {

// Constraints with path exceptions on top of the ports' attributes.
class ExceptionConstraints : public zorovure::timing::AttributeConstraints {
public:
    explicit ExceptionConstraints(std::vector<zorovure::timing::PathException> exceptions)
        : exceptions_(std::move(exceptions)) {}
    std::vector<zorovure::timing::PathException> Exceptions(void*) const override { return exceptions_; }

private:
    std::vector<zorovure::timing::PathException> exceptions_;
};

class TimingFixture : public SynthFixture {
protected:
    void TearDown() override;

    static std::string TimingFixturePath(const std::string& name);
    // Reads a netlist of iCE40 cells from the fixtures as design `top`.
    void ReadIce40Netlist(const std::string& file, const std::string& top);
    // Reads the demonstration design and maps it for iCE40.
    void MapDemo(const std::string& hierarchy = "flatten");
    // Sets an attribute on a port of the present design.
    static void SetPortAttribute(const std::string& port, const std::string& name, const std::string& value);

    // The analysis of the present design.
    static std::shared_ptr<const zorovure::timing::Analysis>
    Analyze(const zorovure::timing::PathFilter& filter = {});
    // The worst path to the end point of that name; NULL when it has none.
    static const zorovure::timing::PathEnd* EndAt(const zorovure::timing::Analysis& analysis,
                                                  const std::string& node);
    // The longest arrival plus setup over every end point (ps).
    static double LatestArrival(const zorovure::timing::Analysis& analysis);
    // The transcript so far as one text.
    std::string TranscriptText() const;
};

} // namespace engine_test
