/*
 * Builds the short names and slash paths of engine objects and takes split paths apart again.
 * GetEnginePath climbs from an object through its owners, with StepOf giving one segment and the
 * next owner at a time, and then joins the segments in reverse. GetChildPath saves that climb when
 * the owner's path is known. Bus names go through FormatBusName, and a bus finds its place in the
 * hierarchy through its first member. JoinPath and GetPathComponent work on text alone and ask the
 * engine nothing.
 */
#include "design/content/ContentNames.h"

#include "app/toolframe/TDalContentCache.h"
#include "engine/api/hier.h"

#include <QVarLengthArray>
#include <algorithm>

namespace {

constexpr const char* kUnknown = "unknown";
// GetPathComponent tells by this part whether a path begins at the library set, so it has to equal
// the name the engine gives that set.
constexpr const char* kLibsetName = "sx0";

QString Text(const char* text) {
    // A NULL name becomes an empty string, since fromUtf8 accepts a null pointer.
    return QString::fromUtf8(text);
}

QString BusName(void* bus) {
    return FormatBusName(Text(hier_bus_get_name(bus)), hier_bus_get_left_index(bus),
                         hier_bus_get_right_index(bus), hier_bus_get_increment(bus));
}

// The name of a bus member: a port's, a pin's port's or a net's.
QString MemberName(void* member) {
    switch (hier_object_type(member)) {
    case HIER_PORT:
        return Text(hier_port_get_name(member));
    case HIER_PORTINST:
        return Text(hier_port_get_name(hier_portinst_get_port(member)));
    case HIER_NET:
        return Text(hier_net_get_name(member));
    default:
        return Text(kUnknown);
    }
}

// One step of the path walk: the segment of the object and where the walk goes on.
struct PathStep {
    // Carries its own leading slash, so GetEnginePath can put segments together without adding
    // separators; the unknown kind's segment has none.
    QString segment;
    // The owner to continue with; NULL ends the walk after this segment.
    void* next = nullptr;
    int nextType = -1;
    // Marks a segment above which there is nothing to climb to.
    bool root = false;
};

// The kind of the owner follows from the kind of the object: ports, nets and instances lie in a
// view, a view in a cell, a cell in a library, and a pin in an instance. The next step therefore
// needs no type query to the engine.
PathStep StepOf(int type, void* object) {
    switch (type) {
    case HIER_LIBSET:
        return {QLatin1Char('/') + Text(hier_libset_get_name(hier_get_global_libset())), nullptr, -1, true};
    case HIER_LIBRARY:
        return {QLatin1Char('/') + Text(hier_library_get_name(object)), hier_library_get_owner(object),
                HIER_LIBSET};
    case HIER_CELL:
        return {QLatin1Char('/') + Text(hier_cell_get_name(object)), hier_cell_get_owner(object),
                HIER_LIBRARY};
    case HIER_VIEW:
        return {QLatin1Char('/') + Text(hier_view_get_name(object)), hier_view_get_owner(object), HIER_CELL};
    case HIER_INSTANCE:
        return {QLatin1Char('/') + Text(hier_inst_get_name(object)), hier_inst_get_owner(object), HIER_VIEW};
    case HIER_NET:
        return {QLatin1Char('/') + Text(hier_net_get_name(object)), hier_net_get_owner(object), HIER_VIEW};
    case HIER_PORT:
        return {QLatin1Char('/') + Text(hier_port_get_name(object)), hier_port_get_owner(object), HIER_VIEW};
    case HIER_PORTINST: {
        // A pin has no name of its own here: the port gives the segment and the owning instance
        // the next step, so a pin A of u1 ends its path in "/u1/A".
        void* port = hier_portinst_get_port(object);
        if (port == nullptr) {
            return {QStringLiteral("/") + Text(kUnknown), nullptr, -1, true};
        }
        return {QLatin1Char('/') + Text(hier_port_get_name(port)), hier_portinst_get_owner(object),
                HIER_INSTANCE};
    }
    case kDalNetBus:
    case kDalPortBus:
    case kDalPinBus: {
        // The bus's owner is taken from its first member, and the member's type decides whether
        // the climb goes on at an instance or a view. A port bus data[7:0] whose first member is
        // data[7] gives "/data[7:0]/data[7]" and continues at the view.
        void* member = GetFirstBusMember(object);
        const int memberType = hier_object_type(member);
        void* owner = memberType == HIER_PORTINST ? hier_portinst_get_owner(member)
                      : memberType == HIER_PORT   ? hier_port_get_owner(member)
                                                  : hier_net_get_owner(member);
        return {QLatin1Char('/') + BusName(object) + QLatin1Char('/') + MemberName(member), owner,
                memberType == HIER_PORTINST ? HIER_INSTANCE : HIER_VIEW};
    }
    default:
        return {Text(kUnknown), nullptr, -1, true};
    }
}

} // namespace

QString GetEngineObjectName(int typeCode, void* object) {
    if (object == nullptr) {
        return QString();
    }
    switch (typeCode) {
    case HIER_LIBSET:
        return Text(hier_libset_get_name(object));
    case HIER_LIBRARY:
        return Text(hier_library_get_name(object));
    case HIER_CELL:
        return Text(hier_cell_get_name(object));
    case HIER_VIEW:
        return Text(hier_view_get_name(object));
    case HIER_INSTANCE:
        return Text(hier_inst_get_name(object));
    case HIER_NET:
        return Text(hier_net_get_name(object));
    case HIER_PORT:
        return Text(hier_port_get_name(object));
    case HIER_PORTINST: {
        void* port = hier_portinst_get_port(object);
        return SharedEngineName(port, hier_port_get_name(port));
    }
    case kDalNetBus:
    case kDalPortBus:
    case kDalPinBus:
        return BusName(object);
    default:
        return Text(kUnknown);
    }
}

