/*
 * Keeps a drawing for each module, shows one page of the current one through a viewport, and
 * answers display commands and picks on it. A layout is made on demand by the show and regenerate
 * commands and counts as present only while its serial and generation match the module. Each
 * layout has a page number and an index of that page, and the two must change together, since
 * painting and picking rely on the index. Pixels are converted to sheet units through the
 * viewport. A remembered fit is applied again when the window is resized, until a zoom or centring
 * drops it.
 */
#include "widgets/schematic/scene/SchematicScene.h"

#include "widgets/schematic/layout/LayoutEngine.h"
#include "widgets/schematic/model/CommandWords.h"
#include "widgets/schematic/model/ObjectIds.h"
#include "widgets/schematic/scene/PagePainter.h"

#include <algorithm>

namespace schematic {

namespace {

// Accepts decimal words with an optional sign, and hexadecimal ones after a 0x prefix: "+1" gives
// 1 and "0x1F" gives 31. Text that is not entirely a number, or does not fit an int, gives no
// value.
std::optional<int> Integer(const QString& word) {
    bool ok = false;
    const int value = word.startsWith(QLatin1String("0x")) ? word.mid(2).toInt(&ok, 16) : word.toInt(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

} // namespace

SchematicScene::SchematicScene(Document& document, QObject* parent) : QObject(parent), document_(document) {}

SchematicScene::~SchematicScene() = default;

void SchematicScene::SetClientSize(QSize size) {
    view_.SetClientSize(size);
    RefitKept();
}

// The one gate to the current module's drawing. A changed serial or generation makes the stored
// layout count as missing, while a changed revision does not: the old drawing stays on show until
// Show compares revisions and lays out again.
SchematicScene::ModuleLayout* SchematicScene::Layout() const {
    const Module* module = document_.Current();
    if (!module)
        return nullptr;
    const auto found = layouts_.find(module);
    if (found == layouts_.end() || found->second.serial != module->Serial() ||
        found->second.generation != module->Generation())
        return nullptr;
    return &found->second;
}

bool SchematicScene::LaidOut() const {
    return Layout() != nullptr;
}

// The module must be the document's current one, because the index is built against
// document_.Current(). The viewport is left alone, so callers decide whether to fit or to keep the
// view.
void SchematicScene::Relayout(Module& module, bool incremental) {
    ModuleLayout& layout = layouts_[&module];
    // A new entry or one left by another module has a different serial. Its page and memory mean
    // nothing for this module, so the page starts at 1 and no memory is handed on.
    const bool same = layout.serial == module.Serial();
    const int page = same ? layout.page : 1;
    // The memory is copied out of the old drawing before that drawing is replaced.
    const LayoutMemory memory = incremental && same ? layout.drawing.memory : LayoutMemory();
    layout.serial = module.Serial();
    layout.revision = module.Revision();
    layout.generation = module.Generation();
    layout.labelsStale = false;
    layout.drawing = LayoutModule(module, document_.Props(), incremental && same ? &memory : nullptr);
    const int last = static_cast<int>(layout.drawing.pages.size()) + (layout.drawing.hasUnsplit ? 1 : 0);
    // The page stays where it was as far as it still exists. With 3 pages and an unsplit sheet
    // `last` is 4, so page 6 becomes 4. The inner max keeps the range valid for a drawing without
    // pages.
    layout.page = std::clamp(page, 1, std::max(1, last));
    RebuildIndex(layout);
}

// Only sets a flag and asks for a repaint. The new layout is made in RefreshLabels, so several
// label changes in a row cost one layout.
void SchematicScene::LabelsChanged(bool allModules) {
    if (allModules) {
        for (auto& [module, layout] : layouts_)
            layout.labelsStale = true;
    } else if (ModuleLayout* layout = Layout()) {
        layout->labelsStale = true;
    }
    emit Changed();
}

void SchematicScene::RefreshLabels() {
    ModuleLayout* layout = Layout();
    if (!layout || !layout->labelsStale)
        return;
    // Scale and centre are carried over the new layout, so the user stays at the same place in the
    // drawing.
    const QPointF center = view_.Center();
    const double scale = view_.Scale();
    Relayout(*document_.Current());
    view_.SetView(scale, center);
}

// Pages count from 1 and the unsplit sheet comes right after the last one. With 3 pages, page 3 is
// pages[2], page 4 is the unsplit sheet if there is one, and 0 or 5 gives null.
const Sheet* SchematicScene::SheetOf(const ModuleLayout& layout, int page) const {
    const int pages = static_cast<int>(layout.drawing.pages.size());
    if (page >= 1 && page <= pages)
        return &layout.drawing.pages[page - 1];
    if (page == pages + 1 && layout.drawing.hasUnsplit)
        return &layout.drawing.unsplit;
    return nullptr;
}

// Must follow every change of the page or the drawing. If the page has no sheet, the index is left
// empty but not null.
void SchematicScene::RebuildIndex(ModuleLayout& layout) {
    layout.index = std::make_unique<SheetIndex>();
    if (const Sheet* sheet = SheetOf(layout, layout.page))
        layout.index->Build(*sheet, *document_.Current());
}

void SchematicScene::PruneLayouts() {
    for (auto it = layouts_.begin(); it != layouts_.end();) {
        // A deleted module's key is only compared, never followed.
        const bool alive = document_.Holds(it->first) && it->first->Serial() == it->second.serial;
        it = alive ? std::next(it) : layouts_.erase(it);
    }
}

const Drawing* SchematicScene::CurrentDrawing() const {
    const ModuleLayout* layout = Layout();
    return layout ? &layout->drawing : nullptr;
}

const Sheet* SchematicScene::CurrentSheet() const {
    const ModuleLayout* layout = Layout();
    return layout ? SheetOf(*layout, layout->page) : nullptr;
}

const SheetIndex* SchematicScene::CurrentIndex() const {
    const ModuleLayout* layout = Layout();
    return layout ? layout->index.get() : nullptr;
}

int SchematicScene::CurrentPage() const {
    const ModuleLayout* layout = Layout();
    return layout ? layout->page : 0;
}

// Counts the split pages only; the unsplit sheet is reported by HasUnsplit.
int SchematicScene::PageCount() const {
    const ModuleLayout* layout = Layout();
    return layout ? static_cast<int>(layout->drawing.pages.size()) : 0;
}

bool SchematicScene::HasUnsplit() const {
    const ModuleLayout* layout = Layout();
    return layout && layout->drawing.hasUnsplit;
}

QString SchematicScene::PageTitle() const {
    return PageTitle(CurrentPage());
}

QString SchematicScene::PageTitle(int page) const {
    const Module* module = document_.Current();
    if (!module || !LaidOut())
        return {};
    // A number past the last page can only be the unsplit sheet, so it gets the title for all
    // pages.
    if (page > PageCount())
        return module->Title() + QStringLiteral("  (all pages)");
    return QStringLiteral("%1  page %2 of %3").arg(module->Title()).arg(page).arg(PageCount());
}

bool SchematicScene::ShowPage(int page) {
    ModuleLayout* layout = Layout();
    if (!layout || !SheetOf(*layout, page))
        return false;
    // The page is set before the index is rebuilt, because RebuildIndex reads it from the layout.
    // The view keeps its scale and position.
    layout->page = page;
    RebuildIndex(*layout);
    emit Notify(kPageChanged);
    emit Changed();
    return true;
}

// The choice is stored even when nothing is laid out yet, so a later resize with a sheet present
// applies it.
void SchematicScene::FitContent() {
    keptFit_ = KeptFit::Content;
    RefitKept();
}

void SchematicScene::FitFrame() {
    keptFit_ = KeptFit::Frame;
    RefitKept();
}

void SchematicScene::RefitKept() {
    if (const std::optional<QRectF> units = KeptFitUnits()) {
        view_.Fit(*units);
        emit ViewChanged();
        emit Changed();
    }
}

std::optional<QRectF> SchematicScene::KeptFitUnits() const {
    const Sheet* sheet = CurrentSheet();
    if (!sheet || keptFit_ == KeptFit::None)
        return std::nullopt;
    // The frame is joined with the content so that elements placed outside it remain in view. A
    // content fit falls back on the frame when the sheet has no content.
    if (keptFit_ == KeptFit::Frame)
        return QRectF(sheet->frame.united(sheet->content));
    return QRectF(sheet->content.isNull() ? sheet->frame : sheet->content);
}

QSize SchematicScene::ScrollRanges(const Viewport& view) const {
    const Sheet* sheet = CurrentSheet();
    if (!sheet)
        return QSize(0, 0);
    const QRectF visible = view.VisibleUnits();
    // The visible area is part of the world, so the ranges cannot be negative, even when the view
    // lies beyond the drawing. A world 1000 units wide with 400 visible at scale 2 gives a range
    // of 1200 pixels.
    const QRectF world = QRectF(sheet->frame.united(sheet->content)).united(visible);
    return QSize(qRound((world.width() - visible.width()) * view.Scale()),
                 qRound((world.height() - visible.height()) * view.Scale()));
}

void SchematicScene::ZoomSteps(int steps, const QPointF* aboutPixel) {
    keptFit_ = KeptFit::None;
    const Sheet* sheet = CurrentSheet();
    // The limit is read from the properties before each zoom, so a changed Maxzoom takes effect
    // with the next step.
    view_.SetMaxZoom(document_.Props().Value(PropertyId::Maxzoom));
    // Without a sheet, a square of 1000 units stands in as the extent to zoom against.
    view_.ZoomSteps(steps, sheet ? QRectF(sheet->frame.united(sheet->content)) : QRectF(0, 0, 1000, 1000),
                    aboutPixel);
    emit ViewChanged();
    emit Changed();
}

double SchematicScene::ZoomFactorFor(const QRectF& pixels) const {
    const QRectF units(view_.ToUnits(pixels.topLeft()), view_.ToUnits(pixels.bottomRight()));
    // The scale is tried on a copy, so asking for the factor does not move the real view. The
    // result is relative: 2 means that zooming to the rectangle would double the present scale.
    Viewport probe = view_;
    probe.SetMaxZoom(document_.Props().Value(PropertyId::Maxzoom));
    return probe.ScaleFor(units.normalized()) / view_.Scale();
}

void SchematicScene::ZoomToPixels(const QRectF& pixels) {
    const QRectF units =
        QRectF(view_.ToUnits(pixels.topLeft()), view_.ToUnits(pixels.bottomRight())).normalized();
    // The rectangle was normalized, so it may have been dragged in any direction. One without
    // width or height has no scale to fit and is ignored, and the remembered fit is kept.
    if (units.width() <= 0 || units.height() <= 0)
        return;
    keptFit_ = KeptFit::None;
    view_.SetMaxZoom(document_.Props().Value(PropertyId::Maxzoom));
    view_.Fit(units);
    emit ViewChanged();
    emit Changed();
}

double SchematicScene::PickRadius() const {
    // The tolerance is given in pixels and needed in units: 4 pixels at scale 2 are 2 units.
    // Clicking thus feels the same at every zoom, and a negative setting counts as 0.
    return std::max(0, document_.Props().Int(PropertyId::Closeenough)) / view_.Scale();
}

std::optional<Hit> SchematicScene::HitAt(QPointF pixel) const {
    const SheetIndex* index = CurrentIndex();
    if (!index)
        return std::nullopt;
    return index->Pick(view_.ToUnits(pixel), PickRadius());
}

QString SchematicScene::PickId(QPointF pixel) const {
    const std::optional<Hit> hit = HitAt(pixel);
    if (!hit)
        return {};
    // A hit exists only if there was an index, so the pointer can be followed here without another
    // test.
    return CurrentIndex()->IdOf(*hit, view_.ToUnits(pixel));
}

QStringList SchematicScene::PickRect(const QString& kind, const QRectF& pixels) const {
    QStringList ids;
    const SheetIndex* index = CurrentIndex();
    const Sheet* sheet = CurrentSheet();
    if (!index || !sheet)
        return ids;
    const QRectF units =
        QRectF(view_.ToUnits(pixels.topLeft()), view_.ToUnits(pixels.bottomRight())).normalized();
    for (int s : index->SymbolsInside(units)) {
        const NodeKind symbolKind = sheet->symbols[s].kind;
        // Instances, ports and bus ports are chosen by their kind word, and "*" takes any symbol.
        // An unknown word matches nothing and gives an empty list.
        const bool wanted = (kind == QLatin1String("inst") && symbolKind == NodeKind::Instance) ||
                            (kind == QLatin1String("port") && symbolKind == NodeKind::Port) ||
                            (kind == QLatin1String("portBus") && symbolKind == NodeKind::PortBus) ||
                            kind == QLatin1String("*");
        if (!wanted)
            continue;
        // Symbols that have no object key are left out even with "*", because no id can be formed
        // for them.
        if (const std::optional<ObjectKey> key = index->SymbolKey(s))
            ids << FormatObjectId(*document_.Current(), *key);
    }
    return ids;
}

void SchematicScene::Select(const QVector<ObjectKey>& keys, bool notify) {
    Module* module = document_.Current();
    if (!module)
        return;
    module->SetSelection(keys);
    emit Changed();
    if (notify)
        emit Notify(kSelectionChanged);
}

void SchematicScene::Paint(QPainter& painter, const QRect& client) const {
    // The background is filled in client pixels before the transform is set, and also when there
    // is no sheet to show.
    painter.fillRect(client, document_.Props().Color(PropertyId::Backgroundcolor));
    const Sheet* sheet = CurrentSheet();
    if (!sheet)
        return;
    painter.save();
    // The view is combined with the transform the painter already has, so an offset set by the
    // caller stays in force.
    painter.setTransform(view_.Transform(), true);
    PaintOptions options;
    options.scale = view_.Scale();
    options.visible = view_.VisibleUnits();
    options.grey = document_.Grey();
    options.title = PageTitle();
    // The marks are keyed by positions in the indexed sheet. This works because the layout's index
    // is rebuilt whenever its page changes, so it belongs to the sheet painted here.
    const SheetMarks marks = MarksFor(*CurrentIndex(), *document_.Current(), document_.Props());
    PaintSheet(painter, *sheet, *document_.Current(), document_.Props(), marks, options);
    painter.restore();
}

bool SchematicScene::Print(QPainter& painter, const QRect& area, int page) const {
    const ModuleLayout* layout = Layout();
    // Any number below 1 stands for the page on show.
    if (layout && page < 1)
        page = layout->page;
    const Sheet* sheet = layout ? SheetOf(*layout, page) : nullptr;
    if (!sheet || area.isEmpty())
        return false;
    const QRectF frame(sheet->frame.united(sheet->content));
    // The smaller ratio makes the whole sheet fit: an area of 2000 by 1000 for a sheet of 1000 by
    // 800 gives min(2, 1.25) = 1.25.
    const double scale = std::min(area.width() / frame.width(), area.height() / frame.height());
    painter.save();
    // Painter calls apply to coordinates in reverse order: the sheet's centre is moved to the
    // origin, scaled, and then moved to the centre of the area.
    painter.translate(area.center());
    painter.scale(scale, scale);
    painter.translate(-frame.center());
    // The printed page may differ from the one on show, so it gets an index of its own and the
    // layout's page and index stay untouched. The visible area in the options is left null, so
    // nothing is skipped.
    SheetIndex index;
    index.Build(*sheet, *document_.Current());
    PaintOptions options;
    options.scale = scale;
    options.grey = document_.Grey();
    options.title = PageTitle(page);
    PaintSheet(painter, *sheet, *document_.Current(), document_.Props(),
               MarksFor(index, *document_.Current(), document_.Props()), options);
    painter.restore();
    return true;
}

void SchematicScene::ModelChanged(ModelChange change) {
    switch (change) {
    case ModelChange::Selection:
        emit Changed();
        emit Notify(kSelectionChanged);
        break;
    // A highlight change alone does not repaint; the repaint comes with HighlightUpdate below.
    case ModelChange::Highlight:
        break;
    case ModelChange::Labels:
        LabelsChanged(false);
        break;
    case ModelChange::ModuleList:
        PruneLayouts();
        break;
    case ModelChange::CurrentModule:
        // A module that already has a layout is fitted at once. One without a layout shows only
        // the background until a show command lays it out.
        if (LaidOut())
            FitContent();
        emit Changed();
        break;
    case ModelChange::Contents:
    case ModelChange::HighlightUpdate:
    case ModelChange::Grey:
        emit Changed();
        break;
    }
}

// `words` must hold at least the keyword. Commands above the test for a current module cope with a
// missing one themselves, while those below it dereference the module without asking again.
CommandResult SchematicScene::RunDisplayCommand(const QStringList& words) {
    const QString& keyword = words[0];
    if (keyword == QLatin1String("redraw")) {
        emit Changed();
        return CommandResult::Ok();
    }
    if (keyword == QLatin1String("pages"))
        return Pages();
    if (keyword == QLatin1String("page"))
        return LaidOut() ? CommandResult::Ok(QString::number(CurrentPage()))
                         : CommandResult::Fail(QStringLiteral("page: nothing shown"));
    if (keyword == QLatin1String("npages"))
        return LaidOut() ? CommandResult::Ok(QString::number(PageCount()))
                         : CommandResult::Fail(QStringLiteral("npages: nothing shown"));
    if (keyword == QLatin1String("fullfit")) {
        FitContent();
        return CommandResult::Ok();
    }
    if (keyword == QLatin1String("fullscreen")) {
        FitFrame();
        return CommandResult::Ok();
    }
    if (keyword == QLatin1String("pick"))
        return Pick(words);
    if (keyword == QLatin1String("pickrect"))
        return PickRectCommand(words);
    if (!document_.Current())
        return CommandResult::Fail(keyword + QStringLiteral(": no current module"));
    if (keyword == QLatin1String("show"))
        return Show(words);
    if (keyword == QLatin1String("zoom"))
        return Zoom(words);
    if (keyword == QLatin1String("center") || keyword == QLatin1String("center_objects"))
        return Center(words, keyword == QLatin1String("center_objects"));
    if (keyword == QLatin1String("regenerate"))
        return Regenerate(words);
    return CommandResult::Fail(QStringLiteral("unknown command \"%1\"").arg(keyword));
}

CommandResult SchematicScene::Show(const QStringList& words) {
    Module& module = *document_.Current();
    if (words.size() > 2)
        return CommandResult::Fail(QStringLiteral("show: give at most a page number"));
    if (words.size() == 1) {
        // Must be worked out before Relayout, which makes LaidOut true. An incremental module that
        // was never laid out has no view worth keeping and is fitted like any other.
        const bool keepView = module.Incremental() && LaidOut();
        const QPointF center = view_.Center();
        const double scale = view_.Scale();
        const ModuleLayout* layout = Layout();
        // An unchanged revision reuses the drawing, so repeating the command does not lay the
        // module out again.
        if (!layout || layout->revision != module.Revision())
            Relayout(module, keepView);
        // The incremental wish holds for one show only; the next one starts at page 1 with a fresh
        // fit unless it is set again.
        module.SetIncremental(false);
        ModuleLayout& shown = *Layout();
        if (!keepView)
            shown.page = 1;
        // The page may just have been reset to 1 on a reused layout, so the index is rebuilt to
        // match it.
        RebuildIndex(shown);
        if (keepView) {
            // The remembered fit is dropped with the kept view, as otherwise the next resize would
            // replace that view.
            keptFit_ = KeptFit::None;
            view_.SetView(scale, center);
        } else
            FitContent();
        emit Changed();
        return CommandResult::Ok();
    }
    const std::optional<int> page = Integer(words[1]);
    if (!page)
        return CommandResult::Fail(QStringLiteral("show: \"%1\" is not a page number").arg(words[1]));
    // Turning a page does not compare revisions, so an existing layout is used as it is.
    if (!LaidOut())
        Relayout(module);
    if (!ShowPage(*page))
        return CommandResult::Fail(QStringLiteral("show: no page %1").arg(*page));
    return CommandResult::Ok();
}

CommandResult SchematicScene::Zoom(const QStringList& words) {
    const std::optional<int> steps = words.size() == 2 ? Integer(words[1]) : std::nullopt;
    if (!steps)
        return CommandResult::Fail(QStringLiteral("zoom: give a number of steps, e.g. +1 or -1"));
    ZoomSteps(*steps);
    return CommandResult::Ok();
}

CommandResult SchematicScene::Center(const QStringList& words, bool several) {
    Module& module = *document_.Current();
    QVector<ObjectKey> keys;
    for (int i = 1; i < words.size(); ++i) {
        if (words[i] == QLatin1String("-itemized") || words[i].trimmed().isEmpty())
            continue;
        QString error;
        const std::optional<ObjectKey> key = ParseObjectId(module, words[i], error);
        // All ids are read before anything moves, so one bad id fails the command with page and
        // view unchanged.
        if (!key)
            return CommandResult::Fail(words[0] + QStringLiteral(": ") + error);
        keys << *key;
    }
    ModuleLayout* layout = Layout();
    if (!layout || keys.isEmpty())
        return CommandResult::Ok();
    // The layout's own index serves the page on show, while other pages get a temporary one. The
    // page must exist, as the sheet pointer is dereferenced at once.
    auto boundsOn = [&](int page) {
        QRectF bounds;
        if (page != layout->page) {
            SheetIndex other;
            other.Build(*SheetOf(*layout, page), module);
            for (const ObjectKey& key : keys)
                bounds = bounds.united(other.Bounds(key));
        } else {
            for (const ObjectKey& key : keys)
                bounds = bounds.united(layout->index->Bounds(key));
        }
        return bounds;
    };
    QRectF bounds = boundsOn(layout->page);
    // The page on show is preferred. Otherwise the split pages are tried from 1 upwards, and the
    // first that contains one of the objects is shown, which also ends the loop. The unsplit sheet
    // is not searched.
    if (bounds.isNull()) {
        const int last = static_cast<int>(layout->drawing.pages.size());
        for (int page = 1; page <= last && bounds.isNull(); ++page) {
            if (page == layout->page)
                continue;
            bounds = boundsOn(page);
            if (!bounds.isNull())
                ShowPage(page);
        }
    }
    // Objects that are on no page leave the view as it is, and the command still succeeds.
    if (bounds.isNull())
        return CommandResult::Ok();
    keptFit_ = KeptFit::None;
    const QRectF visible = view_.VisibleUnits();
    // Only the form for several objects may change the scale, and only when they do not fit. With
    // 400 by 300 units visible, bounds of 500 by 100 are too wide and the view is fitted to 540 by
    // 140. Otherwise the scale stays and only the centre moves.
    if (several && (bounds.width() > visible.width() || bounds.height() > visible.height()))
        view_.Fit(bounds.adjusted(-20, -20, 20, 20));
    else
        view_.CenterOn(bounds.center());
    emit ViewChanged();
    emit Changed();
    return CommandResult::Ok();
}

CommandResult SchematicScene::Pick(const QStringList& words) const {
    if (words.size() != 4)
        return CommandResult::Fail(QStringLiteral("pick: expected pick * <x> <y>"));
    const std::optional<int> x = Integer(words[2]), y = Integer(words[3]);
    if (!x || !y)
        return CommandResult::Fail(QStringLiteral("pick: coordinates must be whole numbers"));
    // A point with nothing near it succeeds with an empty result, so only malformed words make the
    // command fail.
    return CommandResult::Ok(PickId(QPointF(*x, *y)));
}

CommandResult SchematicScene::PickRectCommand(const QStringList& words) const {
    if (words.size() != 6)
        return CommandResult::Fail(QStringLiteral("pickrect: expected pickrect <kind> <x1> <y1> <x2> <y2>"));
    int c[4];
    for (int i = 0; i < 4; ++i) {
        const std::optional<int> value = Integer(words[i + 2]);
        if (!value)
            return CommandResult::Fail(QStringLiteral("pickrect: coordinates must be whole numbers"));
        c[i] = *value;
    }
    // The corners may come in any order, since PickRect normalizes the rectangle after converting
    // it to units.
    return CommandResult::Ok(JoinList(PickRect(words[1], QRectF(QPointF(c[0], c[1]), QPointF(c[2], c[3])))));
}

CommandResult SchematicScene::Regenerate(const QStringList& words) {
    if (words.size() > 2 ||
        (words.size() == 2 && words[1] != QLatin1String("-resplit") && words[1] != QLatin1String("-curpage")))
        return CommandResult::Fail(QStringLiteral("regenerate: -resplit or -curpage expected"));
    if (!LaidOut())
        return CommandResult::Ok();
    // Lays out without the old memory, but Relayout keeps the page number as far as it still
    // exists, and the view is not touched.
    Relayout(*document_.Current());
    emit Changed();
    return CommandResult::Ok();
}

CommandResult SchematicScene::Pages() const {
    const ModuleLayout* layout = Layout();
    if (!layout)
        return CommandResult::Fail(QStringLiteral("pages: nothing shown"));
    QStringList pages;
    // The names are the numbers ShowPage accepts, with the word "unsplit" last if that sheet
    // exists: two pages and an unsplit sheet give "1 2 unsplit".
    for (int p = 1; p <= layout->drawing.pages.size(); ++p)
        pages << QString::number(p);
    if (layout->drawing.hasUnsplit)
        pages << QStringLiteral("unsplit");
    return CommandResult::Ok(pages.join(u' '));
}

} // namespace schematic
