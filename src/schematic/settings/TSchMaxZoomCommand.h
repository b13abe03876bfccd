#pragma once

class TSchViewOpts;

// The maximum zoom of an open schematic's widget.
class TMaxZoomHolder {
public:
    virtual ~TMaxZoomHolder() = default;
    virtual float GetMaxzoom() const = 0;
    virtual void SetMaxzoom(float zoom) = 0;
};

// The engine's maximum-zoom request (schematic_max_zoom ?zoom?): with a zoom
// it sets the open schematic's (when there is one) and the viewer settings';
// then it prints the schematic's, else the settings', to the transcript. A
// zoom that is no positive number is refused with an error line.
class TSchMaxZoomCommand {
public:
    explicit TSchMaxZoomCommand(TSchViewOpts& settings, TMaxZoomHolder* schematic = nullptr)
        : m_settings(settings), m_schematic(schematic) {}

    // argv[0] is the command; other counts than 1 and 2 do nothing.
    void Run(int argc, char** argv) const;

private:
    TSchViewOpts& m_settings;
    TMaxZoomHolder* m_schematic;
};
