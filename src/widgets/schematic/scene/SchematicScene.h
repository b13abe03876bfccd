#pragma once

#include "widgets/schematic/layout/Drawing.h"
#include "widgets/schematic/model/CommandInterpreter.h"
#include "widgets/schematic/scene/SheetIndex.h"
#include "widgets/schematic/scene/Viewport.h"

#include <QObject>
#include <QPainter>
#include <map>
#include <memory>
#include <optional>

namespace schematic {

// Notification codes the owner receives.
enum Notification {
    kPageChanged = 32769,
    kSelectionChanged = 32770,
    kOpenDown = 32772,
    kOpenUp = 32773,
    kBoundEvent = 32774,
};

// The drawing side of the widget without a window: layouts of the modules,
// the page shown, the view onto it (zoom and centre), picking, painting and
// printing. Runs the display commands for the interpreter.
class SchematicScene : public QObject, public DisplayCommands {
    Q_OBJECT

public:
    explicit SchematicScene(Document& document, QObject* parent = nullptr);
    ~SchematicScene() override;

    CommandResult RunDisplayCommand(const QStringList& words) override;
    void ModelChanged(ModelChange change) override;

    Viewport& View() { return view_; }
    const Viewport& View() const { return view_; }
    void SetClientSize(QSize size);

    // The module shown and its drawing (null before its first "show").
    Module* CurrentModule() const { return document_.Current(); }
    const Properties& Props() const { return document_.Props(); }
    // The texts shown changed (labels, show flags, font sizes): the layouts
    // reserve them anew before they are next drawn.
    void LabelsChanged(bool allModules);
    // Lays the current module out again (as "show" would), keeping the
    // view, when its texts changed since its layout.
    void RefreshLabels();
    const Drawing* CurrentDrawing() const;
    const Sheet* CurrentSheet() const;
    const SheetIndex* CurrentIndex() const;
    int CurrentPage() const; // 1-based; pages + 1 is the unsplit view
    int PageCount() const;   // pages, without the unsplit view
    bool HasUnsplit() const;
    QString PageTitle() const; // "top  page 2 of 3"
    QString PageTitle(int page) const;

    // Shows page n (emits kPageChanged); false when there is no such page.
    bool ShowPage(int page);
    void FitContent();
    void FitFrame();
    // The user moved the view: a later resize keeps it instead of refitting.
    void ForgetFit() { keptFit_ = KeptFit::None; }
    // The units a fitted view keeps in the window as it changes size.
    std::optional<QRectF> KeptFitUnits() const;
    // How far the scroll bars reach, in pixels, over the page seen through `view`.
    QSize ScrollRanges(const Viewport& view) const;
    void ZoomSteps(int steps, const QPointF* aboutPixel = nullptr);
    void ZoomToPixels(const QRectF& pixels);
    // The scale a zoom to the pixel rectangle would give over the current one.
    double ZoomFactorFor(const QRectF& pixels) const;

    // What lies under a window point, within Closeenough pixels.
    std::optional<Hit> HitAt(QPointF pixel) const;
    QString PickId(QPointF pixel) const;
    QStringList PickRect(const QString& kind, const QRectF& pixels) const;
    // Replaces the selection (notifies the owner when asked).
    void Select(const QVector<ObjectKey>& keys, bool notify);

    void Paint(QPainter& painter, const QRect& client) const;
    // Paints page n fitted into `area` of the painter's device.
    bool Print(QPainter& painter, const QRect& area, int page) const;

signals:
    void Changed();        // repaint
    void ViewChanged();    // zoom or centre moved
    void Notify(int code); // kPageChanged, kSelectionChanged

private:
    struct ModuleLayout {
        quint64 serial = 0;
        quint64 revision = 0;
        quint64 generation = 0;
        Drawing drawing;
        int page = 1;
        std::unique_ptr<SheetIndex> index;
        bool labelsStale = false; // shown texts changed since the layout reserved them
    };

    ModuleLayout* Layout() const;
    bool LaidOut() const;
    // Lays the module out again; incrementally, its instances and ports
    // keep their order from the drawing before.
    void Relayout(Module& module, bool incremental = false);
    const Sheet* SheetOf(const ModuleLayout& layout, int page) const;
    void RebuildIndex(ModuleLayout& layout);
    void PruneLayouts();
    void RefitKept();
    double PickRadius() const;

    CommandResult Show(const QStringList& words);
    CommandResult Zoom(const QStringList& words);
    CommandResult Center(const QStringList& words, bool several);
    CommandResult Pick(const QStringList& words) const;
    CommandResult PickRectCommand(const QStringList& words) const;
    CommandResult Regenerate(const QStringList& words);
    CommandResult Pages() const;

    // A fitted view stays fitted when the window changes size, until the
    // user zooms, scrolls or centres.
    enum class KeptFit { None, Content, Frame };

    Document& document_;
    Viewport view_;
    KeptFit keptFit_ = KeptFit::None;
    mutable std::map<const Module*, ModuleLayout> layouts_;
};

} // namespace schematic