QString GetEnginePath(int typeCode, void* object) {
    // The longest climb is that of a pin or pin bus: itself, instance, view, cell, library and
    // library set. These six segments fit the eight inline places, so the array itself needs no
    // heap memory.
    QVarLengthArray<QString, 8> segments;
    int type = typeCode;
    while (object != nullptr) {
        PathStep step = StepOf(type, object);
        segments.append(std::move(step.segment));
        if (step.root) {
            break;
        }
        object = step.next;
        type = step.nextType;
    }
    // The sizes are added up first so that the joined path is allocated once.
    qsizetype size = 0;
    for (const QString& segment : segments) {
        size += segment.size();
    }
    QString path;
    path.reserve(size);
    // The segments were collected from the object upward, so they are joined from the back: "/u1",
    // "/view", "/cell" become "/cell/view/u1".
    for (auto segment = segments.crbegin(); segment != segments.crend(); ++segment) {
        path += *segment;
    }
    return path;
}

QString GetChildPath(const QString& ownerPath, int typeCode, void* object, const QString& name) {
    // Without the owner's path the full climb is made, and the name passed in is not used.
    if (ownerPath.isEmpty()) {
        return GetEnginePath(typeCode, object);
    }
    // One allocation of the final size, filled by plain copies (appends check
    // their room and their source each time): a content is made per object of
    // the design.
    QString path(ownerPath.size() + 1 + name.size(), Qt::Uninitialized);
    // The characters start uninitialized, so the copies have to fill exactly the size allocated.
    // "/sx0/lib" with "and2" takes 8 + 1 + 4 = 13 characters.
    QChar* out = path.data();
    out = std::copy_n(ownerPath.constData(), ownerPath.size(), out);
    *out++ = QLatin1Char('/');
    std::copy_n(name.constData(), name.size(), out);
    return path;
}

QString FormatBusName(const QString& name, int left, int right, int increment) {
    if (left == -1 || right == -1) {
        return name;
    }
    QString text =
        name + QLatin1Char('[') + QString::number(left) + QLatin1Char(':') + QString::number(right);
    // Left 7, right 0 and increment -1 give "data[7:0]", while 6, 0 and -2 give "data[6:0,-2]".
    if (increment != 1 && increment != -1) {
        text += QLatin1Char(',') + QString::number(increment);
    }
    return text + QLatin1Char(']');
}

void* GetFirstBusMember(void* bus) {
    void* member = nullptr;
    hier_gen_struct* generator = hier_gen_create_and_init(bus, HIER_RELATION, HIER_OBJDESC);
    // A new generator stands before its first element, so it is advanced once before it is asked
    // whether it is done.
    hier_gen_advance(generator);
    if (hier_gen_is_done(generator) == 0) {
        // The relation yields descriptors rather than the member objects, so the object is fetched
        // out of the descriptor.
        member = hier_objdesc_get_object(hier_gen_get_current_element(generator));
    }
    hier_gen_destroy(generator);
    return member;
}

QString JoinPath(const QString& base, const QString& name, QChar separator, bool leading, bool trailing) {
    QString path;
    if (base.isEmpty()) {
        path = separator + name;
    } else if (base.endsWith(separator) && name.startsWith(separator)) {
        // Both sides bring a separator, so the name gives up its own: "a/" and "/b" become "a/b".
        path = base + name.mid(1);
    } else if (base.endsWith(separator) || name.startsWith(separator)) {
        path = base + name;
    } else {
        path = base + separator + name;
    }
    // The two ends are adjusted only after joining, whichever branch built the path. "a/b" becomes
    // "/a/b/" with both asked for and stays "a/b" with neither.
    if (leading && !path.startsWith(separator)) {
        path.prepend(separator);
    } else if (!leading && path.startsWith(separator)) {
        path.remove(0, 1);
    }
    if (trailing && !path.endsWith(separator)) {
        path.append(separator);
    } else if (!trailing && path.endsWith(separator)) {
        path.chop(1);
    }
    return path;
}

QString GetPathComponent(const QStringList& parts, int typeCode, bool extra) {
    if (parts.isEmpty() || (parts.size() == 1 && parts.front().isEmpty())) {
        return QString();
    }
    // An absolute path splits into an empty first part, which is skipped: "/sx0/lib/cell" gives
    // "", "sx0", "lib", "cell" and origin 1.
    int origin = parts.front().isEmpty() ? 1 : 0;
    if (origin >= parts.size() || parts[origin] != QLatin1String(kLibsetName)) {
        // Without the library set's name the origin moves one place back, so the same offsets
        // hold. For "lib/cell" it becomes -1, the library with offset 1 is found at index 0, and
        // the library set falls out of range and gives an empty string.
        --origin;
    }
    int offset = 0;
    switch (typeCode) {
    case HIER_LIBSET:
    case HIER_LIBRARY:
    case HIER_CELL:
    case HIER_VIEW:
        // The type code itself serves as the offset, which relies on library set, library, cell
        // and view having the codes 0 to 3 in this order.
        offset = typeCode;
        break;
    case HIER_INSTANCE:
    case HIER_NET:
    case HIER_PORT:
    case 16:
    case kDalNetBus:
    case 18:
    case kDalPortBus:
        offset = 4;
        break;
    case HIER_PORTINST:
    case 20:
    case kDalPinBus:
        offset = static_cast<int>(parts.size()) - 2;
        break;
    default:
        return QString();
    }
    if (extra && (typeCode == HIER_NET || typeCode == HIER_PORT || typeCode == HIER_PORTINST)) {
        ++offset;
    }
    const int index = origin + offset;
    return index >= 0 && index < parts.size() ? parts[index] : QString();
}
